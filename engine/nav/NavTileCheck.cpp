// NavTileCheck.cpp: a tile's bytes against the layout Detour will give them. Sizes are summed in
// 64 bits from counts already known to be non-negative ints, so no sum can wrap; the bytes are
// copied out, never cast, as a tile read from a file has no alignment to rely on.
#include "engine/nav/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

namespace engine::nav {
namespace {

template <class T>
T readAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

constexpr std::uint64_t align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

/// Where each of Detour's sections starts, in the order it lays them out after the header.
struct Layout {
  std::uint64_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0,
                detailTris = 0, bvTree = 0, offMeshCons = 0, end = 0;
};

/// Lays the sections out from the header's counts; a problem when a count is negative, else
/// empty with the counts listed for a message.
std::string layOut(const dtMeshHeader& h, Layout& layout, std::string& counts) {
  const struct {
    const char* name;
    int count;
    std::uint64_t itemSize;
    std::uint64_t Layout::*start;
  } sections[] = {
      {"vertCount", h.vertCount, sizeof(float) * 3, &Layout::verts},
      {"polyCount", h.polyCount, sizeof(dtPoly), &Layout::polys},
      {"maxLinkCount", h.maxLinkCount, sizeof(dtLink), &Layout::links},
      {"detailMeshCount", h.detailMeshCount, sizeof(dtPolyDetail), &Layout::detailMeshes},
      {"detailVertCount", h.detailVertCount, sizeof(float) * 3, &Layout::detailVerts},
      {"detailTriCount", h.detailTriCount, 4, &Layout::detailTris},
      {"bvNodeCount", h.bvNodeCount, sizeof(dtBVNode), &Layout::bvTree},
      {"offMeshConCount", h.offMeshConCount, sizeof(dtOffMeshConnection), &Layout::offMeshCons},
  };
  std::uint64_t at = align4(sizeof(dtMeshHeader));
  for (const auto& s : sections) {
    if (s.count < 0) return std::string("the tile's ") + s.name + " is negative (" + std::to_string(s.count) + ")";
    layout.*s.start = at;
    at += align4(static_cast<std::uint64_t>(s.count) * s.itemSize);
    counts += (counts.empty() ? "" : ", ") + std::string(s.name) + " " + std::to_string(s.count);
  }
  layout.end = at;
  return {};
}

std::string polygonProblem(std::span<const std::uint8_t> tile, const dtMeshHeader& h, const Layout& at) {
  std::uint64_t internalEdges = 0;
  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = readAt<dtPoly>(tile, at.polys + sizeof(dtPoly) * static_cast<std::uint64_t>(i));
    const std::string which = "the tile's polygon " + std::to_string(i);
    const bool ground = p.getType() == DT_POLYTYPE_GROUND;
    if (!ground && p.getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
      return which + " is of unknown type " + std::to_string(p.getType());
    if (p.vertCount > DT_VERTS_PER_POLYGON || p.vertCount < (ground ? 3 : 2))
      return which + " has " + std::to_string(p.vertCount) + " corners";
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount)
        return which + " names vertex " + std::to_string(p.verts[j]) + " of " + std::to_string(h.vertCount);
      if (p.neis[j] == 0 || (p.neis[j] & DT_EXT_LINK)) continue;
      if (p.neis[j] - 1 >= h.polyCount)
        return which + " names neighbour " + std::to_string(p.neis[j] - 1) + " of " + std::to_string(h.polyCount);
      ++internalEdges;
    }
    if (!ground) continue;
    if (i >= h.detailMeshCount) return which + " has no detail mesh";
    const auto d = readAt<dtPolyDetail>(tile, at.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::uint64_t>(i));
    // Detour's nearest-point search reads the best detail edge it found without asking whether
    // it found one: a ground polygon needs triangles, and (below) an edge on its outline.
    if (d.triCount == 0) return which + " has no detail triangles";
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return which + "'s detail mesh lies past the detail vertices or triangles";
    bool outlined = false;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const std::uint64_t tri = at.detailTris + (std::uint64_t{d.triBase} + t) * 4;
      for (std::uint64_t k = 0; k < 3; ++k)
        if (tile[tri + k] >= p.vertCount + d.vertCount)
          return which + "'s detail triangle " + std::to_string(t) + " names a missing vertex";
      for (int edge = 0; edge < 3; ++edge)
        outlined = outlined || (dtGetDetailTriEdgeFlags(tile[tri + 3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
    // The nearest point off a polygon is looked for on its detail triangles' boundary edges only.
    if (!outlined) return which + "'s detail triangles have no boundary edge";
  }
  if (internalEdges > static_cast<std::uint64_t>(h.maxLinkCount))
    return "the tile's " + std::to_string(internalEdges) + " polygon neighbours need more than its " +
           std::to_string(h.maxLinkCount) + " links";
  return {};
}

std::string treeAndConnectionProblem(std::span<const std::uint8_t> tile, const dtMeshHeader& h, const Layout& at) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto n = readAt<dtBVNode>(tile, at.bvTree + sizeof(dtBVNode) * static_cast<std::uint64_t>(i));
    // A leaf names its polygon; an inner node stores minus the step past its subtree.
    const bool fits = n.i >= 0 ? n.i < h.polyCount
                               : static_cast<std::int64_t>(i) - n.i <= static_cast<std::int64_t>(h.bvNodeCount);
    if (!fits) return "the tile's bounding-volume node " + std::to_string(i) + " points outside (" + std::to_string(n.i) + ")";
  }
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const auto c = readAt<dtOffMeshConnection>(
        tile, at.offMeshCons + sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(i));
    if (c.poly < h.offMeshBase || c.poly >= h.polyCount)
      return "the tile's off-mesh connection " + std::to_string(i) + " names polygon " + std::to_string(c.poly);
  }
  return {};
}

