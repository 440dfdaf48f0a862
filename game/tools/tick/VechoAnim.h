#pragma once
// On a tick's model: its pull-out animation calls killVeCho when the tick is fully out, which lets
// the next tap squash it.
#include "engine/core/Component.h"

class KimController;

class VechoAnim : public wag::Component {
public:
    wag::Ref<KimController> kimController;

    void killVeCho();
};
