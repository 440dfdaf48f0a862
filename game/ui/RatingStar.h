#pragma once
// One star of the rating popup: a switch that, turned on, tells the popup which star was picked.
// The lit picture is shown by LightUp, so the popup can light a row of stars one after another.
#include "engine/core/Component.h"

namespace wag {
class Toggle;
}

class RatingStar : public wag::Component {
public:
    int m_Index = 0;
    wag::Ref<wag::Toggle> m_Toggle;  // empty: the switch on this object
    wag::Ref<wag::SceneObject> m_On; // the lit star, shown over the grey one

    void Setup(int index);
    void OnToggleValueChange(bool value);
    // Shows the lit star after `delay` seconds of game time, with a small pop.
    void LightUp(float delay);
    wag::Toggle* Switch();

protected:
    void OnCreate() override;

private:
    wag::Routine CoLightUp(float delay);
};
