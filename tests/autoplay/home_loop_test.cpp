// The autoplayer's way through the home screen, on a stand-in home: panels with the real names, each
// fading in when the one before is answered. It answers every offer the way it was asked to, taps
// nothing still fading or not taking taps, buys one decoration a visit only for a price in coins and
// watches it arrive before leaving, and names the panel it is stuck on.
#include "apps/autoplay/GesturePlayer.h"
#include "apps/autoplay/HomeLoop.h"
#include "apps/autoplay/Settling.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <map>

using namespace wag;

namespace {

constexpr double FADE_SECONDS = 0.3;

class StandInHome {
public:
    StandInHome() : e({.deterministic = true, .headless = true}), player(input), view(e) {
        // An object before the first registration: type prototypes go before the handle registry.
        e.Destroy(e.CreateObject("First"));
        RegisterUiTypes();
        e.Service<InputSystem>().SetSource(&input);
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    SceneObject* Element(SceneObject* parent, const char* name, glm::vec2 centre = {0, 0},
                         glm::vec2 size = {0, 0}, bool fill = true) {
        SceneObject* o = e.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        if (fill) rt->m_AnchorMin = {0, 0}, rt->m_AnchorMax = {1, 1};
        rt->m_AnchoredPosition = centre;
        rt->m_SizeDelta = size;
        return o;
    }
    Button* MakeButton(SceneObject* parent, const char* name, glm::vec2 centre = {0, 0}) {
        SceneObject* o = Element(parent, name, centre, {200, 100}, false);
        o->AddComponent<UiImage>();
        auto* b = o->AddComponent<Button>();
        const std::string step = name;
        b->AddListener([this, step] { OnTap(step); });
        return b;
    }

    // A panel over the whole screen, hidden until its turn; its buttons side by side.
    SceneObject* Panel(const char* name, std::vector<const char*> buttons) {
        SceneObject* panel = Element(canvas, name);
        panel->AddComponent<CanvasGroup>();
        for (size_t k = 0; k < buttons.size(); ++k)
            MakeButton(panel, buttons[k], {float(k) * 220 - 220, -300});
        panel->SetActive(false);
        order.push_back(panel);
        return panel;
    }
    // A child of a panel, shown or not.
    static SceneObject* Child(SceneObject* panel, std::string_view name) {
        for (Transform* c : panel->GetTransform().Children())
            if (c->Object().Name() == name) return &c->Object();
        return nullptr;
    }
    // The upgrade button's price label.
    UiText* Price(SceneObject* panel, const char* text) {
        SceneObject* button = Child(panel, HomeLoop::BUY_DECOR);
        auto* label = Element(button, "Price")->AddComponent<UiText>();
        label->SetText(text);
        return label;
    }
    void ShowNext() {
        if (next >= order.size()) return;
        SceneObject* panel = order[next++];
        panel->SetActive(true);
        panel->GetComponent<CanvasGroup>()->SetAlpha(0);
        fading = panel;
        fadedIn = 1e9;
        fadeStart = view.RealTime();
    }
    // A tap hides the panel and fades the next one in; buying a decoration keeps the panel, and
    // its new model arrives a second later.
    void OnTap(const std::string& step) {
        taps.push_back(step);
        tappedAt[step] = view.RealTime();
        if (step == HomeLoop::BUY_DECOR) {
            if (price) price->SetText("450");
            itemDue = view.RealTime() + 1;
            return;
        }
        for (SceneObject* p : order)
            if (p->ActiveSelf()) p->SetActive(false);
        ShowNext();
    }

    // Plays the stand-in home as the autoplayer does, until its start button is tapped or `seconds`.
    void Run(HomeLoop& loop, double seconds) {
        if (next == 0) ShowNext();
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (SceneObject* panel = fading.Get()) {
                const double t = (view.RealTime() - fadeStart) / FADE_SECONDS;
                panel->GetComponent<CanvasGroup>()->SetAlpha(float(std::min(1.0, t)));
                if (t >= 1) fadedIn = view.RealTime(), fading.Reset();
            }
            if (itemDue > 0 && view.RealTime() >= itemDue) {
                loop.ItemReceived();
                itemArrived = view.RealTime();
                itemDue = 0;
            }
            if (!player.Busy())
                if (auto choice = loop.Next(view); choice && settling.Settled(view, choice->control)) {
                    player.Play(Gesture().Tap(*view.OnScreen(*choice->control)).Hold(0.2));
                    attempts.push_back(choice->step);
                    // How long the panel had been still: a player waits for it.
                    stillFor = std::min(stillFor, view.RealTime() - fadedIn);
                    loop.Tapped(choice->step, view.RealTime());
                    settling.Reset();
                }
            player.Frame(1.0 / 60);
            e.RunFrame();
            if (!taps.empty() && taps.back() == HomeLoop::START) return;
        }
    }

