// The four components that translate labels and pictures, and the refresh after a language change.
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/LocalizedImage.h"
#include "game/ui/LocalizedTMproDirect.h"
#include "game/ui/LocalizedTMproText.h"
#include "game/ui/LocalizedText.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace {

using loctest::Row;
using wag::UiText;

// Drives four localising components in a headless engine against a small fixture table and reads
// back the label text or picture they leave. SetUp writes the table and picks German before any
// component exists, because a component translates as it is enabled. The tests then change the
// language and check what brings the new text up: enabling again, a component's own refresh call,
// or RefreshAll over the loaded scenes. The engine belongs to the fixture, so objects are new in
// each test, while the table and the chosen language are static state that the base class resets.
class ComponentsTest : public loctest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // SCORE uses its placeholder twice, to check that both are filled. Its other languages
        // hold single letters because the tests read it in English and German.
        WriteTable(R"([)" + Row("TITLE") + "," + Row("PLAY") + R"(,
            {"id": "DAY", "english": "Day {0}", "japanese": "{0}日目", "russian": "День {0}", "chinese": "第{0}天",
             "french": "Jour {0}", "german": "Tag {0}", "spanish": "Día {0}", "korean": "{0}일차"},
            {"id": "SCORE", "english": "{0} of {0} stars", "japanese": "a", "russian": "b", "chinese": "c",
             "french": "d", "german": "{0} von {0} Sternen", "spanish": "e", "korean": "f"}
        ])");
        Localizes::SetLanguage(SupportedLanguage::German);
    }
    UiText* Label(const std::string& name, const std::string& text = "") {
        auto* label = engine.CreateObject(name)->AddComponent<UiText>();
        label->SetText(text);
        return label;
    }
    // Goes through the object's active state, so the component is enabled again while its own
    // enabled flag stays as it was.
    void Toggle(wag::Component& c) {
        c.Object().SetActive(false);
        c.Object().SetActive(true);
    }

    wag::Engine engine{{.deterministic = true, .headless = true}};
};

TEST_F(ComponentsTest, LocalizedTextSetsItsLabelEachTimeItIsEnabled) {
    UiText* own = Label("Own", "as typed");
    // The id is set in the callback because the label must already be translated when AddComponent
    // returns; set afterwards, it would come too late for that first translation.
    auto* text = own->Object().AddComponent<LocalizedText>([](LocalizedText& t) { t.id = "TITLE"; });
    EXPECT_EQ(own->Text(), "TITLE German") << "finds the label on its own object";

    // A reference to another label wins over the one on its object.
    UiText* other = Label("Other");
    UiText* bystander = Label("Bystander", "untouched");
    bystander->Object().AddComponent<LocalizedText>([other](LocalizedText& t) {
        t.id = "PLAY";
        t.m_Text = other;
    });
    EXPECT_EQ(other->Text(), "PLAY German");
    EXPECT_EQ(bystander->Text(), "untouched");

    // SetLanguage changes the stored choice but no label, so the German text stays until the
    // object is toggled.
    Localizes::SetLanguage(SupportedLanguage::Japanese);
    EXPECT_EQ(own->Text(), "TITLE German") << "a shown label changes only when refreshed or re-enabled";
    Toggle(*text);
    EXPECT_EQ(own->Text(), "TITLE Japanese");
    // The component's own flag must work like the object's. The language changes while it is off,
    // so Spanish can come only from enabling it.
    text->SetEnabled(false);
    Localizes::SetLanguage(SupportedLanguage::Spanish);
    text->SetEnabled(true);
    EXPECT_EQ(own->Text(), "TITLE Spanish");
}

