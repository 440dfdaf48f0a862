#pragma once
// A light: directional (shines along its object's forward from everywhere) or a spot (a cone from
// its position along its forward, fading out by m_Range).
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace wag {

enum class LightType { Directional, Spot };

class Light : public Component {
public:
    LightType m_Type = LightType::Directional;
    Color m_Color = Color::White();
    float m_Intensity = 1;
    float m_Range = 10;
    float m_SpotAngle = 30; // full cone angle, degrees

    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    LightParams Params() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wag
