#pragma once
// On the X-ray leg: its broken bones in the order the player sets them.
#include "engine/core/Component.h"

#include <vector>

class BreakBone;

class BoneController : public wag::Component {
public:
    std::vector<wag::Ref<BreakBone>> Lst_BreakBone;
};

// Marks a bone model that turns with its break; it does nothing itself.
class RotateBone : public wag::Component {};
