#pragma once
// A place in the home room that holds at most one item model: a tool on the shelf, a decoration or a
// picture frame. It is filled from the player record when the room opens, and a new item arrives with
// the camera flying over, the old model shrinking away and the new one popping in.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <memory>

class ItemSlot : public wag::Component {
public:
    using Callback = std::function<void()>;
    using Prefab = std::shared_ptr<const wag::Template>;

    static constexpr float SCALE_DURATION = 0.6f;
    static constexpr const char* RECEIVE_SFX = "get_prize";

    wag::Ref<wag::SceneObject> m_SlotParent; // holds the model; its scale runs between 0 and 1
    wag::Ref<wag::SceneObject> m_CameraPosition;
    wag::Ref<wag::SceneObject> m_EffectParent;
    wag::AssetRef<wag::Template> m_ReceiveEffectPrefab;
    wag::Ref<wag::SceneObject> m_ReceiveEffectGO;
    int m_SlotId = 0;
    wag::Ref<wag::SceneObject> m_Item;
    wag::TweenHandle m_Tween; // the last scale tween; kept after it ends

    virtual void Setup(int slotId);
    virtual void ReceiveItem(int itemId, Callback callback = {});
    virtual void InitItem(int itemId);
    virtual void CreateItem(int itemId, Callback callback = {});
    virtual Prefab GetItemPrefab(int itemId);
    virtual int GetItemForSlot(int slotId);

    void ShowItem(int itemId, Callback callback = {});
    void HideItem(Callback callback = {});
    void KillTween();

    // What the arrival event calls the item ("tool", "decor", "frame").
    virtual const char* ItemKind() const { return "item"; }

protected:
    // The holder of the model: m_SlotParent, or this object when the scene gave none.
    wag::SceneObject& Holder() const;
    // A model from the template under the holder; none when the template is missing.
    wag::SceneObject* MakeModel(int itemId);
};

// Decorations stand at fixed places of the room.
class DecorSlot : public ItemSlot {
public:
    Prefab GetItemPrefab(int itemId) override;
    int GetItemForSlot(int slotId) override;
    const char* ItemKind() const override { return "decor"; }
};

// Picture frames hang on the walls.
class FrameSlot : public ItemSlot {
public:
    Prefab GetItemPrefab(int itemId) override;
    int GetItemForSlot(int slotId) override;
    const char* ItemKind() const override { return "frame"; }
};
