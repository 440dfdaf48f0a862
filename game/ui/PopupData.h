#pragma once
// What the message popup shows and what runs once it has closed.
#include "game/view/ManagerData.h"

#include <string>

enum class PopupType : int { OK = 0, YES_NO = 1 };

struct PopupData {
    // The title the short constructor leaves; the popup shows its own heading, not this.
    static constexpr const char* DEFAULT_TITLE = "Notice";

    std::string title = DEFAULT_TITLE;
    std::string text;
    PopupType type = PopupType::OK;
    // Either may be empty; one of them runs after the hide animation, never both.
    Lumo::View::Callback onOk;
    Lumo::View::Callback onCancel;

    PopupData(std::string title, std::string text, PopupType type, Lumo::View::Callback onOk = {},
              Lumo::View::Callback onCancel = {});
    PopupData(std::string text, PopupType type, Lumo::View::Callback onOk = {},
              Lumo::View::Callback onCancel = {});
};
