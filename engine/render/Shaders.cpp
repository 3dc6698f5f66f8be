// GLSL sources. Lighting is done per pixel in linear light: one sun with filtered shadow-map
// taps, a hemisphere ambient, a rim for figures that must stand out, then fog towards the
// horizon colour, and the result encoded as sRGB for the screen. Colours arrive as authored
// (sRGB): uniforms are decoded on the CPU, vertex colours and tints per vertex, textures per
// pixel.
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Locations 4 to 7 are the columns of the instance's model matrix, and 8 to 10 its tint, flash and
// rim. The normal trick in numbers: with a scale of 2 along x, a normal's x is divided by 4 and
// then multiplied by 2, giving the 1/2 an inverse-transpose would; a zero scale would divide by
// zero. The distant rim starts at depth 15 and is full at 55, so depth 35 adds half of its 0.1.
// SHADOW_TAPS must be defined before compiling, as #if on an undefined name is an error in GLSL
// ES.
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
layout(location = 10) in vec4 i_rim;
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
out vec3 v_rim;
out float v_depth;
// A close fit of the sRGB curve (within 0.3 %): pow per vertex is a large part of a software
// rasterizer's vertex cost.
vec3 toLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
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
  v_color = vec4(toLinear(a_color.rgb) * toLinear(i_tint.rgb) * (1.0 - i_flash.a), a_color.a * i_tint.a);
  v_flash = toLinear(i_flash.rgb) * i_flash.a;
  // View depth is linear across a triangle, so interpolating it is exact, unlike distance.
  v_depth = dot(world.xyz - u_eye, u_viewForward);
  // The rim brightens faces turned away from the eye (the outline) and, further off, the
  // whole figure a little, so a few pixels of soldier still stand out from the wall behind.
  // Figures are flat-faced boxes, so per vertex is as good as per pixel and costs nothing.
  float edge = 1.0 - abs(dot(n, normalize(u_eye - world.xyz)));
  float far = clamp((v_depth - 15.0) / 40.0, 0.0, 1.0);
  v_rim = toLinear(i_rim.rgb) * i_rim.a * (edge * edge * edge * 0.5 + far * 0.1);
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
in vec3 v_rim;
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
uniform vec3 u_fogColor;  // linear
out vec4 o_color;

// Close fits of the sRGB curves without pow, which a software rasterizer pays dearly for:
// within 0.3 % decoding, within 1.2 % of full scale encoding.
vec3 toLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
vec3 toSrgb(vec3 c) {
  vec3 s1 = sqrt(c);
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  return min(max(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0), c * 12.92);
}

void main() {
#if TEXTURED
  vec4 texel = texture(u_texture, v_uv);
  vec4 albedo = vec4(toLinear(texel.rgb), texel.a) * u_color * v_color;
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
  vec3 color = albedo.rgb * (ambient + u_sunColor * ndl) + (u_emission + v_flash + v_rim);
#if FOG_EXP
  float fog = 1.0 - exp2(-u_fog.z * v_depth * v_depth);
#else
  float fog = clamp(v_depth * u_fog.x + u_fog.y, 0.0, 1.0);
#endif
  o_color = vec4(toSrgb(mix(color, u_fogColor, fog)), albedo.a);
}
)";

// Uses the same locations as kMeshVertex for the position and the model columns, so vertex data
// laid out for that shader also feeds this one; keep the two in step. The product is bracketed to
// transform a vector twice, which costs less per vertex than multiplying two matrices first.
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

// The empty main is enough because the depth written comes from gl_Position, not from the fragment
// shader. No colour output is declared, so this fits only a pass whose colour result does not
// matter.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Vertex IDs 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so the draw needs three
// vertices and no attributes. With z equal to w the depth comes out as exactly 1, the far end of
// the range: against a buffer cleared to 1, a GL_LESS test would reject the sky, while GL_LEQUAL
// lets it through wherever nothing nearer was drawn. The direction is left unnormalized here,
// since normalizing per vertex would spoil its interpolation.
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

