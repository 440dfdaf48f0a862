#pragma once
// An on/off switch: a tap flips it. m_Graphic (a check mark or knob) is shown only while on.
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace wag {

class Toggle : public Selectable {
public:
    bool m_IsOn = false;
    Ref<SceneObject> m_Graphic;
    // Bound operations read the new state from the switch itself.
    std::vector<Action> m_OnValueChanged;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    // For restoring saved settings without running the handlers.
    void SetIsOnWithoutNotify(bool on);

    unsigned PointerKinds() const override { return POINTER_CLICK; }
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnCreate() override { ShowState(); }

private:
    void ShowState();
};

} // namespace wag
