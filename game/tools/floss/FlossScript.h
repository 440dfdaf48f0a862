#pragma once
// Lets parts of the mouth find the level's floss: the scene's FlossController, looked up when it
// first runs.
#include "engine/core/Component.h"

class FlossController;

class FlossScript : public wag::Component {
public:
    wag::Ref<FlossController> flossController;

protected:
    void OnFirstRun() override;
};
