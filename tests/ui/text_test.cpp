/*
 * Checks that text links are found under a screen point and that a label lays its text out again
 * only after a change. Link rects are in pixels from the label's top-left corner, so the tests add
 * that corner before calling LinkAt.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/ui/UiText.h"

namespace wag::test {
namespace {

class UiTextTest : public UiTest {
protected:
    // Skipping here keeps the test body from running at all without a font.
    void SetUp() override {
        if (Fonts::Path().empty()) GTEST_SKIP() << "font missing: run scripts/setup.sh";
    }
    UiText* MakeLabel(const std::string& text) {
        SceneObject* canvas = MakeCanvas();
        // 400 x 100 units with its top-left corner at (100, 200) px.
        SceneObject* o = MakeElement(canvas, "Label", {0, 1}, {0, 1}, {0, 1}, {100, -200}, {400, 100});
        auto* t = o->AddComponent<UiText>();
        t->m_Text = text;
        t->m_FontSize = 32;
        return t;
    }
};

TEST_F(UiTextTest, LinkAtFindsTheTappedLink) {
    UiText* t = MakeLabel(R"(Read <link="terms">the terms</link> and <link="privacy">privacy</link>.)");
    const TextLayout& layout = t->Layout();
    ASSERT_EQ(layout.links.size(), 2u);
    for (const TextLink& link : layout.links) {
        ASSERT_FALSE(link.rects.empty());
        const glm::vec4 r = link.rects[0];
        // Image pixels map one to one onto the label at scale 1.
        EXPECT_EQ(t->LinkAt(glm::vec2(100, 200) + Centre(r)), link.id);
    }
    EXPECT_EQ(t->LinkAt({102, 210}), "") << "\"Read\" is plain text";
    EXPECT_EQ(t->LinkAt({50, 50}), "");

    // Doubling the screen doubles the label's pixels; the link is still found under the finger.
    screen().sizePx = {1280, 2272};
    // Rects are fetched again because the new scale of 2 changes them; the label's corner moves
    // from (100, 200) to (200, 400).
    const glm::vec4 r = t->Layout().links[0].rects[0];
    EXPECT_EQ(t->LinkAt(glm::vec2(200, 400) + Centre(r)), "terms");
}

TEST_F(UiTextTest, LaysOutAgainOnlyWhenSomethingChanged) {
    UiText* t = MakeLabel("Treat the puppy");
    t->Layout();
    t->Layout();
    EXPECT_EQ(t->LayoutCount(), 1);
    t->SetText("Treat the puppy");
    t->Layout();
    EXPECT_EQ(t->LayoutCount(), 1);
    t->SetText("子犬を治療しよう");
    t->Layout();
    EXPECT_EQ(t->LayoutCount(), 2);
    // The field is written directly, with no setter to flag the change, so Layout has to notice
    // the new width itself.
    t->GetComponent<RectTransform>()->m_SizeDelta.x = 300;
    t->Layout();
    EXPECT_EQ(t->LayoutCount(), 3);
    // The text is now eight characters at size 32, so 128 is a loose lower bound of four character
    // widths.
    EXPECT_GT(t->PreferredSize().x, 32 * 4);
}

} // namespace
} // namespace wag::test
