// Pictures and meshes that change after their first draw (paint masks, ropes, cut meshes): the next
// draw shows the change.
#include "GlFixture.h"

#include "engine/render/GpuMesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace wag::test {
namespace {

// Both helpers clear to black, draw once and read only the centre pixel, so an edit counts as
// shown only when it changes the colour there.
class ChangingDataTest : public GlTest {
protected:
    glm::ivec3 DrawPicture(const Sprite& sprite) {
        R().Clear(Color::Black());
        UiQuad whole = UiQuad::FromRect({0, 0, SIZE, SIZE});
        // The texture is asked of the sprite again on every draw, which is where an edit made
        // since the last draw has to reach the GPU.
        whole.texture = sprite.GpuTexture();
        R().DrawUi({SIZE, SIZE}, {whole});
        return glm::ivec3(R().ReadPixels().At(SIZE / 2, SIZE / 2));
    }
    glm::ivec3 DrawMesh(const MeshAsset& mesh) {
        CameraParams cam; // at the origin looking along +Z
        cam.clearColor = Color::Black();
        MaterialParams white{Color::White(), nullptr, nullptr, false, false};
        R().DrawWorld(cam, {}, {{mesh.Gpu(), 0, white, glm::translate(glm::mat4(1), glm::vec3(0, 0, 1))}});
        return glm::ivec3(R().ReadPixels().At(SIZE / 2, SIZE / 2));
    }
};

TEST_F(ChangingDataTest, AnEditedPictureShowsOnTheNextDraw) {
    Sprite sprite(Image(1, 1, {255, 0, 0, 255}));
    struct Step {
        const char* name;
        std::function<void(Sprite&)> edit;
        glm::ivec3 shown;
    };
    const uint8_t green[4] = {0, 255, 0, 255};
    // The steps run in order on one sprite, each starting from the state the last one left.
    // SetPixels gets a bare pointer with no size, so the data must match the current picture: 4
    // bytes while it is 1x1, 16 bytes after SetImage has made it 2x2.
    const Step steps[] = {
        {"first draw", [](Sprite&) {}, {255, 0, 0}},
        {"drawn again unchanged", [](Sprite&) {}, {255, 0, 0}},
        {"pixels replaced", [&](Sprite& s) { s.SetPixels(green); }, {0, 255, 0}},
        {"replaced by a picture of another size",
         [](Sprite& s) {
             s.SetImage(Image(2, 2, {0, 0, 255, 255}));
         },
         {0, 0, 255}},
        {"pixels replaced at the new size",
         [](Sprite& s) {
             s.SetPixels(Image(2, 2, {255, 255, 255, 255}).pixels.data());
         },
         {255, 255, 255}},
    };
    for (const Step& step : steps) {
        step.edit(sprite);
        EXPECT_EQ(DrawPicture(sprite), step.shown) << step.name;
    }
}

TEST_F(ChangingDataTest, AnEditedMeshShowsOnTheNextDraw) {
    MeshAsset mesh(MakeSpriteQuad({10, 10})); // fills the view
    EXPECT_EQ(DrawMesh(mesh), glm::ivec3(255));
    // Nothing was edited in between, so this draw must repeat the first.
    EXPECT_EQ(DrawMesh(mesh), glm::ivec3(255));
    // The quad now misses the centre, so the black background shows there; a GPU copy left over
    // from the first shape would still read 255.
    mesh.SetData(MakeSpriteQuad({10, 10}, {-1, 0.5f})); // moved off the middle
    EXPECT_EQ(DrawMesh(mesh), glm::ivec3(0));
    mesh.SetData(MakeSpriteQuad({10, 10}));
    EXPECT_EQ(DrawMesh(mesh), glm::ivec3(255));
}

} // namespace
} // namespace wag::test
