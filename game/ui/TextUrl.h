#pragma once
// Opens the link of a rich-text label under the finger (<link="https://...">text</link>) with the
// system's URL handler. Only plain http and https links open; anything else is refused and logged.
// The label must take touches (m_RaycastTarget).
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace wag {
class UiText;
}

class TextUrl : public wag::Component, public wag::PointerHandler {
public:
    wag::Ref<wag::UiText> m_Text; // empty: the label on this object

    unsigned PointerKinds() const override { return wag::POINTER_CLICK; }
    void OnPointerClick(const wag::PointerEvent& eventData) override;
};
