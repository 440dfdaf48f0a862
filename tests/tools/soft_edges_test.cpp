// The pictures that give the callus and the trimmer's coat patch their soft edges: clear all round
// the edge, so no straight side shows, and solid where the player works.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string Res(const std::string& rel) {
    return std::string(WAGWELL_RESOURCES_DIR) + "/" + rel;
}

nlohmann::json Material(const std::string& name) {
    std::ifstream in(Res("Materials/" + name + ".json"));
    return nlohmann::json::parse(in);
}

int Alpha(const wag::Image& image, int x, int y) {
    return image.At(x, y).a;
}

// The largest alpha along the picture's border.
int EdgeAlpha(const wag::Image& image) {
    int most = 0;
    for (int i = 0; i < image.width; ++i)
        most = std::max({most, Alpha(image, i, 0), Alpha(image, i, image.height - 1)});
    for (int j = 0; j < image.height; ++j)
        most = std::max({most, Alpha(image, 0, j), Alpha(image, image.width - 1, j)});
    return most;
}

TEST(SoftEdges, TheCallusAndTheCoatPatchFadeOutBeforeTheirSides) {
    for (const char* name : {"SkinCallus", "FurPatch"}) {
        SCOPED_TRACE(name);
        const nlohmann::json m = Material(name);
        EXPECT_TRUE(m.value("transparent", false)) << "its picture's alpha is drawn";
        const wag::Image image = wag::LoadImage(Res(m.value("texture", "") + ".png"));
        ASSERT_FALSE(image.Empty());
        EXPECT_LT(EdgeAlpha(image), 8) << "no straight side shows";
        EXPECT_GT(Alpha(image, image.width / 2, image.height / 2), 240) << "solid in the middle";
    }
}

// The trimmed heart takes the patch's alpha: the patch is solid under every texel of the heart.
TEST(SoftEdges, TheCoatPatchIsSolidUnderTheWholeHeart) {
    const wag::Image patch = wag::LoadImage(Res(Material("FurPatch").value("texture", "") + ".png"));
    const wag::Image heart = wag::LoadImage(Res("Sprites/Fur/Heart.png"));
    ASSERT_FALSE(patch.Empty());
    ASSERT_FALSE(heart.Empty());
    int under = 0;
    int thin = 0;
    for (int y = 0; y < heart.height; ++y)
        for (int x = 0; x < heart.width; ++x) {
            if (Alpha(heart, x, y) < 128) continue;
            ++under;
            if (Alpha(patch, x * patch.width / heart.width, y * patch.height / heart.height) < 250) ++thin;
        }
    EXPECT_GT(under, 0);
    EXPECT_EQ(thin, 0) << "of " << under << " heart texels";
}

} // namespace
