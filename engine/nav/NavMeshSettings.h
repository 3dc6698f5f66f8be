#pragma once
// How a navigation mesh is built: the agent it is made for and the voxel grid it is made on.
#include <string>

namespace engine {

/// Build settings of a navigation mesh. Distances are in metres, angles in degrees.
/// The mesh is shrunk by agentRadius from walls and drops, so agents of that radius never
/// clip geometry; smaller cells follow walls more closely but cost build time (four times the
/// cells for half the size).
struct NavMeshSettings {
  float agentRadius = 0.4f;     ///< [0, 10]
  float agentHeight = 1.8f;     ///< headroom an agent needs; at least 3 cell heights, up to 20
  float agentClimb = 0.4f;      ///< highest step an agent walks up or down, [0, agentHeight]
  float agentMaxSlope = 45.0f;  ///< steepest walkable slope, [0, 89]
  float cellSize = 0.2f;        ///< horizontal voxel size, [0.05, 5]
  float cellHeight = 0.1f;      ///< vertical voxel size, [0.02, 5]
  float maxEdgeLength = 12.0f;  ///< longest polygon edge along walls, [0, 1000]; 0 = unlimited
  float minRegionArea = 2.5f;   ///< walkable islands smaller than this (m²) are dropped, [0, 1e4]
};

/// Empty when the settings can be used, otherwise one sentence naming the bad field.
std::string describeSettingsProblem(const NavMeshSettings& settings);

}  // namespace engine
