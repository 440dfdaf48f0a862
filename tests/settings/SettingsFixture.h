#pragma once
// The real game booted headless into the home room (tests/home/HomeFixture.h), with what the settings
// family of screens adds to the journal: links handed to the system, saves, and log lines.
#include "engine/platform/Platform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/home/HomeFixture.h"

namespace wag::test {

class SettingsFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        Platform::SetUrlLaunchEnabled(false);
        extra = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "url_opened") journal.push_back("url " + f["url"].get<std::string>());
            if (kind == "store_saved") journal.push_back("store saved");
            if (kind == "setting_changed")
                journal.push_back("setting " + f["name"].get<std::string>() + " " + f["value"].dump());
            if (kind == "analytics_erased") journal.push_back("erased " + f["events"].dump());
            if (kind == "screen" && f["event"] == "hidden")
                journal.push_back(f["scene"].get<std::string>() + ":hidden");
        });
    }
    void TearDown() override {
        Events::RemoveListener(extra);
        Platform::SetUrlLaunchEnabled(true);
        HomeFixture::TearDown();
    }

    // Opens a layered screen over home as its button would, and waits until it has come in.
    void OpenScreen(const std::string& scene, std::any data = {}) {
        Lumo::View::Manager::Add(scene, std::move(data));
        ASSERT_TRUE(WaitFor(scene + ":shown")) << scene << " never showed";
        ASSERT_TRUE(RunUntil([] { return !Lumo::View::Manager::InTransition(); }));
    }
    template <class T> T* Top() const { return dynamic_cast<T*>(Lumo::View::Manager::TopController()); }
    Toggle& Switch(const std::string& name) const {
        SceneObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        auto* t = o ? o->GetComponent<Toggle>() : nullptr;
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // The value as it is in the file: what a restart would read.
    int OnDisk(const std::string& key, int def = -1) {
        Store::ResetForTests();
        EXPECT_TRUE(Store::Open(dir / "data" / "store.sqlite"));
        return Store::GetInt(key, def);
    }
    void Back() {
        input.Back();
        Frames(2);
    }

    int extra = 0;
};

} // namespace wag::test
