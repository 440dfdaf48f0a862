/*
 * Moves the popup's texts and callbacks into place; the short constructor passes DEFAULT_TITLE to
 * the full one, so the members are set in one spot.
 */
#include "game/ui/PopupData.h"

#include <utility>

PopupData::PopupData(std::string title_, std::string text_, PopupType type_, Lumo::View::Callback onOk_,
                     Lumo::View::Callback onCancel_)
    : title(std::move(title_)), text(std::move(text_)), type(type_), onOk(std::move(onOk_)),
      onCancel(std::move(onCancel_)) {}

PopupData::PopupData(std::string text_, PopupType type_, Lumo::View::Callback onOk_,
                     Lumo::View::Callback onCancel_)
    : PopupData(DEFAULT_TITLE, std::move(text_), type_, std::move(onOk_), std::move(onCancel_)) {}