    Engine e;
    ScriptedInput input;
    SceneObject* canvas = nullptr;
    GesturePlayer player;
    SceneView view;
    Settling settling;
    std::vector<SceneObject*> order;
    size_t next = 0;
    Ref<SceneObject> fading;
    double fadeStart = 0;
    UiText* price = nullptr;
    double itemDue = 0, itemArrived = 0;
    double fadedIn = 0, stillFor = 1e9;      // the current panel's fade ended; the least wait at a tap
    std::vector<std::string> taps, attempts; // the buttons that answered, and the taps made
    std::map<std::string, double> tappedAt;
};

} // namespace

TEST(HomeLoop, AnswersEachOfferAsAskedOnceThePanelHasSettled) {
    struct Case {
        bool accept;
        const char* price;
        std::vector<std::string> taps;
    };
    const Case cases[] = {
        // Passing the offers by, with too few coins for the decoration.
        {false, "FREE", {"LoseTip", "LoseTool", "SkipSpecial", "QuitUpgrade", "Start"}},
        // Taking them, and buying the decoration the coins pay for (once, though the next one's price
        // shows too).
        {true,
         "200",
         {"GetTip", "GetTool", "ButtonBack", "PlaySpecial", "UpgradeDecor", "QuitUpgrade", "Start"}},
        // A bought-out upgrade button shows no price.
        {true, "", {"GetTip", "GetTool", "ButtonBack", "PlaySpecial", "QuitUpgrade", "Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        StandInHome t;
        t.Panel("ReceiveTipUI", {"GetTip", "LoseTip"});
        t.Panel("ReceiveToolUI", {"GetTool", "LoseTool"});
        // After a tool taken, the back button is a button on its own.
        if (c.accept) t.Panel("ButtonBack", {})->AddComponent<UiImage>();
        if (c.accept) t.order.back()->AddComponent<Button>()->AddListener([&t] { t.OnTap("ButtonBack"); });
        t.Panel("SpecialLevelUI", {"PlaySpecial", "SkipSpecial"});
        SceneObject* upgrade = t.Panel("UpgradeUI", {"UpgradeDecor", "UpgradeFrame", "QuitUpgrade"});
        t.price = t.Price(upgrade, c.price);
        t.Panel("StartUI", {"Start", "Upgrade", "Setting"});
        HomeLoop loop(c.accept);
        t.Run(loop, 60);
        EXPECT_EQ(t.taps, c.taps);
        EXPECT_EQ(t.attempts, c.taps);
        // Nothing tapped while its panel faded in, nor before a player would have seen it still.
        EXPECT_GE(t.stillFor, Settling::SETTLE_SECONDS - 1e-9);
        // The new decoration was watched arriving before the panel was left.
        if (t.tappedAt.count(HomeLoop::BUY_DECOR)) {
            EXPECT_GT(t.itemArrived, 0);
            EXPECT_GE(t.tappedAt[HomeLoop::QUIT_UPGRADE], t.itemArrived);
        }
    }
}

TEST(HomeLoop, AButtonThatTakesNoTapsIsWaitedOnAndThePanelNamed) {
    StandInHome t;
    t.Panel("CompleteUI", {"Next"});
    t.Panel("ReceiveToolUI", {"GetTool", "LoseTool"});
    t.Panel("StartUI", {"Start"});
    Button* lose = StandInHome::Child(t.order[1], "LoseTool")->GetComponent<Button>();
    lose->SetInteractable(false);
    HomeLoop loop(false);
    t.Run(loop, 5);
    EXPECT_EQ(t.attempts, (std::vector<std::string>{"Next"}));
    EXPECT_EQ(HomeLoop::Showing(t.view), "the tool offer (\"ReceiveToolUI\")");
    // Nor is a panel answered through one over it: the topmost takes the touch.
    lose->SetInteractable(true);
    SceneObject* cover = t.Element(t.canvas, "Cover");
    cover->AddComponent<UiImage>();
    t.Run(loop, 3);
    EXPECT_EQ(t.attempts, (std::vector<std::string>{"Next"}));
    t.e.Destroy(cover);
    t.Run(loop, 3);
    EXPECT_EQ(t.attempts, (std::vector<std::string>{"Next", "LoseTool", "Start"}));
}

TEST(HomeLoop, ReadsACoinPriceOnlyFromAPlainNumberShown) {
    struct Case {
        const char* text;
        std::optional<int> price;
        bool shown = true;
    };
    const Case cases[] = {
        {"200", 200},
        {"0", 0},
        {"FREE", std::nullopt},
        {"", std::nullopt},
        {"1 200", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {"9999999999", std::nullopt},
        {"300", std::nullopt, false},
    };
    StandInHome t;
    Engine& e = t.e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneObject* button = e.CreateObject("UpgradeDecor");
        SceneObject* label = e.CreateObject("Price", button);
        label->AddComponent<UiText>()->SetText(c.text);
        label->SetActive(c.shown);
        EXPECT_EQ(HomeLoop::CoinPrice(*button), c.price);
        e.Destroy(button);
    }
}
