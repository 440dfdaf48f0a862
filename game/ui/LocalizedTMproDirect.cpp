#include "game/ui/LocalizedTMproDirect.h"

#include "game/ui/LocalizedText.h"
#include "game/ui/Localizes.h"

void LocalizedTMproDirect::UpdateText() {
    wag::UiText* label = Localized::LabelOf(*this, m_Text);
    if (!label) return;
    if (!m_keyTaken) {
        m_keyTaken = true;
        // A label left empty in the scene keeps a key given to the component itself.
        if (!label->Text().empty()) localizeKey = label->Text();
    }
    std::string text = Localizes::GetString(localizeKey);
    label->SetText(hasParam ? Localized::WithParam(std::move(text), param) : std::move(text));
}
