/*
 * Looks the key up in the text table, fills in the number if hasParam is set, and writes the
 * label.
 */
#include "game/ui/LocalizedTMproText.h"

#include "game/ui/LocalizedText.h"
#include "game/ui/Localizes.h"

void LocalizedTMproText::Refresh() {
    wag::UiText* label = Localized::LabelOf(*this, m_Text);
    if (!label) return;
    std::string text = Localizes::GetString(id);
    label->SetText(hasParam ? Localized::WithParam(std::move(text), param) : std::move(text));
}
