/*
 * Turns the video icon on and moves the label's left edge to LABEL_LEFT, keeping its lower offset.
 */
#include "game/home/rewards/ButtonGetIt.h"

#include "engine/ui/RectTransform.h"

void ButtonGetIt::OnFirstRun() {
    if (auto* icon = m_IconVideo.Get()) icon->SetActive(true);
    if (auto* label = m_Text.Get()) {
        const glm::vec2 offset = label->OffsetMin();
        label->SetOffsetMin({LABEL_LEFT, offset.y});
    }
}
