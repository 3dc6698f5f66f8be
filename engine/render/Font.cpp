// Font loading, SDF baking and text layout (the one home of stb_truetype's implementation).
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct Font::Impl {
  std::vector<unsigned char> data;  // stbtt_fontinfo points into it
  stbtt_fontinfo info{};
  float emScale = 0.0f;             // font units to bake pixels
};

namespace {

// ASCII and Latin-1, plus the few typographic marks game text uses.
std::vector<char32_t> bakedCharacters() {
  std::vector<char32_t> cs;
  for (char32_t c = 32; c < 127; ++c) cs.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cs.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201c', U'\u201d', U'\u2022',
                     U'\u2026', U'\u20ac', U'\u2212', U'\u2122'}) {
    cs.push_back(c);
  }
  return cs;
}

// Decodes the character at i, which must be below s.size(), and moves i past it, so a caller's
// loop always advances. The lead byte gives the top bits and each further byte adds six: E2 82 AC
// goes 0x2, 0x82, 0x20AC, the euro sign.
int decodeOne(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xe0) == 0xc0) {
    extra = 1;
    c = b0 & 0x1f;
  } else if ((b0 & 0xf0) == 0xe0) {
    extra = 2;
    c = b0 & 0x0f;
  } else if ((b0 & 0xf8) == 0xf0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    // A stray continuation byte or an impossible lead byte costs one '?' and one byte.
    ++i;
    return '?';
  }
  // The sequence would run past the end, so whatever is left collapses into a single '?'.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    i = s.size();
    return '?';
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xc0) != 0x80) {
      // Stops on the offending byte instead of skipping it, so C3 41 reads as '?' and then 'A'.
      i += static_cast<std::size_t>(k);
      return '?';
    }
    c = (c << 6) | (b & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return static_cast<int>(c);
}

}  // namespace

std::vector<std::vector<char32_t>> splitLines(std::string_view utf8) {
  // Starting with one line means empty text still counts as a line, and "a\n" gives two. Carriage
  // returns are dropped below, so CRLF breaks only once.
  std::vector<std::vector<char32_t>> lines(1);
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int c = decodeOne(utf8, i);
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back().push_back(static_cast<char32_t>(c));
    }
  }
  return lines;
}

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logError("font " + path + ": cannot read the file; text in this face will not be drawn");
    return nullptr;
  }
  // The constructor is private, so make_unique could not reach it.
  std::unique_ptr<Font> font(new Font());
  font->path_ = path;
  // The bytes must be in their final place before stbtt_InitFont, which keeps a pointer to them;
  // changing the vector later would leave info dangling.
  font->impl_->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const unsigned char* data = font->impl_->data.data();
  // An empty file takes the -1 path, so stb never reads from an empty buffer. Index 0 picks the
  // first face of a collection.
  const int offset = font->impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || stbtt_InitFont(&font->impl_->info, data, offset) == 0) {
    logError("font " + path + ": not a TrueType font; text in this face will not be drawn");
    return nullptr;
  }
  if (!font->bake()) {
    logError("font " + path + ": the font has no usable glyphs; text will not be drawn");
    return nullptr;
  }
  return font;
}

