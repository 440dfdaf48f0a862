#pragma once
// Shader bodies shared by GL 3.3 core and GLES 3.0 (ShaderProgram adds the version line).
// Texture rows are stored top row first, so every shader flips v when sampling.

namespace wag::shaders {

// World items. Each program is built with the #defines of its WorldVariant (see WorldShading.h):
// TEXTURE and MASK sample those; LIT lights the surface with DIR_LIGHTS directional and
// SPOT_LIGHTS spot lights (fixed counts, so the loops unroll); FLAT takes the surface's normal and
// diffuse light from uniforms; SPECULAR adds the highlight. Unlit items just show their colour.
inline constexpr const char* WORLD_VS = R"(
#if defined(LIT) && (defined(SPECULAR) || SPOT_LIGHTS > 0)
#define NEEDS_WORLD 1
#endif
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
#if defined(LIT) && !defined(FLAT)
uniform mat3 uNormalMat;
out vec3 vNormal;
#endif
#ifdef NEEDS_WORLD
out vec3 vWorld;
#endif
#if defined(TEXTURE) || defined(MASK)
out vec2 vUv;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#if defined(LIT) && !defined(FLAT)
    vNormal = uNormalMat * aNormal;
#endif
#ifdef NEEDS_WORLD
    vWorld = w.xyz;
#endif
#if defined(TEXTURE) || defined(MASK)
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* WORLD_FS = R"(
#if defined(LIT) && (defined(SPECULAR) || SPOT_LIGHTS > 0)
#define NEEDS_WORLD 1
#endif
#if defined(LIT) && !defined(FLAT)
in vec3 vNormal;
#endif
#ifdef NEEDS_WORLD
in vec3 vWorld;
#endif
#if defined(TEXTURE) || defined(MASK)
in vec2 vUv;
#endif
out vec4 fragColor;
uniform vec4 uColor;
#ifdef TEXTURE
uniform sampler2D uTex;
#endif
#ifdef MASK
uniform sampler2D uMask;
#endif
#ifdef LIT
uniform float uSpecular;
uniform vec3 uCameraPos;
#ifdef FLAT
uniform vec3 uFlatNormal;  // world space, the side the camera sees
uniform vec3 uFlatDiffuse; // ambient plus every light's diffuse share on that side
#else
uniform vec3 uAmbient;
#endif
#if DIR_LIGHTS > 0
uniform vec3 uDirTowards[DIR_LIGHTS]; // unit vector towards the light
uniform vec3 uDirColor[DIR_LIGHTS];   // colour times intensity
#endif
#if SPOT_LIGHTS > 0
uniform vec4 uSpotPos[SPOT_LIGHTS]; // xyz position, w range
uniform vec3 uSpotDir[SPOT_LIGHTS]; // unit direction of travel
uniform vec3 uSpotColor[SPOT_LIGHTS];
uniform vec2 uSpotCone[SPOT_LIGHTS]; // cos of the outer half angle, cos of the inner one
#endif
// pow(x, 32) by squaring: the same curve for far less work on the software renderer.
float Highlight(vec3 n, vec3 l, vec3 v) {
    float s = max(dot(n, normalize(l + v)), 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    return s * s;
}
#endif
void main() {
    vec4 base = uColor;
#ifdef TEXTURE
    base *= texture(uTex, vUv);
#endif
#ifdef MASK
    vec4 m = texture(uMask, vUv);
    base.rgb = mix(base.rgb, m.rgb, m.a);
#endif
#ifndef LIT
    fragColor = base;
#else
#ifdef FLAT
    vec3 n = uFlatNormal;
    vec3 diffuse = uFlatDiffuse;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 diffuse = uAmbient;
#endif
#ifdef SPECULAR
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 highlight = vec3(0.0);
#endif
#if DIR_LIGHTS > 0
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        vec3 l = uDirTowards[i];
        float ndl = max(dot(n, l), 0.0);
#ifndef FLAT
        diffuse += uDirColor[i] * ndl;
#endif
#ifdef SPECULAR
        highlight += uDirColor[i] * Highlight(n, l, v) * step(1e-4, ndl);
#endif
    }
#endif
#if SPOT_LIGHTS > 0
    for (int i = 0; i < SPOT_LIGHTS; ++i) {
        vec3 d = uSpotPos[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-5);
        float r = dist / max(uSpotPos[i].w, 1e-5);
        float att = clamp(1.0 - r * r, 0.0, 1.0);
        att *= att;
        att *= smoothstep(uSpotCone[i].x, uSpotCone[i].y, dot(-l, uSpotDir[i]));
        float ndl = max(dot(n, l), 0.0);
        diffuse += uSpotColor[i] * ndl * att;
#ifdef SPECULAR
        highlight += uSpotColor[i] * Highlight(n, l, v) * att * step(1e-4, ndl);
#endif
    }
#endif
#ifdef SPECULAR
    fragColor = vec4(base.rgb * diffuse + highlight * uSpecular, base.a);
#else
    fragColor = vec4(base.rgb * diffuse, base.a);
#endif
#endif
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
