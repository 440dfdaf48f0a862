#pragma once
// A label that shows the text of its key in the player's language, set each time it is enabled.
// "Plain" means the label's own m_RichText is off; the component itself does not care.
#include "engine/core/Component.h"
#include "engine/ui/UiText.h"

#include <string>

class LocalizedText : public wag::Component {
public:
    std::string id;
    wag::Ref<wag::UiText> m_Text; // empty: the label on this object

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

namespace Localized {
// The label a localised component writes to: its reference, else the label on its own object.
wag::UiText* LabelOf(wag::Component& owner, wag::Ref<wag::UiText>& reference);
// The text with every "{0}" replaced by the number.
std::string WithParam(std::string text, int param);
} // namespace Localized
