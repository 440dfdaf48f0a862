/*
 * Describes the paint components to the type registry so they can be reached by name. Every field
 * pairs a string with a member pointer, and three of the four registered type names differ from
 * their class names.
 */
#include "engine/paint/PaintTypeRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/paint/PaintableMesh.h"

namespace wag {

void RegisterPaintTypes() {
    // The numbers are written out by hand, so a change to the BrushMapping enumerators has to be
    // repeated here.
    EnumNames::Register(typeid(BrushMapping), {{"Distance", 0}, {"Projected", 1}, {"SurfaceUv", 2}});
    TypeRegistry::Register<PaintableMesh>("PaintableMesh")
        .Field("m_Width", &PaintableMesh::m_Width)
        .Field("m_Height", &PaintableMesh::m_Height)
        .Field("m_InitialColor", &PaintableMesh::m_InitialColor)
        .Field("m_CountThreshold", &PaintableMesh::m_CountThreshold);
    // Registered without the Component suffix the class carries; LineHitter and
    // PaintChannelCounter below also differ from their class names.
    TypeRegistry::Register<PaintSphereComponent>("PaintSphere")
        .Field("m_Radius", &PaintSphereComponent::m_Radius)
        .Field("m_Color", &PaintSphereComponent::m_Color)
        .Field("m_Opacity", &PaintSphereComponent::m_Opacity)
        .Field("m_Hardness", &PaintSphereComponent::m_Hardness)
        .Field("m_Mapping", &PaintSphereComponent::m_Mapping)
        .Field("m_Brush", &PaintSphereComponent::m_Brush);
    TypeRegistry::Register<LineHitterComponent>("LineHitter")
        .Field("m_PointA", &LineHitterComponent::m_PointA)
        .Field("m_PointB", &LineHitterComponent::m_PointB)
        .Field("m_Sphere", &LineHitterComponent::m_Sphere);
    TypeRegistry::Register<ChannelCounterComponent>("PaintChannelCounter")
        .Field("m_Paintable", &ChannelCounterComponent::m_Paintable);
}

} // namespace wag
