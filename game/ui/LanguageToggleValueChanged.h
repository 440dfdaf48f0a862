#pragma once
// Colours a language switch: label and background take m_TextColors[0] / m_BackgroundColors[0]
// while it is on and index 1 while off, at once when the screen opens and eased on every change.
// Bind the switch's value-changed event to OnToggleValueChanged.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class UiImage;
class UiText;
class Toggle;
} // namespace wag

class LanguageToggleValueChanged : public wag::Component {
public:
    static constexpr float COLOR_SECONDS = 0.1f;

    wag::Ref<wag::Toggle> m_Toggle;
    wag::Ref<wag::UiText> m_Text;
    std::vector<wag::Color> m_TextColors;       // [0] on, [1] off
    std::vector<wag::Color> m_BackgroundColors; // [0] on, [1] off
    wag::Ref<wag::UiImage> m_Background;

    void OnToggleValueChanged(bool value);
    // Reads m_Toggle.
    void OnToggleValueChanged();

protected:
    void OnFirstRun() override;

private:
    void Apply(bool on, float seconds);
};
