#pragma once
// A hanging rope drawn as a tube: a verlet rope from m_Anchor (or this object) to m_End, stepped on
// game time each frame. The anchor follows its object; the end follows m_End while m_PinEnd is set.
// The rest length is the length cursor game code grows or shrinks.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/geom/Rope.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

#include <memory>
#include <optional>

namespace wag {

class MeshAsset;

class RopeRenderer : public Component, public WorldDrawable {
public:
    Ref<SceneObject> m_Anchor; // none: this object
    Ref<SceneObject> m_End;    // none: hangs straight down by the rest length
    float m_RestLength = 0;    // <= 0: the distance between the two ends
    int m_Segments = 16;
    bool m_PinEnd = false;
    float m_Radius = 0.02f;
    int m_Sides = 8;
    AssetRef<Material> m_Material;

    // Null before the rope is made (it is made when the component is created).
    Rope* GetRope() { return m_rope ? &*m_rope : nullptr; }
    float RestLength() const { return m_rope ? m_rope->RestLength() : m_RestLength; }
    void SetLengthCursor(float length);
    // The tube of the last frame, in world space.
    const MeshData* TubeMesh() const;

    SceneObject& DrawableObject() const override { return Object(); }
    void CollectDraws(std::vector<DrawItem>& out) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    glm::vec3 AnchorPosition() const;
    void Rebuild();

    std::optional<Rope> m_rope;
    std::shared_ptr<MeshAsset> m_tube;
    std::optional<Material> m_material;
};

} // namespace wag