bool Font::bake() {
  stbtt_fontinfo& info = impl_->info;
  // Two scales are in play: line metrics are stored per em, while advances and bitmaps are in bake
  // pixels. With 2048 units to the em they are 1/2048 and 48/2048.
  const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  impl_->emScale = emScale * kBakeSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * emScale;
  descent_ = static_cast<float>(descent) * emScale;
  lineGap_ = static_cast<float>(gap) * emScale;
  int x0, y0, x1, y1;
  // Capital height is the top of the 'H' outline; a font without one gets 70% of its ascent.
  capHeight_ = stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) != 0
                   ? static_cast<float>(y1) * emScale
                   : ascent_ * 0.7f;

  struct Bitmap {
    char32_t c;
    Glyph glyph;
    int w = 0, h = 0;
    // Allocated by stb; stays null for a blank glyph and is freed once copied into the atlas.
    unsigned char* pixels = nullptr;
  };
  std::vector<Bitmap> bitmaps;
  for (char32_t c : bakedCharacters()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 means the font lacks the character. Leaving it out lets glyph() substitute '?', but
    // a space is kept regardless because its advance is needed.
    if (index == 0 && c != U' ') continue;
    Bitmap b{c, {}, 0, 0, nullptr};
    b.glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    b.glyph.advance = static_cast<float>(advance) * impl_->emScale;
    int xoff = 0, yoff = 0;
    // The edge is stored as 128 and each pixel outwards loses 128 / 8 = 16, so 3 pixels outside
    // reads 80 and the value reaches 0 just at the padding's end.
    b.pixels = stbtt_GetGlyphSDF(&info, impl_->emScale, index, kSdfPadding, 128,
                                 128.0f / static_cast<float>(kSdfPadding), &b.w, &b.h, &xoff, &yoff);
    // stb measures yoff downwards from the baseline to the bitmap's top. With yoff -40 and height
    // 50 the bottom lies 10 below the baseline, giving an offset of -10.
    b.glyph.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + b.h)};
    b.glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
    bitmaps.push_back(b);
  }
  if (bitmaps.empty()) return false;

  // Shelf packing, tallest first, into a 1024-wide atlas.
  const int atlasWidth = 1024;
  // Sorts indices rather than bitmaps, so places[i] still belongs to bitmaps[i].
  std::vector<std::size_t> order(bitmaps.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a].h > bitmaps[b].h; });
  std::vector<glm::ivec2> places(bitmaps.size());
  // The one-pixel start and gaps keep neighbouring glyphs from touching.
  int x = 1, y = 1, shelf = 0;
  for (std::size_t i : order) {
    if (x + bitmaps[i].w + 1 > atlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    places[i] = {x, y};
    x += bitmaps[i].w + 1;
    shelf = std::max(shelf, bitmaps[i].h);
  }
  // Doubles until the last shelf fits: y 200 with a shelf of 60 needs 261 rows, so the height
  // becomes 512.
  int atlasHeight = 64;
  while (atlasHeight < y + shelf + 1) atlasHeight *= 2;
  atlas_ = Image(atlasWidth, atlasHeight, 1);
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    Bitmap& b = bitmaps[i];
    const glm::ivec2 p = places[i];
    // stb's rows run top down; the atlas runs bottom up.
    for (int row = 0; row < b.h; ++row) {
      for (int col = 0; col < b.w; ++col) {
        *atlas_.at(p.x + col, p.y + (b.h - 1 - row)) = b.pixels[row * b.w + col];
      }
    }
    b.glyph.uvMin = {static_cast<float>(p.x) / atlasWidth, static_cast<float>(p.y) / atlasHeight};
    b.glyph.uvMax = {static_cast<float>(p.x + b.w) / atlasWidth,
                     static_cast<float>(p.y + b.h) / atlasHeight};
    glyphs_[b.c] = b.glyph;
    if (b.pixels != nullptr) stbtt_FreeSDF(b.pixels, nullptr);
  }
  // glyph() falls back to '?' with at(), which would throw if it were absent, so a font without it
  // is refused here.
  return glyphs_.count(U'?') != 0;
}

const Font::Glyph& Font::glyph(char32_t c) const {
  const auto it = glyphs_.find(c);
  return it != glyphs_.end() ? it->second : glyphs_.at(U'?');
}

// The font's descent is negative below the baseline, so subtracting it adds height: 0.93 + 0.24 em
// at size 20 gives 23.4.
float Font::lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

// Steps the pen exactly as layout() does; if the two differed, centred and right-aligned text
// would shift.
float Font::lineWidth(const std::vector<char32_t>& line, float size) const {
  const float k = size / kBakeSize;
  float pen = 0.0f;
  int previous = -1;
  for (char32_t c : line) {
    const Glyph& g = glyph(c);
    // -1 marks the start of a line, where there is no pair to kern.
    if (previous >= 0) {
      pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, previous, g.index)) *
             impl_->emScale * k;
    }
    pen += g.advance * k;
    previous = g.index;
  }
  return pen;
}

glm::vec2 Font::measure(std::string_view utf8, float size) const {
  const auto lines = splitLines(utf8);
  float width = 0.0f;
  for (const auto& line : lines) width = std::max(width, lineWidth(line, size));
  return {width, lineHeight(size) * static_cast<float>(lines.size())};
}

void Font::layout(std::string_view utf8, float size, TextAlign align, const glm::vec2& anchor,
                  std::vector<GlyphQuad>& out) const {
  // Written as a negation so that NaN is turned away along with zero and negative sizes.
  if (!(size > 0.0f)) return;
  const auto lines = splitLines(utf8);
  const float lh = lineHeight(size);
  const float blockHeight = lh * static_cast<float>(lines.size());
  // Relies on the order of TextAlign, three columns to a row: Right is 5, so column 2 and row 1.
  const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;     // 0 top, 1 middle, 2 bottom
  // y points up, so bottom-aligned text starts a whole block height above the anchor.
  const float top = anchor.y + (row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight);
  const float k = size / kBakeSize;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    const float width = lineWidth(line, size);
    float pen = anchor.x - (column == 0 ? 0.0f : column == 1 ? width * 0.5f : width);
    // Centres capitals in the line: with line height 24 and capitals 14 high, the baseline is 19
    // below the line's top, leaving 5 above and 5 below.
    const float baseline = top - lh * static_cast<float>(li) - (lh + capHeight_ * size) * 0.5f;
    int previous = -1;
    for (char32_t c : line) {
      const Glyph& g = glyph(c);
      if (previous >= 0) {
        pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, previous, g.index)) *
               impl_->emScale * k;
      }
      // The space is also tested by character, since a font lacking one may have baked its
      // missing-glyph box under it.
      if (g.size.x > 0.0f && c != U' ') {
        // The quad includes the distance field's padding, so it can reach outside the box
        // measure() reports.
        const glm::vec2 min(pen + g.offset.x * k, baseline + g.offset.y * k);
        out.push_back({min, min + g.size * k, g.uvMin, g.uvMax});
      }
      pen += g.advance * k;
      previous = g.index;
    }
  }
}

}  // namespace engine
