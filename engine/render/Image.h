#pragma once
// Pixel images in memory: generated textures, font atlases and screenshots.
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

/// 8-bit pixels with 1 (grey/alpha) or 4 (RGBA) channels. Rows run bottom to top, as OpenGL
/// stores textures and as the canvas counts y, so (0, 0) is the bottom-left pixel.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int channelCount = 4);

  bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  /// Address of pixel (x, y); the caller keeps x and y inside the image.
  std::uint8_t* at(int x, int y) { return &pixels[index(x, y)]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[index(x, y)]; }
  /// Pixel as 0..1 RGBA (a grey image repeats its channel); out-of-range reads give zero.
  glm::vec4 color(int x, int y) const;
  void setColor(int x, int y, const glm::vec4& c);

 private:
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels);
  }
};

/// Writes the image as PNG (top row first, as image viewers expect). Logs and returns false on
/// failure, naming the path.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
