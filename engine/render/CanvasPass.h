#pragma once
// Uploads and draws canvas batches over the finished 3D frame.
#include "engine/render/CanvasBatch.h"
#include "engine/render/GlObject.h"

namespace engine {

struct FrameStats;

class CanvasPass {
 public:
  bool init(const GlFunctions& gl);
  /// `spriteTexture` resolves a run's sprite (0 when missing: the white texture is used).
  template <class Resolve>
  void draw(const CanvasBatch& batch, const glm::ivec2& screen, GLuint white, GLuint font,
            GLuint boldFont, Resolve spriteTexture, FrameStats& stats) {
    if (batch.quadCount() == 0) return;
    begin(batch, screen, font, boldFont);
    for (const CanvasRun& run : batch.runs()) {
      const GLuint t = spriteTexture(run.sprite);
      drawRun(run, t != 0 ? t : white, stats);
    }
    end();
  }

 private:
  void begin(const CanvasBatch& batch, const glm::ivec2& screen, GLuint font, GLuint boldFont);
  void drawRun(const CanvasRun& run, GLuint texture, FrameStats& stats);
  void end();

  const GlFunctions* gl_ = nullptr;
  GlObject program_;
  GlObject vertexArray_;
  GlObject vertices_;
  GlObject indices_;
  std::size_t indexQuads_ = 0;
  GLint screen_ = -1, sprite_ = -1, font_ = -1, boldFont_ = -1;
};

}  // namespace engine