TEST_F(ComponentsTest, LocalizedTMproTextFillsThePlaceholderWhenItHasAParam) {
    struct Case {
        const char* id;
        bool hasParam;
        int param;
        const char* shown;
    };
    // With hasParam false the 7 is ignored and "{0}" stays visible. SCORE with 3 gives "3 von 3
    // Sternen", and TITLE has no placeholder, so its param changes nothing.
    const Case cases[] = {
        {"DAY", true, 7, "Tag 7"},          {"DAY", false, 7, "Tag {0}"},
        {"DAY", true, -12, "Tag -12"},      {"SCORE", true, 3, "3 von 3 Sternen"},
        {"TITLE", true, 7, "TITLE German"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        UiText* label = Label("L");
        auto* text = label->Object().AddComponent<LocalizedTMproText>([&c](LocalizedTMproText& t) {
            t.id = c.id;
            t.hasParam = c.hasParam;
            t.param = c.param;
        });
        EXPECT_EQ(label->Text(), c.shown);
        // The detour through English shows that Refresh does its work. Coming back must start from
        // the table's text again: a shown "Day 7" has no "{0}" left to fill.
        Localizes::SetLanguage(SupportedLanguage::English);
        text->Refresh();
        EXPECT_NE(label->Text(), c.shown) << "Refresh translates again";
        Localizes::SetLanguage(SupportedLanguage::German);
        text->Refresh();
        EXPECT_EQ(label->Text(), c.shown);
    }
}

// The label's typed text is the key. After the first translation it reads "Tag 7", so a component
// that took its key from the label again would look up "Tag 7" and find no row.
TEST_F(ComponentsTest, LocalizedTMproDirectKeepsTheKeyItTookFromItsLabelFirst) {
    UiText* label = Label("Direct", "DAY");
    auto* direct = label->Object().AddComponent<LocalizedTMproDirect>([](LocalizedTMproDirect& d) {
        d.hasParam = true;
        d.param = 7;
    });
    EXPECT_EQ(direct->localizeKey, "DAY");
    EXPECT_EQ(label->Text(), "Tag 7");
    Toggle(*direct);
    EXPECT_EQ(direct->localizeKey, "DAY") << "not the translation it shows now";
    EXPECT_EQ(label->Text(), "Tag 7");
    Localizes::SetLanguage(SupportedLanguage::Russian);
    direct->SetEnabled(false);
    direct->SetEnabled(true);
    EXPECT_EQ(label->Text(), "День 7");
    // A direct call, with no enabling around it, must also work from the kept key and give the
    // same text again.
    direct->UpdateText();
    EXPECT_EQ(label->Text(), "День 7");

    // A label left empty in the scene keeps a key given to the component itself.
    UiText* empty = Label("Empty");
    empty->Object().AddComponent<LocalizedTMproDirect>(
        [](LocalizedTMproDirect& d) { d.localizeKey = "PLAY"; });
    EXPECT_EQ(empty->Text(), "PLAY Russian");
}

TEST_F(ComponentsTest, LocalizedImageShowsTheEnglishPictureOnlyInEnglish) {
    // The loader is one function shared by the whole process. Restoring it in a destructor also
    // covers the early return of a failed ASSERT, which would otherwise leave later tests with the
    // fake loader.
    struct LoaderGuard {
        wag::AssetRef<wag::Sprite>::LoaderFn previous = wag::AssetRef<wag::Sprite>::Loader();
        ~LoaderGuard() { wag::AssetRef<wag::Sprite>::Loader() = previous; }
    } guard;
    // Each picture's size says which one it is.
    wag::AssetRef<wag::Sprite>::Loader() = [](const std::string& path) {
        const int width = path == "Sprites/PlayEn" ? 240 : 180;
        return std::make_shared<wag::Sprite>(wag::Image(width, 60), path);
    };
    struct Case {
        const char* language;
        const char* sprite;
        float width;
    };
    // English comes back after other languages, and another language after that, so the component
    // has to remember the local picture it replaced as well as show the English one.
    const Case cases[] = {
        {"English", "Sprites/PlayEn", 240},     {"German", "Sprites/PlayLocal", 180},
        {"Japanese", "Sprites/PlayLocal", 180}, {"English", "Sprites/PlayEn", 240},
        {"Korean", "Sprites/PlayLocal", 180},
    };
    wag::SceneObject* o = engine.CreateObject("Badge");
    auto* rect = o->AddComponent<wag::RectTransform>();
    // Matches neither picture's size, so the size check passes only if the component resized the
    // rectangle.
    rect->m_SizeDelta = {10, 10};
    auto* image = o->AddComponent<wag::UiImage>();
    image->SetSprite(wag::AssetRef<wag::Sprite>("Sprites/PlayLocal"));
    // Hidden before the component is added, so that its first enabling happens in the loop, after
    // the case's language is set.
    o->SetActive(false);
    auto* localized = o->AddComponent<LocalizedImage>(
        [](LocalizedImage& l) { l.m_EnglishSprite = wag::AssetRef<wag::Sprite>("Sprites/PlayEn"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Localizes::SetLanguage(c.language);
        o->SetActive(true);
        ASSERT_TRUE(image->CurrentSprite());
        EXPECT_EQ(image->CurrentSprite()->Path(), c.sprite);
        EXPECT_EQ(rect->m_SizeDelta, glm::vec2(c.width, 60)) << "sized to its picture";
        o->SetActive(false);
    }
    // The test never sets m_Image, so the component must have found the image on its own object.
    EXPECT_EQ(localized->m_Image, image);
}

TEST_F(ComponentsTest, RefreshAllTranslatesEveryShownLabelOfEveryKind) {
    UiText* plain = Label("Plain");
    plain->Object().AddComponent<LocalizedText>([](LocalizedText& t) { t.id = "TITLE"; });
    UiText* rich = Label("Rich");
    rich->Object().AddComponent<LocalizedTMproText>([](LocalizedTMproText& t) {
        t.id = "DAY";
        t.hasParam = true;
        t.param = 3;
    });
    UiText* direct = Label("Direct", "PLAY");
    direct->Object().AddComponent<LocalizedTMproDirect>();
    // A second scene, as a layered screen over the main one.
    wag::Scene& layer = engine.CreateScene("Layer");
    // Lives outside the main scene, so a refresh that walked just that scene would leave this
    // label in German.
    auto* over = engine.CreateObjectIn(layer, "Over")->AddComponent<UiText>();
    over->Object().AddComponent<LocalizedText>([](LocalizedText& t) { t.id = "PLAY"; });
    UiText* hidden = Label("Hidden");
    hidden->Object().AddComponent<LocalizedText>([](LocalizedText& t) { t.id = "PLAY"; });
    // Enabled once and then hidden, so it holds German text that RefreshAll must leave alone.
    hidden->Object().SetActive(false);

    Localizes::SetLanguage(SupportedLanguage::French);
    Localizes::RefreshAll();
    EXPECT_EQ(plain->Text(), "TITLE French");
    EXPECT_EQ(rich->Text(), "Jour 3");
    EXPECT_EQ(direct->Text(), "PLAY French");
    EXPECT_EQ(over->Text(), "PLAY French");
    EXPECT_EQ(hidden->Text(), "PLAY German") << "a hidden label catches up when it is shown";
    hidden->Object().SetActive(true);
    EXPECT_EQ(hidden->Text(), "PLAY French");
}

} // namespace
