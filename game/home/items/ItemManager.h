#pragma once
// The decoration and frame places of the room, and the new-item sequence: the camera flies to the
// place, the item arrives, and the camera swings back to the upgrade view still facing it.
#include "engine/core/Component.h"
#include "game/home/items/ItemSlot.h"

#include <vector>

class ItemManager : public wag::Component {
public:
    static constexpr float CAMERA_BACK_DELAY = 0.8f;

    std::vector<wag::Ref<ItemSlot>> m_ItemSlots; // slot numbers are index + 1

    // Index into m_ItemSlots of the place the item goes to.
    virtual int GetSlotIndex(int itemId);
    void Setup();
    void GetNewItem(int itemId);
    // Finishes the camera moves and slot tweens under way (their completions run) and drops any
    // pending camera return, so a new sequence starts from a settled room. Tool slots are left alone.
    static void StopCamera();

private:
    wag::Routine CoCameraBack(wag::Ref<ItemSlot> item);
};

class DecorManager : public ItemManager {
public:
    int GetSlotIndex(int itemId) override;
};

class FrameManager : public ItemManager {
public:
    int GetSlotIndex(int itemId) override;
};
