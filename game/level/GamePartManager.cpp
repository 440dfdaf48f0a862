/*
 * Slides the tool of current_task into view and out again. UpdateTask chooses the stage, then
 * startTask and endTask act on it; each starts a move and a routine that waits the same MOVE_TIME
 * before finishing the job.
 */
#include "game/level/GamePartManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/LimitScript.h"

namespace {
wag::Ref<GamePartManager>& TheInstance() {
    static wag::Ref<GamePartManager> instance;
    return instance;
}
} // namespace

GamePartManager* GamePartManager::Instance() {
    return TheInstance().Get();
}

// A later copy returns before it registers itself, so the first manager stays the instance.
void GamePartManager::OnCreate() {
    if (TheInstance()) {
        GetEngine().Destroy(&Object());
        return;
    }
    GetEngine().KeepAcrossLoads(&Object());
    TheInstance() = this;
}

void GamePartManager::UpdateTask(GamePart task) {
    current_task = std::move(task);
}

void GamePartManager::startTask() {
    useTool(current_task.tool.gameObject.Get());
}

void GamePartManager::endTask() {
    nonuseTool(current_task.tool.gameObject.Get());
}

// Only a hidden tool is brought in. Its position is the goal: a tool at (0, 2, 3) starts from (0,
// 1, 2).
void GamePartManager::useTool(wag::SceneObject* tool) {
    if (!tool || tool->ActiveInHierarchy()) return;
    wag::Transform& t = tool->GetTransform();
    const glm::vec3 home = t.Position();
    t.SetPosition(home - IN_OFFSET);
    tool->SetActive(true);
    wag::Tweens::Move(t, home, MOVE_TIME).SetOwner(this);
    StartRoutine(ResetLimit(tool));
}

// The lower z limit rises only after the move, as the tool enters from a smaller z; -1 becomes
// -0.7.
wag::Routine GamePartManager::ResetLimit(wag::Ref<wag::SceneObject> tool) {
    co_await wag::WaitSeconds{MOVE_TIME};
    if (wag::SceneObject* t = tool.Get())
        if (auto* limit = t->GetComponent<LimitScript>()) limit->minZ += LIMIT_RAISE;
}

void GamePartManager::nonuseTool(wag::SceneObject* tool) {
    if (!tool || !tool->ActiveInHierarchy()) return;
    wag::Transform& t = tool->GetTransform();
    wag::Tweens::Move(t, t.Position() - OUT_OFFSET, MOVE_TIME).SetOwner(this);
    StartRoutine(RemoveAfterSeconds(MOVE_TIME, tool));
}

wag::Routine GamePartManager::RemoveAfterSeconds(float seconds, wag::Ref<wag::SceneObject> obj) {
    co_await wag::WaitSeconds{seconds};
    if (wag::SceneObject* o = obj.Get()) o->SetActive(false);
}