// The square root makes the colour leave the horizon quickly: dir.y 0.25 is already halfway to the
// top colour. Below the horizon the bottom colour is reached at dir.y -0.2. In the clouds, the
// 0.15 keeps the division finite at the horizon, and the weights 0.65 and 0.35 add up to 1 so the
// noise stays in 0..1. Coverage 0.4 with softness 0.2 fades clouds in between noise 0.6 and 0.8;
// softness must be above 0, as smoothstep needs distinct edges. Unlike the mesh shader, this one
// writes its colour without an sRGB encode.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
#if CLOUDS
uniform vec3 u_cloudColor;
uniform vec2 u_cloudCover;  // coverage 0..1, softness
uniform vec2 u_cloudOffset;
float hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float valueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
#endif
out vec4 o_color;
void main() {
  vec3 dir = normalize(v_direction);
  vec3 color = dir.y >= 0.0 ? mix(u_horizon, u_top, sqrt(dir.y))
                            : mix(u_horizon, u_bottom, clamp(-dir.y * 5.0, 0.0, 1.0));
#if CLOUDS
  // A flat cloud layer seen from below: two octaves of value noise on the plane the view ray
  // meets, thinning out towards the horizon so it melts into the haze.
  vec2 p = dir.xz / (max(dir.y, 0.0) + 0.15) * 1.6 + u_cloudOffset;
  float n = valueNoise(p) * 0.65 + valueNoise(p * 2.7 + 5.3) * 0.35;
  float cover = smoothstep(1.0 - u_cloudCover.x, 1.0 - u_cloudCover.x + u_cloudCover.y, n);
  cover *= smoothstep(0.02, 0.3, dir.y);
  // Thick parts are a little shaded underneath.
  vec3 cloud = u_cloudColor * (1.0 - 0.18 * smoothstep(0.5, 1.0, n));
  color = mix(color, cloud, cover * 0.9);
#endif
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

// Makes the same oversized triangle as the sky from three vertex IDs, with no buffers. It passes
// on no texture coordinates: the fragment shader works them out from gl_FragCoord times
// u_screenToUv, so the viewport has to start at the window's origin and match the size that
// uniform was made from, as SceneTarget::present arranges. Depth is a plain 0 in clip space, which
// is why the depth test must be off for this pass.
const char* const kPostVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The scene buffer onto the window: stretched with bilinear filtering, and with FXAA smoothing
// the stair-steps of its edges on the way (the fast form: luma from four bilinear corner taps
// and the centre, then two taps along the edge, nothing more on flat areas).
const char* const kPostFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_scene;
uniform vec2 u_screenToUv;  // 1 / window size
uniform vec2 u_texel;       // 1 / scene buffer size
out vec4 o_color;
#if FXAA
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#endif
void main() {
  vec2 uv = gl_FragCoord.xy * u_screenToUv;
#if FXAA
  float lNw = luma(texture(u_scene, uv + vec2(-0.5, -0.5) * u_texel).rgb);
  float lNe = luma(texture(u_scene, uv + vec2(0.5, -0.5) * u_texel).rgb);
  float lSw = luma(texture(u_scene, uv + vec2(-0.5, 0.5) * u_texel).rgb);
  float lSe = luma(texture(u_scene, uv + vec2(0.5, 0.5) * u_texel).rgb);
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * u_texel;
  // On flat areas dir is near zero and both taps land on the pixel itself.
  o_color = vec4(0.5 * (texture(u_scene, uv - dir * (1.0 / 6.0)).rgb + texture(u_scene, uv + dir * (1.0 / 6.0)).rgb), 1.0);
#else
  o_color = vec4(texture(u_scene, uv).rgb, 1.0);
#endif
}
)";

// Positions are already in world space, so there is no model matrix, and location 1 holds the uv
// rather than a normal, so mesh vertex layouts do not fit. Both kinds of fog are computed and
// u_fog.w picks between them, 0 for linear and 1 for exponential, so one program serves both.
// Linear fog from 50 to 250 has scale 0.005 and offset -0.25, giving 0.5 at depth 150. Exponential
// fog with z 0.0001 gives 0.5 at depth 100. Being per vertex, the fog is only interpolated across
// large quads.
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

// What describes an element travels in its vertices instead of in uniforms, so elements of
// different kinds can share a draw while they use the same textures. These values are
// interpolated, so the vertices of one element must agree on a_rect and a_params for the fragment
// shader to read its kind and mode intact; a_local is meant to vary, running from minus to plus
// the half size. On a 1920x1080 screen, pixel (960, 540) lands at (0, 0) in clip space.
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

// v_rect holds the half size, the corner radius and the kind: 1 is text, 2 a plain colour, others
// a sprite. v_params means outline and bold for text, but fill mode, amount, origin and direction
// otherwise. The corner cut is a distance in pixels: for half size 50x20 and radius 8, the middle
// of the right edge has distance 0 and half coverage, while the square corner lies 3.3 outside and
// vanishes. Modes 1 and 2 fill along x or y, others by angle, where mod wraps negative sweeps into
// one turn, so amount 0.25 keeps a quarter.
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
