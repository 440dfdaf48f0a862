// The headless game in another language: the first run follows the device, the settings screen
// switches every shown text at once, and the choice outlives a restart over the same saved game.
#include "apps/common/Boot.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/app/Const.h"
#include "game/data/User.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/Localizes.h"
#include "game/ui/SettingsController.h"
#include "game/view/Manager.h"
#include "tests/apps/AppTestSupport.h"
#include "tests/core/RunUntil.h"

#include <memory>

namespace {

using wag::Engine;

constexpr const char* SETTINGS_TITLE = "Settings/Canvas/Window/Title";

class LanguageFlowTest : public ::testing::Test {
protected:
    void TearDown() override {
        m_engine.reset();
        ResetStatics();
    }
    static void ResetStatics() {
        Lumo::View::Manager::ResetForTests();
        User::ResetForTests();
        Localizes::ResetForTests();
        wag::Store::ResetForTests();
        wag::Device::ClearOverrides();
    }
    // A fresh boot over the saved game in `data`, on a device set to `locale`, run to the home screen.
    void Boot(const std::string& locale) {
        m_engine.reset();
        ResetStatics();
        m_engine = std::make_unique<Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        wag::AppOptions o;
        o.dataDir = m_dir / "data";
        o.language = locale;
        wag::Boot(*m_engine, o);
        ASSERT_TRUE(RunUntil([&] { return Find("Setting") != nullptr; })) << "the home screen never came";
        Frames(90); // the fade in
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->RunFrame();
    }
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return wag::test::RunFramesUntil(*m_engine, condition, limit);
    }
    // "Start", or a path from a named object down: "Settings/Canvas/Panel/Title".
    wag::SceneObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        wag::SceneObject* o = m_engine->FindByName(path.substr(0, slash));
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    }
    std::string LabelOf(const std::string& name) const {
        wag::SceneObject* o = Find(name);
        auto* label = o ? o->GetComponentInChildren<wag::UiText>() : nullptr;
        return label ? label->Text() : "<no label " + name + ">";
    }
    // Every localised label now shown, against the table in that language.
    void ExpectAllShownIn(const std::string& language) {
        const auto labels = m_engine->FindObjectsOfType<LocalizedText>();
        EXPECT_GE(labels.size(), 3u);
        for (LocalizedText* l : labels) {
            const std::string want = Localizes::GetString(l->id, language);
            EXPECT_FALSE(want.empty()) << l->id;
            EXPECT_EQ(l->GetComponent<wag::UiText>()->Text(), want) << l->Object().Name() << " " << l->id;
        }
    }
    void Tap(const std::string& name) {
        wag::SceneObject* o = Find(name);
        ASSERT_TRUE(o && o->GetComponent<wag::Button>()) << name;
        o->GetComponent<wag::Button>()->Click();
    }

    apptest::Scratch m_dir;
    std::unique_ptr<Engine> m_engine;
};

TEST_F(LanguageFlowTest, SettingsSwitchEveryShownTextAndTheChoiceOutlivesARestart) {
    Boot("de_AT");
    EXPECT_EQ(wag::Store::GetString(Const::PREF_LANGUAGE), "German");
    EXPECT_EQ(LabelOf("Start"), "Spielen");
    EXPECT_EQ(LabelOf("Setting"), "Einstellungen");
    ExpectAllShownIn("German");

    Tap("Setting");
    ASSERT_TRUE(RunUntil([&] { return Find("Language") != nullptr; }));
    Frames(60);
    auto* list = Find("Language")->GetComponent<wag::Dropdown>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->SelectedText(), "German") << "the list opens on the current language";
    EXPECT_EQ(LabelOf(SETTINGS_TITLE), "Einstellungen");

    list->Show();
    const auto items = list->Items();
    ASSERT_EQ(items.size(), SupportedLanguage::ALL.size());
    items[4]->GetComponent<wag::Button>()->Click();
    // At once, in the settings and in the home screen under it.
    EXPECT_EQ(list->SelectedText(), "French");
    EXPECT_EQ(LabelOf(SETTINGS_TITLE), "Réglages");
    EXPECT_EQ(LabelOf("Start"), "Jouer");
    ExpectAllShownIn("French");

    // The device language changed meanwhile; the player's choice stands.
    Boot("ja");
    EXPECT_EQ(LabelOf("Start"), "Jouer");
    ExpectAllShownIn("French");
}

// The same through the headless runner as a process: the store file on disk holds the choice.
TEST(LanguageProcessTest, APickedLanguageIsKeptByTheNextRun) {
    apptest::Scratch dir;
    const std::string data = " --data " + dir.Arg("data");
    const apptest::Result first =
        apptest::Headless("--language de --scenario " WAGWELL_TEST_DATA_DIR "/french.scenario" + data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(R"("kind":"ui_click","object":"Item 4: French")"), std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find(R"("kind":"log","text":"done")"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find(R"("kind":"error")"), std::string::npos) << first.output;
    const apptest::Result second = apptest::Headless("--language ko --frames 240" + data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find(R"("kind":"error")"), std::string::npos) << second.output;
    wag::Store::ResetForTests();
    ASSERT_TRUE(wag::Store::Open(dir / "data" / "store.sqlite"));
    EXPECT_EQ(wag::Store::GetString(Const::PREF_LANGUAGE), "French");
    wag::Store::ResetForTests();
}

} // namespace
