#pragma once
// Text from TrueType fonts: glyphs baked once into a signed-distance atlas, so any size stays
// crisp and outlines come free. Layout and measuring are pure CPU work.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class TextAlign {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

/// Where the font files usually are on Debian (fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// One glyph quad in canvas units (y up) with its atlas coordinates.
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class Font {
 public:
  /// Pixel size the glyphs are baked at; text is drawn at any size from it.
  static constexpr float kBakeSize = 48.0f;
  /// Atlas pixels the distance field reaches beyond a glyph edge.
  static constexpr int kSdfPadding = 8;

  /// Reads and bakes a font file. Logs one message naming the path and returns nullptr when the
  /// file is missing or is not a font.
  static std::unique_ptr<Font> load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  /// One channel; 0.5 is the glyph edge, each atlas pixel outwards loses sdfStep().
  const Image& atlas() const { return atlas_; }
  static float sdfStep() { return 128.0f / static_cast<float>(kSdfPadding) / 255.0f; }

  /// Distance between baselines for text of `size` (the em size, in canvas units).
  float lineHeight(float size) const;
  /// Width of the widest line and height of all lines (line count × line height).
  glm::vec2 measure(std::string_view utf8, float size) const;
  /// Appends quads for the text so that its box (see measure) sits at `anchor` as `align` says;
  /// capitals are centred in each line. Characters the font lacks show as '?'.
  void layout(std::string_view utf8, float size, TextAlign align, const glm::vec2& anchor,
              std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    int index = 0;            // the font's glyph index (for kerning)
    float advance = 0.0f;     // at bake size
    glm::vec2 offset{0.0f};   // bitmap bottom-left from the pen, at bake size, y up
    glm::vec2 size{0.0f};     // bitmap size in atlas pixels
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
  };
  struct Impl;

  Font();
  bool bake();
  const Glyph& glyph(char32_t c) const;
  float lineWidth(const std::vector<char32_t>& line, float size) const;

  std::string path_;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Image atlas_;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f, capHeight_ = 0.0f;  // per em
};

/// Splits UTF-8 into lines of code points ('\n' breaks; malformed bytes become '?').
std::vector<std::vector<char32_t>> splitLines(std::string_view utf8);

}  // namespace engine
