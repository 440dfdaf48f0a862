#include "game/ui/ToggleValueChanged.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

void ToggleValueChanged::OnFirstRun() {
    const bool on = Switch() && Switch()->IsOn();
    ShowState(on);
    // No easing on the way in: the screen opens already showing the stored state.
    if (auto* image = m_Background.Get(); image && m_Colors.size() >= 2)
        image->SetColor(m_Colors[on ? 1 : 0]);
}

void ToggleValueChanged::OnValueChanged() {
    if (wag::Toggle* toggle = Switch()) UpdateUI(toggle->IsOn());
}

void ToggleValueChanged::UpdateUI(bool toggleValue) {
    ShowState(toggleValue);
    wag::UiImage* image = m_Background.Get();
    if (!image || m_Colors.size() < 2) return;
    wag::Ref<wag::UiImage> background(image);
    // Real time: settings are used while a level may be paused or sped up.
    wag::Tweens::Color([background] { return background ? background->GetColor() : wag::Color{}; },
                       [background](wag::Color c) {
                           if (background) background->SetColor(c);
                       },
                       m_Colors[toggleValue ? 1 : 0], COLOR_SECONDS, this)
        .SetRealTime();
}

void ToggleValueChanged::ShowState(bool on) {
    if (auto* o = m_On.Get()) o->SetActive(on);
    if (auto* o = m_Off.Get()) o->SetActive(!on);
}

wag::Toggle* ToggleValueChanged::Switch() const {
    return GetComponent<wag::Toggle>();
}
