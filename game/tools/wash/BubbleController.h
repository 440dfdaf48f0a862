#pragma once
// Sits on the foam container: when it first runs, every bubble below it gets its own size, so the
// foam never looks stamped out. The container itself ("Bubbles ", with the trailing space) keeps its
// scale.
#include "engine/core/Component.h"

#include <vector>

class BubbleController : public wag::Component {
public:
    // Every object of the hierarchy, the container first.
    std::vector<wag::Ref<wag::SceneObject>> bubble;

    static constexpr const char* CONTAINER_NAME = "Bubbles ";
    static constexpr float SMALLEST = 0.7f;
    static constexpr float LARGEST = 1.5f;

protected:
    void OnFirstRun() override;
};
