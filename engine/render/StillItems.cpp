/*
 * Decides per frame which items come from the kept picture. Next takes the view and the item keys,
 * ages both against the frame before, and then reuses the picture, has it redrawn or does without.
 * It must run once per frame, since ages count calls. With nothing changing, calls one and two
 * return an empty plan, the third redraws and the fourth reuses.
 */
#include "engine/render/StillItems.h"

#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace wag {

namespace {

size_t Mix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

size_t HashFloats(size_t h, const float* f, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &f[i], sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

// One mesh in one place.
struct Placed {
    uint64_t mesh;
    glm::mat4 model;
    bool operator==(const Placed&) const = default;
};
struct PlacedHash {
    size_t operator()(const Placed& p) const {
        return HashFloats(std::hash<uint64_t>()(p.mesh), &p.model[0][0], 16);
    }
};

} // namespace

StillKey StillKey::Of(const DrawItem& item) {
    StillKey k;
    k.mesh = item.mesh ? item.mesh->Stamp() : 0;
    k.texture = item.material.texture ? item.material.texture->Stamp() : 0;
    k.mask = item.material.mask ? item.material.mask->Stamp() : 0;
    k.subMesh = item.subMesh;
    k.model = item.model;
    k.color = item.material.color.Vec();
    k.specular = item.material.specular;
    k.sortOrder = item.sortOrder;
    k.lit = item.material.lit;
    k.doubleSided = item.material.doubleSided;
    return k;
}

size_t StillItems::KeyHash::operator()(const StillKey& k) const {
    // Specular, sort order and the two flags are left out: keys that differ just there share a
    // bucket and operator== tells them apart.
    size_t h = Mix(Mix(Mix(std::hash<uint64_t>()(k.mesh), k.texture), k.mask), k.subMesh);
    h = HashFloats(h, &k.model[0][0], 16);
    return HashFloats(h, &k.color[0], 4);
}

StillItems::Plan StillItems::Next(const std::vector<float>& view, const std::vector<StillKey>& items) {
    if (view == m_view) {
        ++m_viewAge;
    } else {
        m_view = view;
        m_viewAge = 1;
    }
    // Built afresh from this frame's items, so a key that misses one frame loses its age and
    // starts again at 1.
    std::unordered_map<StillKey, Seen, KeyHash> seen;
    seen.reserve(items.size());
    for (const StillKey& k : items) {
        auto [it, fresh] = seen.try_emplace(k);
        if (fresh) {
            const auto before = m_seen.find(k);
            it->second.age = before == m_seen.end() ? 1 : before->second.age + 1;
        }
        ++it->second.count;
    }
    m_seen = std::move(seen);

    Plan plan;
    if (m_viewAge < SETTLE_FRAMES) return plan;
    std::unordered_map<Placed, int, PlacedHash> placedAge;
    for (const StillKey& k : items) {
        const int age = m_seen[k].age;
        auto [it, fresh] = placedAge.try_emplace(Placed{k.mesh, k.model}, age);
        // The youngest item decides for its mesh and place: with sub-meshes aged 5 and 1 the pair
        // counts as 1 and neither is settled.
        if (!fresh) it->second = std::min(it->second, age);
    }
    std::vector<bool> settled(items.size());
    bool anySettled = false;
    for (size_t i = 0; i < items.size(); ++i) {
        settled[i] = placedAge[Placed{items[i].mesh, items[i].model}] >= SETTLE_FRAMES;
        anySettled = anySettled || settled[i];
    }

    // The picture still holds: it was drawn in this view and all it holds is drawn this frame.
    bool holds = m_hasPicture && m_pictureView == view;
    std::vector<bool> kept(items.size(), false);
    if (holds) {
        // Each item uses up one copy of its key. If the picture holds a key twice and the frame
        // draws it once, 1 is left over: the picture shows something that is gone and can't be
        // used.
        auto left = m_picture;
        for (size_t i = 0; i < items.size(); ++i)
            if (auto it = left.find(items[i]); it != left.end() && it->second > 0) {
                --it->second;
                kept[i] = true;
            }
        holds = std::all_of(left.begin(), left.end(), [](const auto& e) { return e.second == 0; });
    }
    // Redraw when it no longer holds, or to take in what has settled since.
    bool redraw = !holds;
    for (size_t i = 0; i < items.size() && !redraw; ++i)
        redraw = settled[i] && !kept[i];
    if (!redraw) {
        plan.usePicture = true;
        plan.kept = std::move(kept);
        return plan;
    }
    Forget();
    if (!anySettled) return plan;
    // Counts duplicates, so that the next frame can match them one for one.
    for (size_t i = 0; i < items.size(); ++i)
        if (settled[i]) ++m_picture[items[i]];
    m_pictureView = view;
    m_hasPicture = true;
    plan.usePicture = plan.redraw = true;
    plan.kept = std::move(settled);
    return plan;
}

} // namespace wag
