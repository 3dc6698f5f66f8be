// GLSL sources. Lighting is done per pixel: one sun with filtered shadow-map taps, a
// hemisphere ambient, then fog towards the horizon colour.
#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_tint;
layout(location = 9) in vec4 i_flash;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_viewForward;
uniform vec2 u_uvScale;
#if SHADOW_TAPS > 0
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;
out vec3 v_shadow;
#endif
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_flash;
out float v_depth;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // Inverse-transpose of a rotation-and-scale matrix without inverting: divide by scale squared.
  vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                 dot(model[2].xyz, model[2].xyz));
  vec3 n = normalize(mat3(model) * (a_normal / s2));
  v_normal = n;
  v_uv = a_uv * u_uvScale;
  // The hit flash blends the lit colour towards its own: dim the albedo, add the flash.
  v_color = a_color * i_tint * vec4(vec3(1.0 - i_flash.a), 1.0);
  v_flash = i_flash.rgb * i_flash.a;
  // View depth is linear across a triangle, so interpolating it is exact, unlike distance.
  v_depth = dot(world.xyz - u_eye, u_viewForward);
#if SHADOW_TAPS > 0
  v_shadow = (u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Built in variants (SHADOW_TAPS 0..3, TEXTURED 0/1, FOG_EXP 0/1): a software rasterizer runs
// both sides of a branch, so features that are off must not be in the program at all.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_flash;
in float v_depth;
#if SHADOW_TAPS > 0
in vec3 v_shadow;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform vec2 u_shadowFade;
#endif
#if TEXTURED
uniform sampler2D u_texture;
#endif
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_toSun;
// Per material: an unlit one gets no sun and a flat ambient of 1 (scale 0, bias 1).
uniform vec3 u_sunColor;
uniform vec2 u_ambientScaleBias;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec4 u_fog;  // linear scale and offset, exponential density squared (FOG_EXP)
uniform vec3 u_fogColor;
out vec4 o_color;

void main() {
#if TEXTURED
  vec4 albedo = texture(u_texture, v_uv) * u_color * v_color;
#else
  vec4 albedo = u_color * v_color;
#endif
  vec3 n = normalize(v_normal);
  float ndl = max(dot(n, u_toSun), 0.0);
#if SHADOW_TAPS > 0
  // Filtered taps around the texel; each tap is itself a bilinear 2x2 comparison.
  float lit = 0.0;
  const float centre = float(SHADOW_TAPS - 1) * 0.5;
  for (int y = 0; y < SHADOW_TAPS; ++y) {
    for (int x = 0; x < SHADOW_TAPS; ++x) {
      vec2 offset = (vec2(float(x), float(y)) - centre) * u_shadowTexel;
      lit += texture(u_shadowMap, vec3(v_shadow.xy + offset, v_shadow.z));
    }
  }
  lit /= float(SHADOW_TAPS * SHADOW_TAPS);
  // Beyond the map and towards the end of the shadow distance, fade to unshadowed.
  vec3 outside = step(vec3(1.0), v_shadow) + step(v_shadow, vec3(0.0));
  float fade = clamp(v_depth * u_shadowFade.x + u_shadowFade.y, 0.0, 1.0);
  ndl *= mix(lit, 1.0, max(fade, min(outside.x + outside.y + outside.z, 1.0)));
#endif
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5) * u_ambientScaleBias.x +
                 u_ambientScaleBias.y;
  vec3 color = albedo.rgb * (ambient + u_sunColor * ndl) + (u_emission + v_flash);
#if FOG_EXP
  float fog = 1.0 - exp2(-u_fog.z * v_depth * v_depth);
#else
  float fog = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
#endif
  o_color = vec4(mix(color, u_fogColor, fog), albedo.a);
}
)";

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_viewProjection;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  gl_Position = u_viewProjection * (model * vec4(a_position, 1.0));
}
)";

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kSkyVertex = R"(#version 300 es
uniform mat4 u_inverseViewProjection;
uniform vec3 u_eye;
out vec3 v_direction;
void main() {
  // One triangle that covers the screen, on the far plane. Far-plane points are affine in
  // screen position, so the view direction interpolates exactly.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
  v_direction = far.xyz / far.w - u_eye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
out vec4 o_color;
void main() {
  vec3 dir = normalize(v_direction);
  vec3 color = dir.y >= 0.0 ? mix(u_horizon, u_top, sqrt(dir.y))
                            : mix(u_horizon, u_bottom, clamp(-dir.y * 5.0, 0.0, 1.0));
  // Sun glow and disc by repeated squaring (cheaper than pow on a software rasterizer).
  float s = max(dot(dir, u_toSun), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float s16 = s8 * s8;
  float s64 = (s16 * s16) * (s16 * s16);
  float s256 = (s64 * s64) * (s64 * s64);
  color += u_sunColor * (s256 * 0.7 + s16 * 0.12);
  o_color = vec4(color, 1.0);
}
)";

const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_shape;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_viewForward;
uniform vec4 u_fog;  // as the mesh shader takes it
out vec2 v_uv;
out vec4 v_color;
out vec2 v_shape;
out float v_fog;
void main() {
  float depth = dot(a_position - u_eye, u_viewForward);
  float linearFog = clamp(depth * u_fog.x + u_fog.y, 0.0, 1.0);
  float expFog = 1.0 - exp2(-u_fog.z * depth * depth);
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  v_fog = mix(linearFog, expFog, u_fog.w);
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const kEffectFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_shape;
in float v_fog;
uniform vec3 u_fogColor;
uniform float u_additive;
out vec4 o_color;
void main() {
  vec2 p = v_uv * 2.0 - 1.0;
  int shape = int(v_shape.x + 0.5);
  vec4 c = v_color;
  float a;
  if (shape == 1) {
    // Bullet hole: a dark core in a soft scorched ring.
    float d = length(p);
    a = 1.0 - smoothstep(0.45, 1.0, d);
    c.rgb *= mix(0.35, 1.0, smoothstep(0.15, 0.5, d));
  } else if (shape == 2) {
    a = 1.0 - p.y * p.y;
  } else {
    float d = length(p);
    a = 1.0 - smoothstep(min(v_shape.y, 0.95), 1.0, d);
  }
  c.a *= a;
  if (c.a <= 0.002) discard;
  if (u_additive > 0.5) {
    o_color = vec4(c.rgb * c.a * (1.0 - v_fog), 1.0);
  } else {
    o_color = vec4(mix(c.rgb, u_fogColor, v_fog), c.a);
  }
}
)";

const char* const kCanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_rect;
layout(location = 5) in vec4 a_params;
layout(location = 6) in vec4 a_color2;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_rect;
out vec4 v_params;
out vec4 v_color2;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_rect = a_rect;
  v_params = a_params;
  v_color2 = a_color2;
  // Pixels with the origin bottom-left, as OpenGL's window coordinates already are.
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCanvasFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_rect;
in vec4 v_params;
in vec4 v_color2;
uniform sampler2D u_sprite;
uniform sampler2D u_font;
uniform sampler2D u_fontBold;
out vec4 o_color;
const float kTau = 6.28318530718;
void main() {
  int kind = int(v_rect.w + 0.5);
  if (kind == 1) {
    // Signed-distance text: 0.5 is the glyph edge; the outline widens it by params.x.
    float d = mix(texture(u_font, v_uv).r, texture(u_fontBold, v_uv).r, step(0.5, v_params.y));
    float w = max(fwidth(d) * 0.7, 0.002);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - v_params.x;
    float outline = v_params.x > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
    float alpha = max(fill * v_color.a, outline * v_color2.a);
    vec3 rgb = mix(v_color2.rgb, v_color.rgb, fill);
    o_color = vec4(rgb, alpha);
    if (o_color.a <= 0.002) discard;
    return;
  }
  vec4 c = kind == 2 ? v_color : texture(u_sprite, v_uv) * v_color;
  if (v_rect.z > 0.0) {
    vec2 q = abs(v_local) - v_rect.xy + v_rect.z;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_rect.z;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
  }
  int mode = int(v_params.x + 0.5);
  if (mode != 0) {
    vec2 t = v_local / max(2.0 * v_rect.xy, vec2(0.001)) + 0.5;
    float amount = v_params.y;
    int origin = int(v_params.z + 0.5);
    if (mode == 1) {
      if ((origin == 0 ? t.x : 1.0 - t.x) > amount) discard;
    } else if (mode == 2) {
      if ((origin == 0 ? t.y : 1.0 - t.y) > amount) discard;
    } else {
      vec2 p = t - 0.5;
      float angle = atan(p.y, p.x);
      float start = radians(-90.0 + 90.0 * float(origin));
      float swept = v_params.w > 0.5 ? start - angle : angle - start;
      if (mod(swept, kTau) / kTau > amount) discard;
    }
  }
  if (c.a <= 0.002) discard;
  o_color = c;
}
)";

}  // namespace engine::shaders
