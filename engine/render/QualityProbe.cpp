// The start-up frame-time probe.
#include "engine/render/QualityProbe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Color.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

// The usable times are copied because nth_element reorders what it works on and the caller's span
// is read-only.
double probeMedianMs(std::span<const double> milliseconds) {
  std::vector<double> usable;
  for (double ms : milliseconds)
    if (std::isfinite(ms) && ms > 0.0) usable.push_back(ms);
  if (usable.empty()) return 0.0;
  // With an even count this is the upper of the two middle times, not their mean: for 5, 6, 8 and
  // 30 ms the index is 4 / 2 = 2, so the answer is 8.
  const auto middle = usable.begin() + static_cast<std::ptrdiff_t>(usable.size() / 2);
  std::nth_element(usable.begin(), middle, usable.end());
  return *middle;
}

int qualityForProbeFrameTimes(std::span<const double> milliseconds) {
  const double median = probeMedianMs(milliseconds);
  // Zero stands for "nothing usable", so it has to be caught before the thresholds; otherwise it
  // would pass as a very fast frame and choose high.
  if (median <= 0.0) return 0;
  if (median <= kHighProbeMs) return 2;
  if (median <= kMediumProbeMs) return 1;
  return 0;
}

std::vector<double> probeFrameTimes(Renderer& renderer, Window& window, int frames) {
  // Kept as the whole settings struct, not a level, so settings that match no preset also come
  // back unchanged at the end.
  const QualitySettings saved = renderer.quality();
  renderer.setQuality(QualitySettings::forLevel(2));
  const MeshId box = renderer.createMesh(makeBox());
  const MeshId ground = renderer.createMesh(makePlane({200.0f, 200.0f}, 1));
  Material sand, wall;
  sand.color = hexColor(0xd8c49a);
  sand.castsShadows = false;
  wall.color = hexColor(0xb9894e);
  const MaterialId sandId = renderer.createMaterial(sand), wallId = renderer.createMaterial(wall);
  Camera camera;
  camera.position = {0.0f, 1.7f, -20.0f};
  camera.rotation = lookRotation({0.2f, -0.05f, 1.0f});
  const Environment environment = Environment::classic();
  std::vector<double> times;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    renderer.beginFrame(camera, environment);
    renderer.drawMesh(ground, sandId, glm::mat4(1.0f));
    // Two streets of house blocks: walls near and far, shadows across the ground.
    for (int i = 0; i < 240; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // Six blocks make a row: i % 2 picks the side, i % 3 the distance (6, 15 or 24) and i / 6
      // the row, 4 units deep. Block 7 stands on the right at x = 15, z = 4.
      const glm::vec3 at(side * (6.0f + static_cast<float>(i % 3) * 9.0f), 2.5f, static_cast<float>(i / 6) * 4.0f);
      renderer.drawMesh(box, wallId,
                        glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), {4.0f, 5.0f + static_cast<float>(i % 4), 3.5f}));
    }
    renderer.endFrame();
    // Drawing commands are only queued until the GPU gets to them, so the clock is stopped after
    // this wait; without it the time would mostly measure the submission.
    window.gl().Finish();
#if defined(__EMSCRIPTEN__)
    // WebGL's finish returns at once; reading a pixel back waits until the frame is drawn.
    unsigned char pixel[4];
    window.gl().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#endif
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  renderer.destroyMesh(box);
  renderer.destroyMesh(ground);
  renderer.destroyMaterial(sandId);
  renderer.destroyMaterial(wallId);
  renderer.setQuality(saved);
  return times;
}

}  // namespace engine
