// Image pixels and PNG output (the one home of stb_image_write's implementation).
#include "engine/render/Image.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Color.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

// Negative sizes become 0 and a channel count other than 1 becomes 4. The pixel count is taken
// from the corrected members, not the arguments, and the pixels start at zero.
Image::Image(int w, int h, int channelCount)
    : width(std::max(w, 0)), height(std::max(h, 0)), channels(channelCount == 1 ? 1 : 4),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
             static_cast<std::size_t>(channels)) {}

glm::vec4 Image::color(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
  const std::uint8_t* p = at(x, y);
  // A grey value is repeated in all four components, alpha included.
  if (channels == 1) return glm::vec4(static_cast<float>(p[0]) / 255.0f);
  return fromRgba8({p[0], p[1], p[2], p[3]});
}

void Image::setColor(int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const glm::u8vec4 v = toRgba8(c);
  std::uint8_t* p = at(x, y);
  if (channels == 1) {
    // One-channel images keep only the alpha; the red, green and blue given are dropped.
    p[0] = v.a;
    return;
  }
  p[0] = v.r;
  p[1] = v.g;
  p[2] = v.b;
  p[3] = v.a;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) {
    logError("screenshot " + path + ": the image is empty");
    return false;
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code keeps create_directories from throwing; if the folder can't be made, the write
  // below fails and is logged.
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // stb's own flip switch is process-wide, so flip a copy instead.
  const std::size_t stride = static_cast<std::size_t>(image.width * image.channels);
  std::vector<std::uint8_t> topDown(image.pixels.size());
  // Rows are stored bottom up but PNG wants the top first: of 3 rows, row 0 is copied to row 2.
  for (int y = 0; y < image.height; ++y) {
    const auto* src = image.pixels.data() + static_cast<std::size_t>(y) * stride;
    std::copy(src, src + stride,
              topDown.data() + static_cast<std::size_t>(image.height - 1 - y) * stride);
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, image.channels, topDown.data(),
                     static_cast<int>(stride)) == 0) {
    logError("screenshot " + path + ": could not write the PNG file");
    return false;
  }
  return true;
}

}  // namespace engine
