#pragma once
// Pictures of 3D models for the UI (a shop's gun cards): an object's primitive meshes drawn on
// the CPU into a transparent image, seen from its left side and a little above, lit by a soft
// key light and edged with a thin light outline so a dark model reads on a dark card. Being
// CPU work it needs no window and gives the same pixels everywhere.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/SceneComponents.h"

namespace engine {

class GameObject;
class World;

struct ThumbnailPart {
  MeshShape shape = MeshShape::Box;
  /// Unit shape to picture space: the part's world matrix with its size.
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

/// Parts under an object with this tag are left out of pictures (the hands that hold a gun).
inline constexpr const char* kNotPicturedTag = "NotPictured";

/// The shown parts below `root` (hidden children such as muzzle flashes, and anything tagged
/// kNotPicturedTag, are left out), placed relative to the root.
std::vector<ThumbnailPart> thumbnailParts(const GameObject& root);

/// The parts fitted into a `size` picture with a margin, the model's forward (+Z) pointing
/// right. An empty list gives a fully transparent picture.
Image renderThumbnail(const std::vector<ThumbnailPart>& parts, const glm::ivec2& size);

/// The picture of a template of content/templates, built hidden and removed again; empty (with
/// a log line from the template reader) when the template is missing or broken.
Image renderTemplateThumbnail(World& world, const std::string& templateName, const glm::ivec2& size);

}  // namespace engine
