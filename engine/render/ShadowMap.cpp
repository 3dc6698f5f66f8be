// Shadow map fitting.
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Keeps a depth-only framebuffer for the sun's shadows and fits an orthographic light box to the
// near part of the view. init comes first, since ensureSize needs its function table and
// framebuffer, and fit divides by the size_ that ensureSize sets. fit then leaves the matrices and
// radius_ that covers tests casters against, so covers answers for the last fitted view.
bool ShadowMap::init(const GlFunctions& gl) {
  gl_ = &gl;
  framebuffer_ = GlObject(gl, GlObject::Kind::Framebuffer);
  ensureSize(0);
  return framebuffer_.isValid();
}

void ShadowMap::ensureSize(int size) {
  // Clamping turns 0 into a 1×1 texture, and an unchanged size returns below without touching GL.
  const int texels = std::clamp(size, 1, 4096);
  if (texture_.isValid() && texels == size_) return;
  const GlFunctions& gl = *gl_;
  texture_ = GlObject(gl, GlObject::Kind::Texture);
  size_ = texels;
  gl.BindTexture(GL_TEXTURE_2D, texture_.id());
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT,
                GL_UNSIGNED_INT, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares against a reference depth, which OpenGL ES 3.0 requires before a depth
  // texture may use linear filtering.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.id(), 0);
  // With no colour attachment, drawing and reading colour are both switched off for this
  // framebuffer.
  const GLenum none = GL_NONE;
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::fit(const Camera& camera, float aspect, const Environment& environment,
                    float distance) {
  distance = std::max(distance, 1.0f);
  // The sphere around the view's first `distance` metres: through the eye and the far corners.
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float cornerSq = tanHalf * tanHalf * (1.0f + aspect * aspect);
  // This point is equally far from the eye and the far corners. With a 60° field, aspect 1 and
  // distance 30, cornerSq is 2/3, so along and radius_ are both 25. Very wide views stop at the
  // far plane instead.
  const float along = std::min(distance * (1.0f + cornerSq) * 0.5f, distance);
  const glm::vec3 farCorner(distance * tanHalf * aspect, distance * tanHalf, distance);
  radius_ = glm::length(farCorner - glm::vec3(0.0f, 0.0f, along));
  radius_ = std::max(radius_, along);
  glm::vec3 center = camera.position + camera.forward() * along;

  glm::vec3 dir = environment.sunDirection;
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(0, -1, 0);
  // A nearly vertical sun needs another up vector, or lookAtLH would cross two almost parallel
  // ones.
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  lightView_ = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the centre to whole texels in the light's plane.
  const float texel = 2.0f * radius_ / static_cast<float>(size_);
  glm::vec3 lc = glm::vec3(lightView_ * glm::vec4(center, 1.0f));
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  const float depthRange = radius_ * 4.0f;  // room behind the view for tall casters
  const glm::mat4 projection =
      glm::orthoLH_NO(lc.x - radius_, lc.x + radius_, lc.y - radius_, lc.y + radius_,
                      lc.z - depthRange, lc.z + radius_);
  lightViewProjection_ = projection * lightView_;
  const glm::mat4 toTexture =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  textureMatrix_ = toTexture * lightViewProjection_;
  texelWorld_ = texel;
}

bool ShadowMap::covers(const glm::vec3& center, float radius) const {
  const glm::vec4 c = lightViewProjection_ * glm::vec4(center, 1.0f);
  const float r = radius / radius_;  // the projection maps radius_ to 1 across x and y
  // Depth is checked on the far side only, because a caster nearer the sun can still shade the
  // view. The box is five radii deep, so a radius spans 0.4 in clip depth and 0.5 errs towards
  // keeping it.
  return c.x + r >= -1.0f && c.x - r <= 1.0f && c.y + r >= -1.0f && c.y - r <= 1.0f &&
         c.z - r * 0.5f <= 1.0f;
}

}  // namespace engine
