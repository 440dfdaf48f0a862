/*
 * Looks up the link under a click in the label and opens it; a click beside the links does
 * nothing.
 */
#include "game/ui/TextUrl.h"

#include "engine/platform/Platform.h"
#include "engine/ui/UiText.h"

void TextUrl::OnPointerClick(const wag::PointerEvent& eventData) {
    wag::UiText* label = m_Text ? m_Text.Get() : GetComponent<wag::UiText>();
    if (!label) return;
    const std::string link = label->LinkAt(eventData.position);
    if (!link.empty()) wag::Platform::OpenUrl(link);
}
