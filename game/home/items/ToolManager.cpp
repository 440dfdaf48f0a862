/*
 * Builds the shelf's grid of slots from one template and routes a new tool to its slot. Setup
 * fills m_ItemSlots by number, and GetNewItem later finds the slot there through the tool's
 * slotId, so Setup has to run first. The way back to the shelf view is handed to the slot as its
 * completion.
 */
#include "game/home/items/ToolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Tools.h"
#include "game/home/camera/CameraControl.h"
#include "game/home/items/ItemManager.h"

#include <cmath>

// Steps are absolute distances and are subtracted, so the grid always runs towards smaller x and
// y. The last slot lands on m_EndPosition only if that is not above the start on either axis. With
// 4 columns from x 3 to x -3 the step is 6 / 3 = 2, giving 3, 1, -1, -3. Depth comes from the
// start alone.
glm::vec3 ToolManager::SlotPosition(int row, int column) const {
    // One row or column has no spacing to speak of: it sits at the start.
    const float dx =
        m_Column > 1 ? std::abs(m_StartPosition.x - m_EndPosition.x) / float(m_Column - 1) : 0.0f;
    const float dy = m_Row > 1 ? std::abs(m_StartPosition.y - m_EndPosition.y) / float(m_Row - 1) : 0.0f;
    return {m_StartPosition.x - float(column) * dx, m_StartPosition.y - float(row) * dy, m_StartPosition.z};
}

void ToolManager::Setup() {
    // Built once per room; a second call rebuilds rather than doubling the shelf.
    for (auto& [number, slot] : m_ItemSlots)
        if (slot) GetEngine().Destroy(&slot->Object());
    m_ItemSlots.clear();
    if (m_Column < 1) return;
    auto prefab = m_ToolSlotPrefab.Get();
    if (!prefab) {
        wag::Log::Error(Object().Name() + ": ToolManager has no tool slot template (m_ToolSlotPrefab)");
        return;
    }
    wag::SceneObject* parent = m_ToolSlotParent ? m_ToolSlotParent.Get() : &Object();
    for (int c = 0; c < m_Column; ++c) {
        for (int r = 0; r < m_Row; ++r) {
            wag::SceneObject* o = wag::Templates::Instantiate(*prefab, parent);
            ToolSlot* slot = o ? o->GetComponent<ToolSlot>() : nullptr;
            if (!slot) {
                wag::Log::Error("The tool slot template " + m_ToolSlotPrefab.Path() + " has no ToolSlot");
                if (o) GetEngine().Destroy(o);
                // Each slot uses the same template, so the rest would fail too and the build stops
                // here.
                return;
            }
            // Numbers run along the rows although the loops go column by column: with 4 columns,
            // row 1 and column 2 give 1 * 4 + 2 + 1 = 7.
            const int number = r * m_Column + c + 1;
            o->SetName(SLOT_NAME + std::to_string(number));
            o->GetTransform().SetLocalPosition(SlotPosition(r, c));
            slot->Setup(number);
            m_ItemSlots[number] = slot;
        }
    }
}

// Gives null both for a number the shelf never had and for a slot that has since been destroyed.
ToolSlot* ToolManager::GetSlot(int slotNumber) const {
    auto it = m_ItemSlots.find(slotNumber);
    return it == m_ItemSlots.end() ? nullptr : it->second.Get();
}

void ToolManager::GetNewItem(int itemId, std::function<void()> callback) {
    ItemManager::StopCamera();
    // With a camera the callback goes along with the delayed move; without one it runs at once, so
    // the caller isn't left waiting.
    auto backToShelf = [callback] {
        if (CameraControl* camera = CameraControl::instance())
            camera->MoveToToolPos(callback, CAMERA_BACK_DELAY);
        else if (callback)
            callback();
    };
    const ToolData* tool = Tools::data().Find(itemId);
    // A 4 by 4 shelf ends at number 16, so a tool with slotId 17 finds no slot. An unknown tool
    // takes the same path and is logged as slot 0.
    ToolSlot* slot = tool ? GetSlot(tool->slotId) : nullptr;
    if (!slot) {
        // The shelf has fewer places than the table has slots; the tool is owned all the same.
        wag::Log::Message("The shelf has no place for tool " + std::to_string(itemId) + " (slot " +
                          std::to_string(tool ? tool->slotId : 0) + ")");
        backToShelf();
        return;
    }
    slot->ReceiveItem(itemId, backToShelf);
}
