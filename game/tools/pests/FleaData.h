#pragma once
// Sits on the flea container and holds what its fleas hop by: the hop targets (the children of
// posArray, which lies outside the container so that only fleas are its children) and the ranges
// the hop and turn times are drawn from.
#include "engine/core/Component.h"

#include <vector>

class FleaData : public wag::Component {
public:
    std::vector<wag::Ref<wag::SceneObject>> posFlea;
    wag::Ref<wag::SceneObject> posArray;
    float SpeedFlyMin = 1;
    float SpeedFlyMax = 2;
    float SpeedRotMin = 1;
    float SpeedRotMax = 2;

protected:
    void OnCreate() override;
};
