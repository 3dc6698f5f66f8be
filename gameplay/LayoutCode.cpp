/*
 * Turns a touch layout into bytes and the bytes into text, and back. A head of five bytes holds
 * the version, mirroring, canvas width and control count; each control then takes four bytes and
 * the checksum two. Decoding runs the same steps in reverse and tests length, checksum, head and
 * each control on the way, so a caller gets a whole layout or none. Encoding rounds, and quantized
 * makes the round trip to give what is left.
 */
#include "gameplay/LayoutCode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr std::string_view kPrefix = "FF";
constexpr std::uint8_t kVersion = 1;
constexpr float kStep = 4.0f;  // canvas units per step of a place
constexpr float kScaleBase = 0.5f, kScaleStep = 0.05f;
constexpr int kOpacitySteps = 15;
constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kBytes = 5 + 4 * kTouchControlCount + 2;

// Rounds to the nearest step and holds it to what the field can store: an x of 203 is 50.75 steps
// of 4, kept as 51 and read back as 204.
int steps(float v, float step, int most) { return std::clamp(static_cast<int>(std::lround(v / step)), 0, most); }

// The second sum adds up the running first one, so the order of the bytes counts too: 1, 2 gives
// sums 3 and 4, while 2, 1 gives 3 and 5.
std::uint16_t checksum(const std::uint8_t* data, std::size_t n) {
  std::uint32_t a = 0, b = 0;
  for (std::size_t i = 0; i < n; ++i) {
    a = (a + data[i]) % 255;
    b = (b + a) % 255;
  }
  return static_cast<std::uint16_t>(b << 8 | a);
}

std::string toText(const std::vector<std::uint8_t>& bytes) {
  std::string out(kPrefix);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::uint8_t byte : bytes) {
    acc = acc << 8 | byte;
    bits += 8;
    // At most 5 bits wait here from one byte to the next; three bytes make exactly four digits.
    while (bits >= 6) {
      bits -= 6;
      out += kDigits[(acc >> bits) & 63];
    }
  }
  // The last bits are moved up and filled with zeros to make a full digit.
  if (bits > 0) out += kDigits[(acc << (6 - bits)) & 63];
  return out;
}

bool fromText(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const std::size_t v = kDigits.find(c);
    if (v == std::string_view::npos) {
      error = std::string("no code holds '") + c + "'";
      return false;
    }
    // Fewer than 8 bits wait between characters, so 24 are plenty and those already written fall
    // away. Bits left at the end are the encoder's filling and are dropped.
    acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return true;
}
}  // namespace

std::string encodeLayout(const TouchLayout& layout) {
  std::vector<std::uint8_t> b;
  const int width = steps(layout.canvasWidth, kStep, 0xffff);
  b = {kVersion, static_cast<std::uint8_t>(layout.mirrored ? 1 : 0), static_cast<std::uint8_t>(width >> 8),
       static_cast<std::uint8_t>(width & 0xff), static_cast<std::uint8_t>(kTouchControlCount)};
  for (const ControlPlace& p : layout.controls) {
    // From the top bit down: placed, shown, 10 bits of x, 8 of y, 5 of size, 4 of opacity and 3
    // left at zero. The farthest place that fits is x 4092, y 1020.
    std::uint32_t v = 0;
    v |= (p.placed ? 1u : 0u) << 31;
    v |= (p.shown ? 1u : 0u) << 30;
    v |= static_cast<std::uint32_t>(steps(p.placed ? p.center.x : 0, kStep, 1023)) << 20;
    v |= static_cast<std::uint32_t>(steps(p.placed ? p.center.y : 0, kStep, 255)) << 12;
    v |= static_cast<std::uint32_t>(steps(std::clamp(p.scale, kScaleBase, kMaxControlScale) - kScaleBase, kScaleStep,
                                          31)) << 7;
    v |= static_cast<std::uint32_t>(steps(std::clamp(p.opacity, kMinControlOpacity, 1.0f) - kMinControlOpacity,
                                          (1.0f - kMinControlOpacity) / kOpacitySteps, kOpacitySteps)) << 3;
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  const std::uint16_t sum = checksum(b.data(), b.size());
  b.push_back(static_cast<std::uint8_t>(sum >> 8));
  b.push_back(static_cast<std::uint8_t>(sum & 0xff));
  return toText(b);
}

std::optional<TouchLayout> decodeLayout(std::string_view code, std::string& error) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!code.empty() && blank(code.front())) code.remove_prefix(1);
  while (!code.empty() && blank(code.back())) code.remove_suffix(1);
  if (code.empty()) {
    error = "it is empty";
    return std::nullopt;
  }
  if (code.substr(0, kPrefix.size()) != kPrefix) {
    error = "it does not begin with " + std::string(kPrefix);
    return std::nullopt;
  }
  std::vector<std::uint8_t> b;
  if (!fromText(code.substr(kPrefix.size()), b, error)) return std::nullopt;
  // Must come before the checksum and the fields, which index the bytes without looking at the
  // length.
  if (b.size() != kBytes) {
    error = std::to_string(code.size()) + " characters, not " + std::to_string(encodeLayout(TouchLayout{}).size());
    return std::nullopt;
  }
  if (checksum(b.data(), b.size() - 2) != (b[b.size() - 2] << 8 | b[b.size() - 1])) {
    error = "a character is wrong";
    return std::nullopt;
  }
  if (b[0] != kVersion || b[4] != kTouchControlCount || (b[1] & ~1u) != 0) {
    error = "made by another version";
    return std::nullopt;
  }
  TouchLayout layout;
  layout.mirrored = b[1] & 1;
  layout.canvasWidth = static_cast<float>(b[2] << 8 | b[3]) * kStep;
  if (layout.canvasWidth < 2 * kMinTouchTarget) {
    error = "made on a screen " + std::to_string(static_cast<int>(layout.canvasWidth)) + " units wide";
    return std::nullopt;
  }
  for (int i = 0; i < kTouchControlCount; ++i) {
    const std::uint8_t* q = &b[5 + 4 * i];
    const std::uint32_t v = std::uint32_t{q[0]} << 24 | std::uint32_t{q[1]} << 16 | std::uint32_t{q[2]} << 8 | q[3];
    ControlPlace& p = layout.controls[i];
    p.placed = v >> 31 & 1;
    p.shown = v >> 30 & 1;
    p.center = p.placed ? glm::vec2((v >> 20 & 1023) * kStep, (v >> 12 & 255) * kStep) : glm::vec2(0.0f);
    p.scale = kScaleBase + static_cast<float>(v >> 7 & 31) * kScaleStep;
    const int opacity = static_cast<int>(v >> 3 & 15);
    p.opacity = kMinControlOpacity + static_cast<float>(opacity) * (1.0f - kMinControlOpacity) / kOpacitySteps;
    // Five bits can name a size above the maximum, so it is tested here, with a little allowance
    // for float rounding.
    if ((v & 7) != 0 || opacity > kOpacitySteps || p.scale > kMaxControlScale + 1e-4f ||
        (!p.shown && !controlInfo(i).optional)) {
      error = std::string("a ") + controlInfo(i).caption + " the editor does not make";
      return std::nullopt;
    }
  }
  return layout;
}

TouchLayout quantized(const TouchLayout& layout) {
  std::string error;
  // A layout whose own code would be refused, such as one with too narrow a canvas, comes back as
  // the default.
  return decodeLayout(encodeLayout(layout), error).value_or(TouchLayout{});
}
