// A tap on a link of a rich-text label opens its page; only plain http and https links open, any
// other kind is refused with an error line and opens nothing.
#include "tests/ui/UiFixture.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiText.h"
#include "game/ui/TextUrl.h"

namespace wag::test {
namespace {

struct LinkCase {
    const char* name;
    const char* target;
    bool opens;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLink : public UiTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        Platform::SetUrlLaunchEnabled(false);
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "url_opened") opened.push_back(f["url"]);
        });
        previous = Log::SetSink([this](const LogEntry& entry) {
            if (entry.level == LogLevel::Error) errors.push_back(entry.text);
        });
    }
    void TearDown() override {
        Events::RemoveListener(listener);
        Log::SetSink(previous);
        Platform::SetUrlLaunchEnabled(true);
    }
    // A label filling the screen's upper half: a line of plain words, then the link.
    UiText* MakeLabel(const std::string& target) {
        SceneObject* o = MakeElement(MakeCanvas(), "Urls", {0, .5f}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        auto* label = o->AddComponent<UiText>();
        label->m_RichText = true;
        label->m_RaycastTarget = true;
        label->m_FontSize = 40;
        label->SetText("Read this first\n<link=\"" + target + "\">the partner's page</link>");
        o->AddComponent<TextUrl>();
        return label;
    }
    // A screen point on the link, found the way the label itself hit-tests.
    std::optional<glm::vec2> OnLink(UiText& label) {
        Frames(1);
        for (float y = 0; y < 568; y += 4)
            for (float x = 0; x < 640; x += 4)
                if (!label.LinkAt({x, y}).empty()) return glm::vec2{x, y};
        return std::nullopt;
    }

    std::vector<std::string> opened, errors;
    int listener = 0;
    Log::Sink previous;
};

TEST_P(TextLink, OpensOnlyPlainWebLinks) {
    UiText* label = MakeLabel(GetParam().target);
    const auto at = OnLink(*label);
    ASSERT_TRUE(at.has_value()) << "the link shows nowhere";
    Tap(*at);
    if (GetParam().opens) {
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().target});
        EXPECT_EQ(errors, std::vector<std::string>{});
    } else {
        EXPECT_EQ(opened, std::vector<std::string>{});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("refusing to open"), std::string::npos) << errors[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextLink,
    ::testing::Values(LinkCase{"Https", "https://bluefin-ads.example.com/privacy", true},
                      LinkCase{"Http", "http://northwind.example.net/legal/privacy", true},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"LocalFile", "file:///etc/passwd", false},
                      LinkCase{"Mail", "mailto:someone@example.com", false},
                      LinkCase{"AppIntent", "intent://scan/#Intent;scheme=zxing;end", false},
                      LinkCase{"NoScheme", "www.example.com/privacy", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextLink, ATapBesideTheLinkOpensNothing) {
    UiText* label = MakeLabel("https://bluefin-ads.example.com/privacy");
    ASSERT_TRUE(OnLink(*label).has_value());
    Tap({320, 30}); // on the first line, plain words
    EXPECT_EQ(opened, std::vector<std::string>{});
    EXPECT_EQ(errors, std::vector<std::string>{});
}

} // namespace
} // namespace wag::test
