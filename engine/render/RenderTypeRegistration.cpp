/*
 * Ties the render components and DragMover to the strings that name them and their fields. Loaders
 * and enum names are registered first, then each component with its fields as pairs of a string
 * and a member pointer. The strings are separate from the C++ names, so renaming a member does not
 * rename its entry, and a new member has no entry until one is added here.
 */
#include "engine/render/RenderTypeRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/DragMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace wag {

void RegisterRenderTypes() {
    RegisterSpriteLoader();
    RegisterMaterialLoader();
    // Both spellings map to 0, so either selects the same mode. The numbers are written by hand
    // and have to follow the enum if its order changes.
    EnumNames::Register(typeid(CameraClear), {{"Colour", 0}, {"Color", 0}, {"DepthOnly", 1}, {"Nothing", 2}});
    EnumNames::Register(typeid(LightType), {{"Directional", 0}, {"Spot", 1}});

    TypeRegistry::Register<Camera>("Camera")
        .Field("m_FieldOfView", &Camera::m_FieldOfView)
        .Field("m_Near", &Camera::m_Near)
        .Field("m_Far", &Camera::m_Far)
        .Field("m_ClearColor", &Camera::m_ClearColor)
        .Field("m_ClearMode", &Camera::m_ClearMode)
        .Field("m_Depth", &Camera::m_Depth)
        .Field("m_CullingMask", &Camera::m_CullingMask)
        .Field("m_Viewport", &Camera::m_Viewport);
    TypeRegistry::Register<Light>("Light")
        .Field("m_Type", &Light::m_Type)
        .Field("m_Color", &Light::m_Color)
        .Field("m_Intensity", &Light::m_Intensity)
        .Field("m_Range", &Light::m_Range)
        .Field("m_SpotAngle", &Light::m_SpotAngle);
    // m_Mesh is the name or path to load, not the private m_mesh that holds the loaded asset. The
    // mask and the material instances are run-time state and have no entry.
    TypeRegistry::Register<MeshRenderer>("MeshRenderer")
        .Field("m_Mesh", &MeshRenderer::m_Mesh)
        .Field("m_Size", &MeshRenderer::m_Size)
        .Field("m_Radius", &MeshRenderer::m_Radius)
        .Field("m_Height", &MeshRenderer::m_Height)
        .Field("m_TubeRadius", &MeshRenderer::m_TubeRadius)
        .Field("m_Segments", &MeshRenderer::m_Segments)
        .Field("m_Materials", &MeshRenderer::m_Materials)
        .Field("m_SortOrder", &MeshRenderer::m_SortOrder);
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("m_Sprite", &SpriteRenderer::m_Sprite)
        .Field("m_Color", &SpriteRenderer::m_Color)
        .Field("m_SortOrder", &SpriteRenderer::m_SortOrder);
    // m_Segments and m_Radius also appear under MeshRenderer; each entry points at its own class's
    // member.
    TypeRegistry::Register<RopeRenderer>("RopeRenderer")
        .Field("m_Anchor", &RopeRenderer::m_Anchor)
        .Field("m_End", &RopeRenderer::m_End)
        .Field("m_RestLength", &RopeRenderer::m_RestLength)
        .Field("m_Segments", &RopeRenderer::m_Segments)
        .Field("m_PinEnd", &RopeRenderer::m_PinEnd)
        .Field("m_Radius", &RopeRenderer::m_Radius)
        .Field("m_Sides", &RopeRenderer::m_Sides)
        .Field("m_Material", &RopeRenderer::m_Material);
    // Registered by name alone, with no fields.
    TypeRegistry::Register<DragMover>("DragMover");
}

} // namespace wag
