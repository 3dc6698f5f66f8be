#include "engine/render/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kSupersample = 3;
constexpr float kMargin = 0.06f;  // of each side
// The view: from the model's left (-X) side, turned a little towards its front and tilted so
// the top shows. Picture x follows the model's forward, picture y its up.
const glm::mat4 kView = glm::rotate(glm::mat4(1.0f), glm::radians(12.0f), glm::vec3(0, 0, 1)) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(-18.0f), glm::vec3(0, 1, 0));
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.7f, 0.8f, 0.25f));
const glm::vec4 kOutline{0.86f, 0.89f, 0.92f, 0.85f};

bool shownUnder(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p && p != &root; p = p->parent())
    if (!p->activeSelf() || p->tag() == kNotPicturedTag) return false;
  return true;
}

struct Projected {
  glm::vec3 p;  // picture x, y and depth (smaller is nearer)
};

}  // namespace

std::vector<ThumbnailPart> thumbnailParts(const GameObject& root) {
  std::vector<ThumbnailPart> parts;
  const glm::mat4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
  FindOptions all;
  all.includeInactive = true;
  all.includeDisabled = false;
  for (const MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>(all)) {
    if (!shownUnder(m->gameObject(), root) || m->blend != BlendMode::Opaque) continue;
    ThumbnailPart part;
    part.shape = m->shape;
    part.model = toRoot * m->gameObject().transform().localToWorldMatrix() * glm::scale(glm::mat4(1.0f), m->size);
    part.color = {m->color.r * m->tint.r, m->color.g * m->tint.g, m->color.b * m->tint.b, 1.0f};
    parts.push_back(part);
  }
  return parts;
}

Image renderThumbnail(const std::vector<ThumbnailPart>& parts, const glm::ivec2& size) {
  Image out(std::max(1, size.x), std::max(1, size.y));
  std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
  if (parts.empty()) return out;

  struct Triangle {
    Projected v[3];
    glm::vec3 color;
  };
  std::vector<Triangle> triangles;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const ThumbnailPart& part : parts) {
    const MeshData mesh = unitMeshOf(part.shape);
    const glm::mat4 m = kView * part.model;
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(m));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Triangle t;
      glm::vec3 n(0.0f);
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = mesh.vertices[mesh.indices[i + k]];
        const glm::vec3 w = glm::vec3(m * glm::vec4(v.position, 1.0f));
        // Picture x = forward (+Z), y = up, depth = across (+X is further from the viewer).
        t.v[k].p = {w.z, w.y, w.x};
        n += normals * v.normal;
        lo = glm::min(lo, glm::vec2(w.z, w.y));
        hi = glm::max(hi, glm::vec2(w.z, w.y));
      }
      const glm::vec3 nn = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
      // Lit faces brighter, shaded ones never black, and dark colours lifted more than light
      // ones, so a gunmetal model still reads on a dark card without washing out sand.
      const float light = 0.8f + 0.55f * std::max(0.0f, glm::dot(nn, kLight));
      const glm::vec3 lit = glm::min(glm::vec3(part.color) * light, glm::vec3(1.0f));
      t.color = lit + (glm::vec3(1.0f) - lit) * 0.14f;
      triangles.push_back(t);
    }
  }

  const int w = out.width * kSupersample, h = out.height * kSupersample;
  const glm::vec2 room = glm::vec2(w, h) * (1.0f - 2.0f * kMargin);
  const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));
  const float scale = std::min(room.x / extent.x, room.y / extent.y);
  const glm::vec2 offset = glm::vec2(w, h) * 0.5f - (lo + hi) * 0.5f * scale;
  std::vector<float> depth(static_cast<std::size_t>(w) * h, std::numeric_limits<float>::max());
  std::vector<glm::vec3> color(static_cast<std::size_t>(w) * h, glm::vec3(0.0f));

  for (const Triangle& t : triangles) {
    glm::vec2 s[3];
    for (int k = 0; k < 3; ++k) s[k] = glm::vec2(t.v[k].p) * scale + offset;
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < 1e-8f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        const float b0 = ((s[1].x - p.x) * (s[2].y - p.y) - (s[2].x - p.x) * (s[1].y - p.y)) / area;
        const float b1 = ((s[2].x - p.x) * (s[0].y - p.y) - (s[0].x - p.x) * (s[2].y - p.y)) / area;
        const float b2 = 1.0f - b0 - b1;
        if (b0 < 0 || b1 < 0 || b2 < 0) continue;
        const float z = b0 * t.v[0].p.z + b1 * t.v[1].p.z + b2 * t.v[2].p.z;
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (z >= depth[i]) continue;
        depth[i] = z;
        color[i] = t.color;
      }
  }

  // The samples near the model (a square ring two picture pixels wide round it), found by
  // widening the covered mask along rows and then along columns, become the outline.
  std::vector<std::uint8_t> mask(depth.size()), across(depth.size()), near(depth.size());
  for (std::size_t i = 0; i < depth.size(); ++i) mask[i] = depth[i] < std::numeric_limits<float>::max();
  const int ring = 2 * kSupersample;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t any = 0;
      for (int d = std::max(0, x - ring); d <= std::min(w - 1, x + ring) && !any; ++d) any = mask[static_cast<std::size_t>(y) * w + d];
      across[static_cast<std::size_t>(y) * w + x] = any;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t any = 0;
      for (int d = std::max(0, y - ring); d <= std::min(h - 1, y + ring) && !any; ++d) any = across[static_cast<std::size_t>(d) * w + x];
      near[static_cast<std::size_t>(y) * w + x] = any;
    }
  // Down to the picture's size, each pixel the mean of its samples.
  for (int py = 0; py < out.height; ++py)
    for (int px = 0; px < out.width; ++px) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::size_t i = static_cast<std::size_t>(py * kSupersample + sy) * w + (px * kSupersample + sx);
          if (mask[i]) sum += glm::vec4(color[i], 1.0f);
          else if (near[i]) sum += glm::vec4(glm::vec3(kOutline) * kOutline.a, kOutline.a);
        }
      sum /= static_cast<float>(kSupersample * kSupersample);
      // Stored straight, not premultiplied: colour divided back out of the coverage.
      const glm::vec3 rgb = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      out.setColor(px, py, glm::vec4(rgb, sum.a));
    }
  return out;
}

Image renderTemplateThumbnail(World& world, const std::string& templateName, const glm::ivec2& size) {
  // Built under a hidden holder, so none of the template's components starts.
  GameObject& holder = world.createObject("ThumbnailStudio");
  holder.setActive(false);
  GameObject* model = world.instantiate(templateName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &holder);
  Image picture;
  if (model) picture = renderThumbnail(thumbnailParts(*model), size);
  world.destroy(holder);
  return picture;
}

}  // namespace engine
