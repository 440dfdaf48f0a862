/*
 * Marks the tick on the model's direct parent as ready to be squashed; without such a parent no
 * tick changes.
 */
#include "game/tools/tick/VechoAnim.h"

#include "engine/core/Engine.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/tick/VeChoController.h"

void VechoAnim::killVeCho() {
    kimController = GetEngine().FindObjectOfType<KimController>();
    const wag::SceneObject* parent = Object().Parent();
    if (auto* tick = parent ? parent->GetComponent<VeChoController>() : nullptr) tick->killing = true;
}
