#pragma once
// Colours a switch: the on or off picture shows, and the track's colour eases to m_Colors[1] (on) or
// m_Colors[0] (off). Bind the switch's value-changed event to OnValueChanged.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <vector>

namespace wag {
class UiImage;
class Toggle;
} // namespace wag

class ToggleValueChanged : public wag::Component {
public:
    static constexpr float COLOR_SECONDS = 0.1f;

    std::vector<wag::Color> m_Colors; // [0] off, [1] on
    wag::Ref<wag::UiImage> m_Background;
    wag::Ref<wag::SceneObject> m_On;
    wag::Ref<wag::SceneObject> m_Off;

    void UpdateUI(bool toggleValue);
    // Reads the switch on this object.
    void OnValueChanged();

protected:
    void OnFirstRun() override;

private:
    void ShowState(bool on);
    wag::Toggle* Switch() const;
};
