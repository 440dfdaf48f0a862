/*
 * Finds the label a localised component writes to, fills numbers into patterns, and sets a label
 * from its key.
 */
#include "game/ui/LocalizedText.h"

#include "game/ui/Localizes.h"

wag::UiText* Localized::LabelOf(wag::Component& owner, wag::Ref<wag::UiText>& reference) {
    // The label found is kept in the caller's reference, so later calls skip the search.
    if (!reference) reference = owner.GetComponent<wag::UiText>();
    return reference.Get();
}

std::string Localized::WithParam(std::string text, int param) {
    const std::string value = std::to_string(param);
    size_t at = 0;
    while ((at = text.find("{0}", at)) != std::string::npos) {
        text.replace(at, 3, value);
        // The search goes on after the digits just put in: "{0}/{0}" with 12 gives "12/12".
        at += value.size();
    }
    return text;
}

void LocalizedText::Refresh() {
    if (wag::UiText* label = Localized::LabelOf(*this, m_Text)) label->SetText(Localizes::GetString(id));
}
