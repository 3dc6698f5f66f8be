// Quality presets.
#include "engine/render/QualitySettings.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

QualitySettings QualitySettings::forLevel(int level) {
  if (level < 0 || level > 2) {
    logWarning("quality level " + std::to_string(level) + " is not 0, 1 or 2; clamped");
    level = level < 0 ? 0 : 2;
  }
  QualitySettings q;
  switch (level) {
    case 0:
      q.resolutionScale = 0.6f;
      q.shadows = false;
      q.shadowMapSize = 0;
      q.shadowDistance = 0.0f;
      q.shadowFilterTaps = 0;
      q.particleBudget = 0.35f;
      q.fxaa = false;
      break;
    case 1:
      // Full resolution, drawn straight into the window: on the software renderer the
      // off-screen pass and its stretch cost more than a smaller scene saves. Medium saves on
      // shadows and particles instead.
      q.resolutionScale = 1.0f;
      q.shadows = true;
      q.shadowMapSize = 1024;
      q.shadowDistance = 30.0f;
      q.shadowFilterTaps = 1;
      q.particleBudget = 0.7f;
      q.fxaa = false;
      break;
    default:
      break;  // the struct's defaults are the high preset
  }
  return q;
}

}  // namespace engine
