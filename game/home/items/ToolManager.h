#pragma once
// The tool shelf: builds its grid of tool slots, numbered row by row from 1, and plays a new tool's
// arrival before turning the camera back to the shelf view.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/resources/Template.h"
#include "game/home/items/ToolSlot.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>

class ToolManager : public wag::Component {
public:
    static constexpr float CAMERA_BACK_DELAY = 0.8f;
    static constexpr const char* SLOT_NAME = "Tool Slot ";

    int m_Row = 4;
    int m_Column = 4;
    wag::Ref<wag::SceneObject> m_ToolSlotParent;
    wag::AssetRef<wag::Template> m_ToolSlotPrefab;
    glm::vec3 m_StartPosition{0};                  // local under m_ToolSlotParent: the first slot
    glm::vec3 m_EndPosition{0};                    // the last slot
    std::map<int, wag::Ref<ToolSlot>> m_ItemSlots; // by slot number

    void Setup();
    void GetNewItem(int itemId, std::function<void()> callback = {});
    // The live slot of that number, or none.
    ToolSlot* GetSlot(int slotNumber) const;
    // Where slot (row r, column c) sits under m_ToolSlotParent.
    glm::vec3 SlotPosition(int row, int column) const;
};
