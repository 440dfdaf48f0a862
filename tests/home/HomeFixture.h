#pragma once
// The real game booted headless into the real home room, over a copy of the content that a test may
// change (hard links, so a copy costs nothing), a scratch saved game, and the local ad network with
// short videos: a rewarded video pays once watched for 2 s and may be closed unpaid after 0.5 s, an
// interstitial closes after 0.5 s. One journal collects what a player would notice: panels, coins,
// new items, camera stations, screens, ads and errors.
#include "apps/common/Boot.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/Localizes.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace wag::test {

struct HomeBoot {
    std::string remote;           // the ad service's remote values as JSON members ("ads_trigger_3": "1")
    std::string region = "other"; // "eu": consent rules apply
    std::string settings;         // more members of the ad settings ("fill": 0)
    bool adsLoaded = true;        // wait until both kinds of ad are loaded
};

class HomeFixture : public ::testing::Test {
public:
    static constexpr double VIDEO_PAYS_AFTER = 2;
    static constexpr double VIDEO_SKIPPABLE_AFTER = 0.5;

protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-home-" + std::to_string(std::random_device{}()));
        res = dir / "res";
        oldRoot = Resources::Root();
        std::filesystem::create_directories(dir / "data");
        std::error_code ec;
        std::filesystem::copy(
            WAGWELL_RESOURCES_DIR, res,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, ec);
        if (ec) { // another file system: plain copies
            std::filesystem::remove_all(res);
            std::filesystem::copy(WAGWELL_RESOURCES_DIR, res, std::filesystem::copy_options::recursive);
        }
        ResetStatics();
        listener = Events::AddListener([this](std::string_view kind, const Json& f) { Journal(kind, f); });
        previousSink = Log::SetSink([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) journal.push_back("error " + e.text);
        });
    }
    void TearDown() override {
        Events::RemoveListener(listener);
        Log::SetSink(previousSink);
        engine_.reset();
        ResetStatics();
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }

    // Replaces a content file of this test's copy (never the shared one behind the hard link).
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = res / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
        std::ofstream(file) << text;
    }

    // Boots to the start panel of the first home screen (the journal keeps what happened on the way).
    void Boot(const HomeBoot& b = {}) {
        std::ofstream(dir / "data" / AdSettings::PLAYER_FILE)
            << R"({"region": ")" << b.region << R"(", "load_seconds": [0.1, 0.2], "interstitial_seconds": 0.5,
                  "rewarded_seconds": )"
            << VIDEO_PAYS_AFTER << R"(, "rewarded_skip_seconds": )" << VIDEO_SKIPPABLE_AFTER
            << R"(, "remote": {)" << b.remote << "}" << (b.settings.empty() ? "" : ", ") << b.settings << "}";
        engine_ = std::make_unique<Engine>(EngineOptions{.deterministic = true, .headless = true});
        engine().Service<InputSystem>().SetSource(&input);
        AppOptions o;
        o.dataDir = dir / "data";
        o.resources = res;
        wag::Boot(engine(), o);
        ASSERT_TRUE(RunUntil([&] { return Saw("StartUI shown") && !Lumo::View::Manager::InTransition(); }))
            << "the first home screen never offered the start";
        const bool loaded = !b.adsLoaded || RunUntil([] {
            return MaxManager::IsRewardedAdReady() && MaxManager::IsInterstitialReady();
        });
        ASSERT_TRUE(loaded) << "the ads never loaded";
    }

    // Opens home as the level scene would (the journal starts afresh), and waits until it is active.
    void Open(std::any data) {
        journal.clear();
        Lumo::View::Manager::Load("Home", std::move(data));
        ASSERT_TRUE(RunUntil([&] { return Saw("Home:active"); }));
    }
    void Open(int level, LevelType type = LevelType::NORMAL, SceneType scene = SceneType::COMPLETED) {
        Open(std::any(HomeSceneData(LevelData(level, type), scene)));
    }

    HomeController& Home() const {
        auto* home = engine().FindObjectOfType<HomeController>();
        EXPECT_NE(home, nullptr);
        return *home;
    }

    // A finger tap on the named element once it shows and takes taps: press, a frame, release.
    void Tap(const std::string& name) {
        std::optional<glm::vec2> at;
        const bool ready = RunUntil([&] {
            SceneObject* o = Lumo::View::Manager::InTransition() ? nullptr : engine().FindByName(name);
            at = o ? UiSystem::Of(engine()).Locate(*o) : std::nullopt;
            return at.has_value();
        });
        ASSERT_TRUE(ready) << name << " never showed";
        input.Press(*at);
        engine().RunFrame();
        input.Release();
        Frames(2);
    }
    // A tap on a room object where the main camera shows it (its origin).
    void TapInRoom(const std::string& name) {
        std::optional<glm::vec2> at;
        ASSERT_TRUE(RunUntil([&] {
            return (at = engine().Service<Screen>().Locate(engine(), name)).has_value();
        })) << name
            << " never showed in the room";
        input.Press(*at);
        engine().RunFrame();
        input.Release();
        Frames(2);
    }
    // Sits through the rewarded video that just started: to its reward, or closed as soon as it may.
    void Video(bool watched) {
        ASSERT_TRUE(RunUntil([&] { return Saw("ad_shown rewarded"); })) << "no video came up";
        Seconds((watched ? VIDEO_PAYS_AFTER : VIDEO_SKIPPABLE_AFTER) + 0.1);
        Tap("AdClose");
        ASSERT_TRUE(
            RunUntil([&] { return Saw(std::string("ad_answer rewarded ") + (watched ? "true" : "false")); }));
    }
    // Closes the interstitial on screen once it may be closed.
    void CloseInterstitial() {
        ASSERT_TRUE(RunUntil([&] { return Saw("ad_shown interstitial"); }));
        Tap("AdClose");
    }

    bool WaitFor(const std::string& line, int limit = 1200) {
        return RunUntil([&] { return Saw(line); }, limit);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine().RunFrame();
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
    bool RunUntil(const std::function<bool()>& condition, int limit = 1200) {
        return RunFramesUntil(engine(), condition, limit);
    }

    bool Saw(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    size_t Count(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }
    // The journal lines that start with one of the prefixes, in order.
    std::vector<std::string> Lines(std::initializer_list<std::string_view> prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : journal)
            for (std::string_view p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    std::vector<std::string> Errors() const { return Lines({"error "}); }

    SceneObject* Find(const std::string& name) const { return engine().FindByName(name); }
    std::string TextOf(const std::string& name) const {
        SceneObject* o = Find(name);
        UiText* t = o ? o->GetComponent<UiText>() : nullptr;
        return t ? t->Text() : "<no label " + name + ">";
    }

    Engine& engine() const { return *engine_; }
    // The process is gone: nothing more runs or is written; the next Boot starts from the disk.
    void Kill() {
        engine_.reset();
        ResetStatics();
        journal.clear();
    }

    std::unique_ptr<Engine> engine_;
    ScriptedInput input;
    std::filesystem::path dir, res, oldRoot;
    std::vector<std::string> journal;
    int listener = 0;
    Log::Sink previousSink;

private:
    void Journal(std::string_view kind, const Json& f) {
        auto s = [&](const char* k) {
            if (!f.contains(k)) return std::string("<no ") + k + ">";
            return f[k].is_string() ? f[k].get<std::string>() : f[k].dump();
        };
        if (kind == "panel")
            journal.push_back(s("name") + " " + s("event"));
        else if (kind == "screen" && f["event"] != "hidden")
            journal.push_back(s("scene") + ":" + s("event"));
        else if (kind == "coins")
            journal.push_back("coins +" + s("amount") + " = " + s("total"));
        else if (kind == "item_received")
            journal.push_back(s("item") + " " + s("id") + " received");
        else if (kind == "camera_station")
            journal.push_back("camera " + s("state"));
        else if (kind == "gift_box")
            journal.push_back("gift box " + s("event"));
        else if (kind == "pet_pose")
            journal.push_back(s("pet") + " " + s("pose"));
        else if (kind == "ad_shown" || kind == "ad_closed" || kind == "ad_display_failed" ||
                 kind == "ad_not_ready")
            journal.push_back(std::string(kind) + " " + s("format"));
        else if (kind == "ad_answer")
            journal.push_back("ad_answer " + s("format") + " " + s("reward"));
        else if (kind == "scene_loaded")
            journal.push_back("loaded " + s("scene"));
        else if (kind == "analytics_event" && f["name"] == "reward_video_watched")
            journal.push_back("video watched for " + f["params"].value("placements", std::string("?")));
    }
    static void ResetStatics() {
        MaxManager::ResetForTests();
        AdSettings::ResetForTests();
        FacebookManager::ResetForTests();
        AdjustManager::ResetForTests();
        AnalyticsEventLog::ResetForTests();
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Store::ResetForTests();
        Localizes::ResetForTests();
        Templates::ClearCache();
        Device::ClearOverrides();
    }
};

} // namespace wag::test
