/*
 * Draws a small mark in a corner of the window and reads it back to fix the row order, sends that
 * picture through a PNG file to show no pixel changes, and checks that a failed load or save is
 * logged.
 */
#include "GlFixture.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace wag::test {
namespace {

class ScreenshotTest : public GlTest {};

TEST_F(ScreenshotTest, ReadPixelsIsTopRowFirstAndSurvivesAPngRoundTrip) {
    R().Clear(Color::Black());
    UiQuad mark = UiQuad::FromRect({0, 0, 10, 5}); // top-left corner of the screen
    mark.color = Color(1, 0.5f, 0);
    R().DrawUi({SIZE, SIZE}, {mark});
    const Image shot = R().ReadPixels();
    ASSERT_EQ(shot.width, SIZE);
    ASSERT_EQ(shot.height, SIZE);
    // Half green is 0.5 * 255 = 127.5, which rounds to 128.
    EXPECT_EQ(glm::ivec3(shot.At(1, 1)), glm::ivec3(255, 128, 0));
    EXPECT_EQ(glm::ivec3(shot.At(1, SIZE - 2)), glm::ivec3(0));

    const std::string path = (std::filesystem::temp_directory_path() / "wagwell_render_shot.png").string();
    ASSERT_TRUE(SavePng(shot, path));
    const Image back = LoadImage(path);
    // Removed before the comparisons, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, shot.width);
    EXPECT_EQ(back.height, shot.height);
    EXPECT_TRUE(back.pixels == shot.pixels);
}

TEST(ImageFiles, MissingOrEmptyImagesLogErrors) {
    LogCapture log;
    EXPECT_TRUE(LoadImage("/nonexistent/dog.png").Empty());
    EXPECT_TRUE(log.HasError("/nonexistent/dog.png"));
    EXPECT_FALSE(SavePng(Image{}, "/tmp/never.png"));
    EXPECT_EQ(log.ErrorCount(), 2u);
}

} // namespace
} // namespace wag::test
