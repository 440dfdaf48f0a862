// On every phone profile, nothing of the home and settings screens lies under a notch, a gesture
// bar or the ad banner: each drawn element sits inside the safe area, and only full-screen
// backgrounds reach behind the banner, which itself stands on the safe area's bottom edge.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/data/User.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/MaxManager.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace wag;
using Lumo::View::Manager;

namespace {

struct Box {
    float x0, y0, x1, y1; // screen pixels, top-left origin
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Boxes that do not meet give crossed edges, which Empty reports: 0 to 10 cut with 20 to 30
    // becomes 20 to 10.
    Box Cut(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Within(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // The test for emptiness comes first, because two negative sides would multiply to a positive
    // area.
    float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

std::string PathOf(const SceneObject& o) {
    return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}
// An object counts as under itself, since the walk starts at `o`.
bool Under(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

// ScreenRect gives a corner with a width and height; the result holds two opposite corners.
Box BoxOf(const SceneObject& o) {
    const glm::vec4 r = RectTransform::FrameOf(o).ScreenRect();
    return {r.x, r.y, r.x + r.z, r.y + r.w};
}

class SafeLayout : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A random suffix gives the run its own data folder, so it starts without a saved game
        // from another.
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-safe-" + std::to_string(std::random_device{}()));
        Reset();
        engine.Service<InputSystem>().SetSource(&input);
        // Registered before Boot, so the events of the first screens are not missed. Entries look
        // like "Home:shown", the form Saw compares with.
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "screen")
                screens.push_back(f["scene"].get<std::string>() + ":" + f["event"].get<std::string>());
        });
        AppOptions o;
        o.dataDir = dir;
        o.deviceProfile = GetParam();
        Boot(engine, o);
    }
    void TearDown() override {
        Events::RemoveListener(listener);
        Reset();
        Device::ClearOverrides();
        std::filesystem::remove_all(dir);
    }
    // Clears state held behind static calls. It runs before Boot, so nothing is inherited, and
    // again in TearDown, before the data folder is deleted.
    static void Reset() {
        Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        MaxManager::ResetForTests();
        AdSettings::ResetForTests();
    }
    bool Saw(const std::string& s) const {
        return std::find(screens.begin(), screens.end(), s) != screens.end();
    }
    bool RunUntil(const std::function<bool()>& c) { return test::RunFramesUntil(engine, c, 1200); }

    // Device::SafeArea measures y from the bottom edge while Box measures from the top, so the
    // rectangle is turned over. On a 1080x2340 screen with y 63 and height 2181, the top becomes
    // 2340 - 63 - 2181 = 96 and the bottom 2340 - 63 = 2277.
    Box Safe() {
        const ScreenRect s = Device::SafeArea();
        const float h = float(engine.Service<Screen>().sizePx.y);
        return {s.x, h - s.y - s.height, s.x + s.width, h - s.y};
    }
    SceneObject* BannerStrip() {
        SceneObject* banner = engine.FindByName("AdBanner");
        return banner ? banner->FindChild("Canvas/Strip") : nullptr;
    }

