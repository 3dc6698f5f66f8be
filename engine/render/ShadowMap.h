#pragma once
// The sun's shadow map: a depth texture fitted around the part of the view near the camera.
#include <glm/mat4x4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GlObject.h"

namespace engine {

class ShadowMap {
 public:
  bool init(const GlFunctions& gl);
  /// (Re)allocates the depth texture; size 0 keeps a 1×1 stand-in so the sampler stays valid.
  void ensureSize(int size);
  /// Aims the light's box at the first `distance` metres of the view, snapped to whole texels
  /// so shadow edges do not crawl as the camera moves.
  void fit(const Camera& camera, float aspect, const Environment& environment, float distance);
  /// Whether a bounding sphere falls inside the light's box (and so may cast into the view).
  bool covers(const glm::vec3& center, float radius) const;

  GLuint texture() const { return texture_.id(); }
  GLuint framebuffer() const { return framebuffer_.id(); }
  int size() const { return size_; }
  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  /// World to the map's texture coordinates and depth (0..1).
  const glm::mat4& textureMatrix() const { return textureMatrix_; }
  /// Metres one texel covers, for the normal offset against shadow acne.
  float texelWorldSize() const { return texelWorld_; }

 private:
  const GlFunctions* gl_ = nullptr;
  GlObject texture_;
  GlObject framebuffer_;
  int size_ = 0;
  glm::mat4 lightView_{1.0f};
  glm::mat4 lightViewProjection_{1.0f};
  glm::mat4 textureMatrix_{1.0f};
  float radius_ = 1.0f;
  float texelWorld_ = 0.0f;
};

}  // namespace engine
