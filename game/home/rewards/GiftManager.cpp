/*
 * Places a gift box and sorts pointer gestures in the room into taps on that box and taps that
 * start the level. OnPress notes where a gesture began and which box the ray met; OnRelease checks
 * the distance moved and then calls OpenGift or OnStartButtonTap. The two share m_PressInRoom,
 * m_PressPosition and m_TempGiftBox, so a release means nothing without a press before it.
 */
#include "game/home/rewards/GiftManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiEventSystem.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/home/rewards/GiftBox.h"

#include <cmath>
#include <utility>

namespace {
constexpr const char* IDLE_CLIP = "Idle";
}

void GiftManager::ShowGiftBox() {
    // One box at a time: the Ref stays set while a box exists, its opening pop included.
    if (m_FlyingGiftBox || !User::data().ShowGiftBox()) return;
    auto prefab = m_FlyingGiftBoxPrefab.Get();
    if (!prefab) return;
    wag::SceneObject* box = wag::Templates::Instantiate(*prefab, m_TablePos.Get());
    if (!box) return;
    GiftBox* gift = box->GetComponent<GiftBox>();
    if (!gift) {
        wag::Log::Error(m_FlyingGiftBoxPrefab.Path() + ": m_FlyingGiftBoxPrefab has no GiftBox on its root");
        GetEngine().Destroy(box);
        return;
    }
    m_FlyingGiftBox = wag::Ref<GiftBox>(gift);
    gift->ShowGift(IDLE_CLIP);
}

void GiftManager::OnFrame() {
    // Press is read before release, so both falling in one frame still make a tap.
    if (wag::Input::PointerDown()) OnPress(wag::Input::PointerPosition());
    if (wag::Input::PointerUp()) OnRelease(wag::Input::PointerPosition());
}

void GiftManager::OnPress(glm::vec2 screen) {
    // A press on a button or panel belongs to the interface, not to the room.
    m_PressInRoom = false;
    if (wag::UiEventSystem::Of(GetEngine()).IsPointerOverUi(screen)) return;
    m_PressInRoom = true;
    m_PressPosition = glm::vec3(screen, 0);
    wag::Camera* camera = wag::Camera::MainOf(GetEngine());
    if (!camera) return;
    const auto hit = wag::Physics::Raycast(camera->ScreenPointToRay(screen), m_RayMaxDistance);
    if (!hit || !hit->object) return;
    GiftBox* box = hit->object->GetComponent<GiftBox>();
    // The collider may sit on a child of the box, but only one level up is searched.
    if (!box)
        if (wag::SceneObject* parent = hit->object->Parent()) box = parent->GetComponent<GiftBox>();
    m_TempGiftBox = wag::Ref<GiftBox>(box);
}

void GiftManager::OnRelease(glm::vec2 screen) {
    // Only a gesture that began in the room is a tap on it: a button's press, released where an
    // earlier room press was, must not also start the level.
    if (!std::exchange(m_PressInRoom, false)) return;
    // With a slop of 10, a press at (100, 200) released at (109, 191) is a tap; released at (110,
    // 200) it is not.
    const bool tap = std::abs(screen.x - m_PressPosition.x) < TAP_SLOP &&
                     std::abs(screen.y - m_PressPosition.y) < TAP_SLOP;
    if (!tap) return;
    GiftBox* box = m_TempGiftBox.Get();
    if (box && box == m_FlyingGiftBox.Get()) {
        m_TempGiftBox = {};
        box->OpenGift();
        return;
    }
    if (auto* home = GetEngine().FindObjectOfType<HomeController>()) home->OnStartButtonTap();
}
