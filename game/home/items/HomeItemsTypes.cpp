/*
 * Registers the slots, managers and upgrade buttons of the home room under their names. Three
 * small templates cover the derived types that add no fields, and the remaining types are spelled
 * out with their member pointers. Base types are registered ahead of the types that name them as
 * base.
 */
#include "game/home/items/HomeItemsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/home/items/ItemManager.h"
#include "game/home/items/ToolManager.h"
#include "game/home/items/ToolSlot.h"
#include "game/home/items/UpgradeButton.h"

namespace {

// Names ItemSlot as base and lists nothing more, because the slots registered this way only
// override methods. A slot with a field of its own needs a full entry, as ToolSlot has for
// m_Light.
template <class T> void RegisterSlot(const char* name) {
    wag::TypeRegistry::Register<T>(name).template Base<ItemSlot>();
}

// Setup is not virtual, so both derived managers run the same loop over m_ItemSlots; what differs
// per kind is the slot objects in that list. The word template before Base is needed because the
// type of the expression depends on T.
template <class T> void RegisterManager(const char* name) {
    wag::TypeRegistry::Register<T>(name).template Base<ItemManager>().Operation("Setup", &ItemManager::Setup);
}

template <class T> void RegisterButton(const char* name) {
    wag::TypeRegistry::Register<T>(name)
        .template Base<UpgradeButton>()
        .Operation("OnButtonTap", &UpgradeButton::OnButtonTap)
        .Operation("Refresh", &UpgradeButton::Refresh);
}

} // namespace

void RegisterHomeItemsTypes() {
    using wag::TypeRegistry::Register;
    Register<ItemSlot>("ItemSlot")
        .Field("m_SlotParent", &ItemSlot::m_SlotParent)
        .Field("m_CameraPosition", &ItemSlot::m_CameraPosition)
        .Field("m_EffectParent", &ItemSlot::m_EffectParent)
        .Field("m_ReceiveEffectPrefab", &ItemSlot::m_ReceiveEffectPrefab);
    Register<ToolSlot>("ToolSlot").Base<ItemSlot>().Field("m_Light", &ToolSlot::m_Light);
    RegisterSlot<DecorSlot>("DecorSlot");
    RegisterSlot<FrameSlot>("FrameSlot");

    Register<ItemManager>("ItemManager")
        .Field("m_ItemSlots", &ItemManager::m_ItemSlots)
        .Operation("Setup", &ItemManager::Setup);
    RegisterManager<DecorManager>("DecorManager");
    RegisterManager<FrameManager>("FrameManager");
    // ToolManager has no Base entry because it derives from the component class directly, not from
    // ItemManager. Its Setup is a separate method that builds the slots from m_ToolSlotPrefab,
    // where ItemManager's fills slots the scene already lists.
    Register<ToolManager>("ToolManager")
        .Field("m_Row", &ToolManager::m_Row)
        .Field("m_Column", &ToolManager::m_Column)
        .Field("m_ToolSlotParent", &ToolManager::m_ToolSlotParent)
        .Field("m_ToolSlotPrefab", &ToolManager::m_ToolSlotPrefab)
        .Field("m_StartPosition", &ToolManager::m_StartPosition)
        .Field("m_EndPosition", &ToolManager::m_EndPosition)
        .Operation("Setup", &ToolManager::Setup);

    Register<UpgradeButton>("UpgradeButton")
        .Field("m_Background", &UpgradeButton::m_Background)
        .Field("m_Level", &UpgradeButton::m_Level)
        .Field("m_Price", &UpgradeButton::m_Price)
        .Field("m_MaxLevel", &UpgradeButton::m_MaxLevel)
        .Field("m_Icon", &UpgradeButton::m_Icon)
        .Field("m_IconSprites", &UpgradeButton::m_IconSprites)
        .Operation("OnButtonTap", &UpgradeButton::OnButtonTap)
        .Operation("Refresh", &UpgradeButton::Refresh);
    RegisterButton<UpgradeDecorButton>("UpgradeDecorButton");
    RegisterButton<UpgradeFrameButton>("UpgradeFrameButton");
}
