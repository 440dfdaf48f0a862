#include "game/home/items/ToolSlot.h"

#include "game/app/Static.h"
#include "game/data/User.h"

void ToolSlot::SetLight(bool on) {
    if (wag::SceneObject* light = m_Light.Get()) light->SetActive(on);
}

void ToolSlot::InitItem(int itemId) {
    SetLight(itemId != 0);
    ItemSlot::InitItem(itemId);
}

void ToolSlot::CreateItem(int itemId, Callback callback) {
    // Off and on again, so the light comes back with the new model.
    SetLight(false);
    ItemSlot::CreateItem(itemId, std::move(callback));
    SetLight(true);
}

ItemSlot::Prefab ToolSlot::GetItemPrefab(int itemId) {
    return Static::GetToolPrefab(itemId);
}

int ToolSlot::GetItemForSlot(int slotId) {
    return User::data().GetToolForSlot(slotId);
}