    // Every drawn element of the screens (clipped by its masks), checked against the safe area and
    // the banner.
    void Check(const std::string& label) {
        SCOPED_TRACE(GetParam() + ", " + label);
        const Box safe = Safe();
        SceneObject* strip = BannerStrip();
        // A failure here leaves Check but not the test that called it, so the later steps still
        // run.
        ASSERT_TRUE(strip) << "the banner shows on these screens";
        const Box banner = BoxOf(*strip);
        EXPECT_NEAR(banner.y1, safe.y1, 0.5f) << "the banner stands on the safe area's bottom";
        EXPECT_TRUE(banner.Within(safe, 0.5f))
            << banner.x0 << "," << banner.y0 << " - " << banner.x1 << "," << banner.y1 << " in " << safe.x0
            << "," << safe.y0 << " - " << safe.x1 << "," << safe.y1;
        int checked = 0;
        for (Canvas* canvas : UiSystem::Of(engine).CanvasesInDrawOrder()) {
            // Starts from root canvases; the graphics below them are gathered through their
            // children.
            if (!canvas->IsRoot() || !canvas->m_FitSafeArea) continue;
            if (Under(*strip, canvas->Object())) continue; // the banner itself
            // Pixels per canvas unit, for the tolerance below: at a scale of 1.125, two units of
            // overhang and half a pixel of rounding allow 2 * 1.125 + 0.5 = 2.75 pixels.
            const float unit = canvas->ScaleFactor();
            std::vector<UiGraphic*> graphics;
            for (UiGraphic* g : canvas->Object().GetComponentsInChildren<UiGraphic>())
                graphics.push_back(g);
            for (UiGraphic* g : graphics) {
                if (!UiGraphic::Of(*g) || !g->Object().ActiveInHierarchy()) continue;
                // An element can be invisible through its own colour or through a CanvasGroup
                // above it; either way it cannot clash with anything.
                if (g->m_Color.a <= 0 || CanvasGroup::AlphaAt(g->Object()) <= 0) continue;
                if (auto* text = dynamic_cast<UiText*>(g); text && text->m_Text.empty()) continue;
                Box box = BoxOf(g->Object());
                // Climbs through the ancestors and cuts by each enabled mask, so long scrolled
                // content is judged by its visible part. It starts at the parent, so an element's
                // own mask does not count.
                for (const SceneObject* o = g->Object().Parent(); o; o = o->Parent())
                    if (auto* mask = o->GetComponent<Mask>(); mask && mask->Enabled())
                        box = box.Cut(BoxOf(*o));
                if (box.Empty()) continue;
                ++checked;
                const std::string name = PathOf(g->Object());
                // Backdrops overhang their canvas by 2 units.
                EXPECT_TRUE(box.Within(safe, 2 * unit + 0.5f))
                    << name << " reaches outside the safe area: " << box.x0 << "," << box.y0 << " - "
                    << box.x1 << "," << box.y1;
                // A soft drop shadow reaching behind the banner hides nothing.
                const bool background =
                    box.Cut(safe).Area() >= 0.9f * safe.Area() || g->Object().Name() == "Shadow";
                // The 90 percent is taken of the part inside the safe area, so overhang does not
                // help an element pass as a backdrop. With a safe area of 1080x2181, a full-width
                // element must be at least 1963 pixels high; anything smaller has to stay clear of
                // the banner.
                if (!background) {
                    EXPECT_TRUE(box.Cut(banner).Empty()) << name << " lies under the banner: bottom "
                                                         << box.y1 << ", banner top " << banner.y0;
                }
            }
        }
        // Guards the loop itself: if the filters above skipped everything, no expectation would
        // have run.
        EXPECT_GT(checked, 5) << "the screens drew something";
    }

    std::filesystem::path dir;
    Engine engine{{.deterministic = true, .headless = true}};
    ScriptedInput input;
    std::vector<std::string> screens;
    int listener = 0;
};

TEST_P(SafeLayout, HomeAndSettingsKeepClearOfTheNotchTheGestureBarAndTheBanner) {
    ASSERT_TRUE(RunUntil([&] { return Saw("Home:shown") && !Manager::IsActiveShield(); }));
    // A condition that stays false makes this simply run 60 frames, one second.
    test::RunFramesUntil(
        engine, [] { return false; }, 60); // the home screen's own entrances
    Check("home");
    // Settings is added on top of Home, so the second Check also measures whatever of Home is
    // still active beneath it.
    Manager::Add("Settings");
    ASSERT_TRUE(RunUntil([&] { return Saw("Settings:shown") && !Manager::IsActiveShield(); }));
    Check("settings");
}

// The names go to Boot as the device profile, so the whole test runs once per profile, each time
// with a new engine and data folder.
INSTANTIATE_TEST_SUITE_P(Profiles, SafeLayout, ::testing::Values("desktop", "notch", "small"));

} // namespace
