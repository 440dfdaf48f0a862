#pragma once
// Sits on a hurt-animation object so animation events have a receiver; Check is deliberately empty.
#include "engine/core/Component.h"

namespace wag {
class StateMachine;
}

class EndHurtAnim : public wag::Component {
public:
    wag::Ref<wag::StateMachine> anim;

    void Check() {}
};
