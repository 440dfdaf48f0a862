#pragma once
// Shader bodies shared by GL 3.3 core and GLES 3.0 (ShaderProgram adds the version line).
// Texture rows are stored top row first, so every shader flips v when sampling.

namespace wag::shaders {

inline constexpr int MAX_LIGHTS = 8;

inline constexpr const char* WORLD_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* WORLD_FS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2D uMask;
uniform int uUseMask;
uniform int uLit;
uniform float uSpecular;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];   // xyz position, w 0 = directional, 1 = spot
uniform vec4 uLightDir[8];   // xyz direction of travel, w range
uniform vec4 uLightColor[8]; // rgb colour times intensity
uniform vec4 uLightCone[8];  // x cos of the outer half angle, y cos of the inner one
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    if (uUseMask != 0) {
        vec4 m = texture(uMask, vUv);
        base.rgb = mix(base.rgb, m.rgb, m.a);
    }
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 diffuse = uAmbient;
    vec3 highlight = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w < 0.5) {
            l = -normalize(uLightDir[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-5);
            float r = dist / max(uLightDir[i].w, 1e-5);
            att = clamp(1.0 - r * r, 0.0, 1.0);
            att *= att;
            att *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, normalize(uLightDir[i].xyz)));
        }
        float ndl = max(dot(n, l), 0.0);
        diffuse += uLightColor[i].rgb * ndl * att;
        vec3 h = normalize(l + v);
        highlight += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 32.0) * att * step(1e-4, ndl);
    }
    fragColor = vec4(base.rgb * diffuse + highlight * uSpecular, base.a);
}
)";

// Flat textured quads: the UI (pixels through an orthographic matrix) and particle billboards.
inline constexpr const char* SPRITE_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

inline constexpr const char* SPRITE_FS = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

} // namespace wag::shaders
