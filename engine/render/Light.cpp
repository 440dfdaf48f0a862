/*
 * Lists the light in the engine's RenderRegistry while it is enabled, and gathers its fields and
 * its object's transform into a LightParams. Position, range and angle are filled in for
 * directional lights too.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace wag {

LightParams Light::Params() const {
    LightParams p;
    p.kind = m_Type == LightType::Spot ? LightKind::Spot : LightKind::Directional;
    p.color = m_Color;
    p.intensity = m_Intensity;
    p.position = GetTransform().Position();
    p.direction = GetTransform().Forward();
    p.range = m_Range;
    p.spotAngle = m_SpotAngle;
    return p;
}

void Light::OnEnable() {
    RenderRegistry::Add(GetEngine().Service<RenderRegistry>().lights, this);
}
void Light::OnDisable() {
    RenderRegistry::Remove(GetEngine().Service<RenderRegistry>().lights, this);
}

} // namespace wag
