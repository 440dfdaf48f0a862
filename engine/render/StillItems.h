#pragma once
// Which opaque world items have stood still long enough to be drawn once into a kept picture and
// copied into each frame after, instead of being shaded again every frame (the home's room, a
// level's table). An item stands still while everything its pixels depend on stays the same (its
// mesh and textures, material and placement), and so does the view: camera, lights, target.
// Plain bookkeeping, no GL: the renderer keeps the picture (see KeptPicture.h).
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wag {

// Everything a drawn opaque item's pixels depend on, with contents by stamp (ContentStamp.h).
struct StillKey {
    uint64_t mesh = 0;
    uint64_t texture = 0, mask = 0; // 0: none
    size_t subMesh = 0;
    glm::mat4 model{1};
    glm::vec4 color{0};
    float specular = 0;
    int sortOrder = 0;
    bool lit = false, doubleSided = false;

    static StillKey Of(const DrawItem& item);
    bool operator==(const StillKey&) const = default;
};

class StillItems {
public:
    // Frames an item and the view must stay the same before they go into the kept picture: what
    // moves every frame never does, and a one-off change is taken in soon after.
    static constexpr int SETTLE_FRAMES = 3;

    struct Plan {
        bool usePicture = false; // this frame starts from the kept picture
        bool redraw = false;     // draw the kept picture anew first (only with usePicture)
        std::vector<bool> kept;  // per item: in the picture (drawn into it when redrawing)
    };
    // `view` holds every number the view is made of; `items` are the opaque items in the order
    // they are drawn. Items of one mesh in one place stand still together: the sub-meshes of a
    // mesh can share a plane, and then the order they are drawn in decides what shows.
    Plan Next(const std::vector<float>& view, const std::vector<StillKey>& items);
    // The picture is gone (resized, or the driver refused it): the next frame that can use one
    // draws it anew.
    void Forget() { m_picture.clear(), m_hasPicture = false; }

private:
    struct KeyHash {
        size_t operator()(const StillKey& k) const;
    };
    struct Seen {
        int age = 0; // frames in a row this key was drawn
        int count = 0;
    };
    std::unordered_map<StillKey, Seen, KeyHash> m_seen;
    std::vector<float> m_view;
    int m_viewAge = 0;
    // What the kept picture holds, and the view it was drawn in.
    std::unordered_map<StillKey, int, KeyHash> m_picture;
    std::vector<float> m_pictureView;
    bool m_hasPicture = false;
};

} // namespace wag
