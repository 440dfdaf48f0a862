#pragma once
// One test's world for the analytics managers: a deterministic engine, a scratch store and data
// folder, a pinned clock, and a journal of every "analytics_event" raised ("service:name").
#include "engine/core/AppFocus.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"
#include "game/data/DateTime.h"
#include "game/data/User.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/services/analytics/AnalyticsEventLog.h"
#include "game/services/analytics/FacebookManager.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace analyticstest {

// 2026-01-01 09:00:00 UTC: the first launch of every test player.
inline const DateTime::Seconds FIRST_OPEN{std::chrono::seconds(1'767'258'000)};

inline void ResetAll() {
    FacebookManager::ResetForTests();
    AdjustManager::ResetForTests();
    AnalyticsEventLog::ResetForTests();
    wag::AppFocus::ResetForTests();
    User::ResetForTests();
    wag::Store::ResetForTests();
    DateTime::SetNowForTests(std::nullopt);
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() / ("wagwell-analytics-" + std::to_string(getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ResetAll();
        ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite"));
        m_engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        m_listener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& fields) {
            if (kind == "analytics_event")
                sent.push_back(fields["service"].get<std::string>() + ":" +
                               fields["name"].get<std::string>());
        });
        SetNow(FIRST_OPEN);
        User::data(); // the player record is made now: first open is FIRST_OPEN
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_listener);
        m_engine.reset();
        ResetAll();
        std::filesystem::remove_all(m_dir);
    }

    void SetNow(DateTime::Seconds now) { DateTime::SetNowForTests(now); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->RunFrame();
    }
    // What a restart of the app sees: the store and the record read again from disk.
    void Restart() {
        m_engine.reset();
        FacebookManager::ResetForTests();
        AdjustManager::ResetForTests();
        AnalyticsEventLog::ResetForTests();
        wag::AppFocus::ResetForTests();
        User::ResetForTests();
        wag::Store::ResetForTests();
        ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite"));
        m_engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
    }
    // A placed attribution manager, as the services template makes it.
    AdjustManager* PlaceAdjust() {
        return m_engine->CreateObject("AdjustManager")->AddComponent<AdjustManager>();
    }
    std::vector<wag::Json> LogLines() const { return AnalyticsEventLog::Read(AnalyticsEventLog::File()); }

    std::filesystem::path m_dir;
    std::unique_ptr<wag::Engine> m_engine;
    std::vector<std::string> sent;
    int m_listener = 0;
};

} // namespace analyticstest