// No level reaches this far from its origin. Farther coordinates are not lengths Detour can
// measure: their squared distances overflow, its nearest-edge search finds no edge and follows a
// null pointer.
constexpr float kReach = 1.0e6f;

bool withinReach(float v) { return std::isfinite(v) && std::abs(v) <= kReach; }

bool withinReach(const float* v, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i)
    if (!withinReach(v[i])) return false;
  return true;
}

std::string valueProblem(std::span<const std::uint8_t> tile, const dtMeshHeader& h, const Layout& at) {
  if (!withinReach(h.bmin, 3) || !withinReach(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
      h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] || h.bmin[2] > h.bmax[2])
    return "the tile's bounds are not a box within reach";
  for (std::uint64_t i = 0; i < 3 * static_cast<std::uint64_t>(h.vertCount); ++i)
    if (!withinReach(readAt<float>(tile, at.verts + 4 * i))) return "the tile's vertices are not all within reach";
  for (std::uint64_t i = 0; i < 3 * static_cast<std::uint64_t>(h.detailVertCount); ++i)
    if (!withinReach(readAt<float>(tile, at.detailVerts + 4 * i)))
      return "the tile's detail vertices are not all within reach";
  return {};
}

}  // namespace

std::string describeTileProblem(std::span<const std::uint8_t> tile) {
  if (tile.size() < sizeof(dtMeshHeader))
    return "the tile (" + std::to_string(tile.size()) + " bytes) is shorter than its header";
  const auto h = readAt<dtMeshHeader>(tile, 0);
  if (h.magic != DT_NAVMESH_MAGIC) return "the tile is not a Detour tile (bad magic)";
  if (h.version != DT_NAVMESH_VERSION)
    return "the tile is of Detour format " + std::to_string(h.version) + ", not " + std::to_string(DT_NAVMESH_VERSION);
  Layout layout;
  std::string counts;
  if (std::string problem = layOut(h, layout, counts); !problem.empty()) return problem;
  if (layout.end != tile.size())
    return "the tile's counts (" + counts + ") make " + std::to_string(layout.end) + " bytes, but it holds " +
           std::to_string(tile.size());
  // Detour threads a free list through the links and sizes its polygon references by the
  // polygon count, so a tile needs at least one of each.
  if (h.polyCount == 0 || h.maxLinkCount == 0) return "the tile has no polygons or no links";
  if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount)
    return "the tile's off-mesh connections (" + std::to_string(h.offMeshConCount) + " from polygon " +
           std::to_string(h.offMeshBase) + ") do not end its polygons";
  if (std::string problem = polygonProblem(tile, h, layout); !problem.empty()) return problem;
  if (std::string problem = treeAndConnectionProblem(tile, h, layout); !problem.empty()) return problem;
  return valueProblem(tile, h, layout);
}

}  // namespace engine::nav
