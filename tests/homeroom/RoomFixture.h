#pragma once
// The shipped room, decorations and frames, instantiated in a headless engine, and what their mesh
// renderers draw measured in the root's space.
#include "apps/common/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

#include <functional>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace roomtest {

struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    void Add(glm::vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Contains(glm::vec3 p) const {
        return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
    }
};

// Decoration d and d + 6 share place d; wall places are listed width, height, depth.
struct PlaceSize {
    glm::vec3 size;
    bool wall;
};
inline PlaceSize DecorPlaceSize(int id) {
    static const PlaceSize sizes[] = {{{0.7f, 1.7f, 0.7f}, false},  {{0.7f, 1.4f, 0.7f}, false},
                                      {{2.0f, 0.03f, 1.4f}, false}, {{1.2f, 0.5f, 0.9f}, false},
                                      {{0.6f, 0.3f, 0.6f}, false},  {{0.7f, 0.7f, 0.15f}, true}};
    return sizes[(id - 1) % 6];
}
inline constexpr glm::vec3 FRAME_SIZE{0.9f, 0.75f, 0.06f};

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        wag::Templates::ClearCache();
        wag::RegisterAllTypes();
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
    }
    void TearDown() override {
        engine.reset();
        wag::Templates::ClearCache();
        wag::Resources::SetRoot(m_root);
    }

    // Loads and instantiates a template at the origin; fails the test on any logged error.
    wag::SceneObject* Make(const std::string& path) {
        wag::LogCapture log;
        auto tmpl = wag::Templates::Load(path);
        if (!tmpl) {
            ADD_FAILURE() << path << " did not load";
            return nullptr;
        }
        wag::SceneObject* root = wag::Templates::Instantiate(*tmpl);
        EXPECT_TRUE(root) << path;
        EXPECT_FALSE(log.HasError()) << path << ": "
                                     << (log.Entries().empty() ? "" : log.Entries().front().text);
        return root;
    }

    // Every drawn vertex under `root`, in the root's space, with the renderer that draws it.
    static void ForEachVertex(wag::SceneObject& root,
                              const std::function<void(const wag::MeshRenderer&, glm::vec3)>& each) {
        const glm::mat4 toRoot = root.GetTransform().WorldToLocal();
        for (wag::MeshRenderer* r : root.GetComponentsInChildren<wag::MeshRenderer>(true)) {
            const wag::MeshData* mesh = r->Mesh();
            if (!mesh) continue;
            const glm::mat4 m = toRoot * r->Object().GetTransform().LocalToWorld();
            for (const glm::vec3& p : mesh->positions)
                each(*r, glm::vec3(m * glm::vec4(p, 1)));
        }
    }
    static Box Bounds(wag::SceneObject& root) {
        Box b;
        ForEachVertex(root, [&](const wag::MeshRenderer&, glm::vec3 p) { b.Add(p); });
        return b;
    }

    std::unique_ptr<wag::Engine> engine;

private:
    std::filesystem::path m_root;
};

} // namespace roomtest
