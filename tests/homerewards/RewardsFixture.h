#pragma once
// One test's home room, reduced to the reward pieces: the ad manager over the fake service (a
// rewarded video is ready), a main camera at the normal station, an overlay
// canvas with the coin counter, the coins' start and a panel that covers part of the screen, and a
// bare home controller whose start panel tells whether a tap in the room started the level.
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/home/HomeController.h"
#include "game/home/rewards/CurrencyBoard.h"
#include "game/home/rewards/GiftBox.h"
#include "game/home/rewards/GiftManager.h"
#include "game/ui/anim/UICanvasGroup.h"
#include "tests/ads/AdsFixture.h"
#include "tests/core/RunUntil.h"

namespace rewardstest {

// Screen pixels of the panel that covers the lower left of the screen.
constexpr float BLOCKER_TOP = 800;
constexpr float BLOCKER_RIGHT = 300;

inline const char* CANVAS = R"({
  "name": "Canvas", "layer": 5, "components": [{"type": "Canvas", "m_ScaleWithScreen": false}],
  "children": [
    {"name": "Coins", "layer": 5,
     "components": [
       {"type": "RectTransform", "m_AnchorMin": [1, 1], "m_AnchorMax": [1, 1], "m_AnchoredPosition": [-120, -60],
        "m_SizeDelta": [200, 64]},
       {"type": "CurrencyBoard", "m_Text": "Label", "m_Animation": ".", "m_CurrencyPrefab": "Home/Rewards/Coin"},
       {"type": "ClipPlayer", "m_Clip": "Home/Rewards/Anim/CoinBump", "m_PlayAutomatically": false}],
     "children": [{"name": "Label", "layer": 5,
                   "components": [{"type": "RectTransform"}, {"type": "UiText", "m_Text": "", "m_RaycastTarget": false}]}]},
    {"name": "UI Parent", "layer": 5, "components": [{"type": "RectTransform", "m_SizeDelta": [10, 10]}]},
    {"name": "Start UI", "layer": 5,
     "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                     "m_SizeDelta": [10, 10]},
                    {"type": "UICanvasGroup"}]},
    {"name": "Blocker", "layer": 5,
     "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                     "m_AnchoredPosition": [0, 0], "m_SizeDelta": [300, 336]},
                    {"type": "UiImage"}]}
  ]
})";

class RewardsTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        UpFake();
        fake->rewardedReady = true;
        engine->GetClock(); // the engine is current from here on
        wag::SceneObject* cam = engine->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        // The home camera's normal station.
        cam->GetTransform().SetPosition({0, 1.3f, -2.0f});
        cam->GetTransform().SetEulerAngles({15, 0, 0});
        camera = cam->AddComponent<wag::Camera>();
        // A low back wall: a press on it hits a body that is no gift box. Above it is nothing.
        wag::SceneObject* wall = engine->CreateObject("Wall");
        wall->GetTransform().SetPosition({0, 1, 3.5f});
        wall->AddComponent<wag::BoxCollider>([](wag::BoxCollider& b) { b.m_Size = {7, 2, 0.1f}; });
        auto canvasTemplate = wag::Templates::FromText(CANVAS, "test canvas");
        ASSERT_TRUE(canvasTemplate);
        canvas = wag::Templates::Instantiate(*canvasTemplate);
        board = canvas->GetTransform().Find("Coins")->Object().GetComponent<CurrencyBoard>();
        label = canvas->GetTransform().Find("Coins/Label")->Object().GetComponent<wag::UiText>();
        uiParent = &canvas->GetTransform().Find("UI Parent")->Object();
        startUI = canvas->GetTransform().Find("Start UI")->Object().GetComponent<UICanvasGroup>();
        coinListener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "coins") coins.push_back({f["amount"].get<int>(), f["total"].get<int>()});
            if (kind == "gift_box") giftEvents.push_back(f["event"].get<std::string>());
            if (kind == "vibration") ++vibrations;
        });
        Frames(1);
    }
    void TearDown() override {
        wag::Events::RemoveListener(coinListener);
        AdsTest::TearDown();
    }

    HomeController& PlaceHome() {
        home = engine->CreateObject("Home")->AddComponent<HomeController>([this](HomeController& h) {
            h.m_CurrencyBoard = board;
            h.m_UIParent = uiParent;
            h.m_StartUI = startUI;
        });
        return *home;
    }
    GiftManager& PlaceGiftManager() {
        auto t = wag::Templates::Load("Home/Rewards/GiftManager");
        EXPECT_TRUE(t) << "Home/Rewards/GiftManager did not load";
        gifts = wag::Templates::Instantiate(*t)->GetComponent<GiftManager>();
        return *gifts;
    }
    GiftBox* Box() const { return gifts ? gifts->m_FlyingGiftBox.Get() : nullptr; }
    // Whole pixels, as touches come: a drag of exactly 10 pixels stays exactly 10.
    glm::vec2 OnScreen(glm::vec3 world) const {
        return glm::round(glm::vec2(camera->WorldToScreenPoint(world)));
    }
    glm::vec2 BoxOnScreen() const {
        return OnScreen(Box()->GetTransform().Find("Float/Gift/Box")->Position());
    }
    // A press, then the release `by` pixels away a frame later.
    void Tap(glm::vec2 at, glm::vec2 by = {0, 0}) {
        input.Press(at);
        Frames(1);
        if (by != glm::vec2(0)) {
            input.Move(at + by);
            Frames(1);
        }
        input.Release();
        Frames(1);
    }
    // The room tap started the level: the home controller took it (its start panel hides).
    bool StartTapped() const { return home && home->m_StartClicked; }
    // Keeps the level from loading: the start panel's fade-out is called off, so the room stays.
    void CallOffStart() {
        home->m_StartClicked = false;
        startUI->Show();
    }

    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return wag::test::RunFramesUntil(*engine, condition, limit);
    }
    int CoinsInFlight() const { return int(uiParent->GetTransform().ChildCount()); }

    void CloseEarly() {
        FakeRewardedHidden();
        Seconds(MaxManager::LATE_REWARD_WAIT + 0.1);
    }

    struct Payout {
        int amount, total;
        bool operator==(const Payout&) const = default;
    };

    wag::Camera* camera = nullptr;
    wag::SceneObject* canvas = nullptr;
    CurrencyBoard* board = nullptr;
    wag::UiText* label = nullptr;
    wag::SceneObject* uiParent = nullptr;
    UICanvasGroup* startUI = nullptr;
    HomeController* home = nullptr;
    GiftManager* gifts = nullptr;
    std::vector<Payout> coins;
    std::vector<std::string> giftEvents;
    int vibrations = 0;
    int coinListener = 0;
};

} // namespace rewardstest
