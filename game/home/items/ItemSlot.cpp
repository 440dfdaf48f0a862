/*
 * Shows one item model in a slot and plays the change from one model to the next. Setup fills the
 * slot without animation, while ReceiveItem flies the camera over and then goes through ShowItem
 * to HideItem and CreateItem, each step started by the completion of the one before. m_Item and
 * m_Tween carry the state between steps. The caller's callback runs last and is what moves the
 * camera on.
 */
#include "game/home/items/ItemSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "game/app/Static.h"
#include "game/data/User.h"
#include "game/home/camera/CameraControl.h"
#include "game/ui/AudioManager.h"

wag::SceneObject& ItemSlot::Holder() const {
    if (wag::SceneObject* parent = m_SlotParent.Get()) return *parent;
    return Object();
}

wag::SceneObject* ItemSlot::MakeModel(int itemId) {
    // The old model goes before the template is looked up, so a failed lookup leaves the slot
    // empty instead of showing the previous item.
    if (wag::SceneObject* old = m_Item.Get()) GetEngine().Destroy(old);
    m_Item.Reset();
    // A missing template has been reported by its loader; the slot just stays empty.
    Prefab prefab = GetItemPrefab(itemId);
    if (!prefab) return nullptr;
    wag::SceneObject* model = wag::Templates::Instantiate(*prefab, &Holder());
    m_Item = model;
    return model;
}

void ItemSlot::Setup(int slotId) {
    m_SlotId = slotId;
    InitItem(GetItemForSlot(slotId));
}

void ItemSlot::InitItem(int itemId) {
    // Item 0 means an empty place: no model is made and the holder keeps its scale.
    if (itemId == 0) return;
    MakeModel(itemId);
    Holder().GetTransform().SetLocalScale(glm::vec3(1));
}

void ItemSlot::ReceiveItem(int itemId, Callback callback) {
    wag::Ref<ItemSlot> self(this);
    auto arrive = [self, itemId, callback] {
        // The slot may be destroyed while the camera is in flight; then nothing is shown and the
        // caller's callback does not run.
        if (!self) return;
        self->ShowItem(itemId, callback);
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(RECEIVE_SFX);
    };
    CameraControl* camera = CameraControl::instance();
    wag::SceneObject* station = m_CameraPosition.Get();
    if (camera && station)
        camera->ManualMoveTo(station->GetTransform(), arrive);
    else
        arrive(); // no camera to fly: the item just arrives
}

void ItemSlot::ShowItem(int itemId, Callback callback) {
    if (itemId == 0) {
        if (callback) callback();
        return;
    }
    if (!m_Item) {
        CreateItem(itemId, std::move(callback));
        return;
    }
    // A filled slot needs two tweens, 0.6 s to shrink and 0.6 s to grow, so the callback comes
    // after about 1.2 s; an empty one takes 0.6 s.
    wag::Ref<ItemSlot> self(this);
    HideItem([self, itemId, callback] {
        if (self) self->CreateItem(itemId, callback);
    });
}

void ItemSlot::HideItem(Callback callback) {
    if (wag::SceneObject* effect = m_ReceiveEffectGO.Get()) GetEngine().Destroy(effect);
    m_ReceiveEffectGO.Reset();
    m_Tween = wag::Tweens::Scale(Holder().GetTransform(), 0.0f, SCALE_DURATION)
                  .SetEase(wag::Ease::InBack)
                  .OnComplete(this, [this, callback] {
                      // The model is removed once the shrink has ended, and before the callback,
                      // which may create the next model in the same holder.
                      if (wag::SceneObject* model = m_Item.Get()) GetEngine().Destroy(model);
                      m_Item.Reset();
                      if (callback) callback();
                  });
}

void ItemSlot::CreateItem(int itemId, Callback callback) {
    const bool made = MakeModel(itemId) != nullptr;
    if (made) {
        if (auto effect = m_ReceiveEffectPrefab.Get()) {
            wag::SceneObject* parent = m_EffectParent ? m_EffectParent.Get() : &Object();
            m_ReceiveEffectGO = wag::Templates::Instantiate(*effect, parent);
        }
    }
    m_Tween = wag::Tweens::Scale(Holder().GetTransform(), 1.0f, SCALE_DURATION)
                  .SetEase(wag::Ease::OutBack)
                  .OnComplete(this, [this, itemId, made, callback] {
                      // Without a model no event is sent, but the callback still runs; otherwise
                      // the camera would stay at this slot.
                      if (made)
                          wag::Events::Emit("item_received",
                                            {{"item", ItemKind()}, {"id", itemId}, {"slot", m_SlotId}});
                      if (callback) callback();
                  });
}

void ItemSlot::KillTween() {
    // Finishing a shrink starts the grow of the next model; that one is finished too, so the slot
    // ends settled rather than with a grow nobody tracks.
    while (m_Tween.IsActive()) {
        // The handle is taken out before the kill because the completion may store the next tween
        // in m_Tween. Clearing the field afterwards would lose that tween. Replacing a model thus
        // takes two rounds: the shrink, then the grow it started.
        wag::TweenHandle running = std::exchange(m_Tween, {});
        running.Kill(true);
    }
    m_Tween = {};
}

// A plain ItemSlot shows a bare object named Item, as GetItemForSlot gives it item 1. The template
// is parsed on the first call and shared from then on.
ItemSlot::Prefab ItemSlot::GetItemPrefab(int /*itemId*/) {
    static const Prefab empty = wag::Templates::FromText(R"({"name": "Item"})", "ItemSlot empty item");
    return empty;
}

int ItemSlot::GetItemForSlot(int /*slotId*/) {
    return 1;
}

ItemSlot::Prefab DecorSlot::GetItemPrefab(int itemId) {
    return Static::GetDecorPrefab(itemId);
}

// A result of 0 leaves the place empty, as InitItem skips it.
int DecorSlot::GetItemForSlot(int slotId) {
    return User::data().GetDecorForSlot(slotId);
}

ItemSlot::Prefab FrameSlot::GetItemPrefab(int itemId) {
    return Static::GetFramePrefab(itemId);
}

int FrameSlot::GetItemForSlot(int slotId) {
    return User::data().GetFrameForSlot(slotId);
}
