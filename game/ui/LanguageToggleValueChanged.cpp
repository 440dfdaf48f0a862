/*
 * The first run and both event handlers end in Apply, which passes label and background through
 * one shared template. A duration of 0 sets the colour directly; a longer one starts a tween.
 */
#include "game/ui/LanguageToggleValueChanged.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {
// Eases one graphic's colour on real time, or sets it when `seconds` is 0.
template <class G>
void ColorTo(wag::Ref<G> graphic, const std::vector<wag::Color>& colors, bool on, float seconds,
             wag::Component* owner) {
    // Both indices must exist, so a list with fewer than two colours leaves the graphic unchanged.
    if (!graphic || colors.size() < 2) return;
    const wag::Color end = colors[on ? 0 : 1];
    if (seconds <= 0) {
        graphic->SetColor(end);
        return;
    }
    // The lambdas hold their own reference and test it at each step, because the graphic may be
    // gone before the tween ends.
    wag::Tweens::Color([graphic] { return graphic ? graphic->GetColor() : wag::Color{}; },
                       [graphic](wag::Color c) {
                           if (graphic) graphic->SetColor(c);
                       },
                       end, seconds, owner)
        .SetRealTime();
}
} // namespace

void LanguageToggleValueChanged::OnFirstRun() {
    Apply(m_Toggle && m_Toggle->IsOn(), 0);
}

void LanguageToggleValueChanged::OnToggleValueChanged() {
    if (m_Toggle) OnToggleValueChanged(m_Toggle->IsOn());
}

void LanguageToggleValueChanged::OnToggleValueChanged(bool value) {
    Apply(value, COLOR_SECONDS);
}

void LanguageToggleValueChanged::Apply(bool on, float seconds) {
    ColorTo(m_Text, m_TextColors, on, seconds, this);
    ColorTo(m_Background, m_BackgroundColors, on, seconds, this);
}
