#include "game/tools/wash/BubbleController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace {

void Collect(wag::SceneObject& o, std::vector<wag::Ref<wag::SceneObject>>& out) {
    out.emplace_back(&o);
    for (wag::Transform* child : o.GetTransform().Children())
        Collect(child->Object(), out);
}

} // namespace

void BubbleController::OnFirstRun() {
    bubble.clear();
    Collect(Object(), bubble);
    for (const wag::Ref<wag::SceneObject>& ref : bubble) {
        wag::SceneObject* o = ref.Get();
        // Drawn for the container too, so the foam comes out the same whatever its name.
        const float size = wag::Random::Range(SMALLEST, LARGEST);
        if (o && o->Name() != CONTAINER_NAME) o->GetTransform().SetLocalScale(glm::vec3(size));
    }
}
