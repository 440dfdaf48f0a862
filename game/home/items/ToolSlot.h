#pragma once
// One place on the tool shelf, with a small light that is on while it holds a tool.
#include "game/home/items/ItemSlot.h"

class ToolSlot : public ItemSlot {
public:
    wag::Ref<wag::SceneObject> m_Light;

    void InitItem(int itemId) override;
    void CreateItem(int itemId, Callback callback = {}) override;
    Prefab GetItemPrefab(int itemId) override;
    int GetItemForSlot(int slotId) override;
    const char* ItemKind() const override { return "tool"; }

private:
    void SetLight(bool on);
};
