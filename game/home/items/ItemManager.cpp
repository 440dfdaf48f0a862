/*
 * Fills the room's decoration and frame places and runs the arrival of a new item. GetNewItem
 * first settles whatever is still moving, finds the place through the virtual GetSlotIndex and
 * hands the item to that slot. When the slot reports the arrival finished, a routine waits and
 * sends the camera back.
 */
#include "game/home/items/ItemManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/home/camera/CameraControl.h"

int ItemManager::GetSlotIndex(int /*itemId*/) {
    return 0;
}

void ItemManager::Setup() {
    for (size_t i = 0; i < m_ItemSlots.size(); ++i)
        if (ItemSlot* slot = m_ItemSlots[i].Get()) slot->Setup(int(i) + 1);
}

void ItemManager::GetNewItem(int itemId) {
    StopCamera();
    const int index = GetSlotIndex(itemId);
    // The range check also catches the -1 that the overrides return for an unknown item. The log
    // adds 1 back, so an unknown item is reported as place 0.
    ItemSlot* slot =
        index >= 0 && size_t(index) < m_ItemSlots.size() ? m_ItemSlots[size_t(index)].Get() : nullptr;
    if (!slot) {
        wag::Log::Error(Object().Name() + ": no place " + std::to_string(index + 1) + " for item " +
                        std::to_string(itemId) + " (m_ItemSlots)");
        return;
    }
    wag::Ref<ItemManager> self(this);
    wag::Ref<ItemSlot> item(slot);
    slot->ReceiveItem(itemId, [self, item] {
        if (self) self->StartRoutine(self->CoCameraBack(item));
    });
}

// The slot is passed as a handle by value because the routine outlives the call that started it.
// Camera and slot are both looked up after the wait, as either may have gone meanwhile.
wag::Routine ItemManager::CoCameraBack(wag::Ref<ItemSlot> item) {
    co_await wag::WaitSeconds{CAMERA_BACK_DELAY};
    CameraControl* camera = CameraControl::instance();
    ItemSlot* slot = item.Get();
    if (camera && slot) camera->MoveToUpgradePosKeepRotation(slot->GetTransform());
}

void ItemManager::StopCamera() {
    if (CameraControl* camera = CameraControl::instance()) camera->KillTween();
    wag::Engine* engine = wag::Engine::CurrentOrNull();
    if (!engine) return;
    // Completions may destroy or start things: hold the managers by handle.
    std::vector<wag::Ref<ItemManager>> managers;
    for (ItemManager* manager : engine->FindObjectsOfType<ItemManager>())
        managers.emplace_back(manager);
    for (auto& manager : managers)
        if (manager)
            for (auto& slot : std::vector<wag::Ref<ItemSlot>>(manager->m_ItemSlots))
                if (slot) slot->KillTween();
    // Last, so a camera return that a finished arrival has just scheduled is dropped too.
    for (auto& manager : managers)
        if (manager) manager->StopAllRoutines();
}

int DecorManager::GetSlotIndex(int itemId) {
    // Slot numbers in the table start at 1, so slotId 3 gives index 2.
    const DecorData* decor = Decors::data().Find(itemId);
    return decor ? decor->slotId - 1 : -1;
}

int FrameManager::GetSlotIndex(int itemId) {
    const FrameData* frame = Frames::data().Find(itemId);
    return frame ? frame->slotId - 1 : -1;
}
