/*
 * Turns a recorded run into text and back, and moves that text to and from a file. The writer and
 * the parser mirror each other: both carry a running frame time from line to line, so a frame line
 * can depend on those before it. Saving stamps the build id first; loading reads the file whole
 * and refuses it in a fixed order, by first line, description, build, frames and end count.
 */
#include "engine/app/ReplayTape.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/BuildId.h"

namespace engine {
namespace {

// Compared with the whole first line, so even a trailing blank or carriage return there makes a
// text unreadable.
constexpr const char* kMagic = "fieldfire-replay 1";

// to_chars without a precision gives the shortest text that reads back to the same float, whatever
// the locale: 0.1f becomes "0.1" and returns bit for bit.
void putFloat(std::string& out, float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, ec == std::errc() ? end : buf);
}

// The whole piece must be a number, so "1.5x" fails. from_chars also accepts "inf" and "nan",
// which is why isfinite is tested.
bool getFloat(std::string_view s, float& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// Refuses leftovers such as "12a", an empty piece and a value outside int.
bool getInt(std::string_view s, int& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Gives one piece more than there are separators: "a,,b" gives "a", "" and "b", and an empty input
// gives one empty piece. The pieces point into s and must not outlive its text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t at = s.find(sep);
    out.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + 1);
  }
}

// One token: "d<dt>", "t<finger>,<action>[,<x>,<y>]", "k<0|1><key>" or
// "p<kind>,<index>,<x>,<y>,<z>".
bool parseToken(std::string_view tok, ReplayFrame& f, float& dt) {
  // Two blanks in a row, or one at the end of a line, give an empty token and so refuse the frame.
  if (tok.empty()) return false;
  const char kind = tok.front();
  tok.remove_prefix(1);
  if (kind == 'd') {
    // Sets the caller's running frame time. A negative one is refused because below zero stands
    // for "none given yet".
    if (!getFloat(tok, dt) || dt < 0) return false;
    return true;
  }
  // Handled before the split at commas, so a key name may itself hold a comma.
  if (kind == 'k') {
    if (tok.size() < 2 || (tok[0] != '0' && tok[0] != '1')) return false;
    f.input.keys.emplace_back(std::string(tok.substr(1)), tok[0] == '1');
    return true;
  }
  const std::vector<std::string_view> parts = split(tok, ',');
  if (kind == 't') {
    QueuedInput::TouchItem t;
    int action = 0;
    // Two parts are a touch without a position, four a touch with one. The range test keeps the
    // cast below within 0 to 3.
    if ((parts.size() != 2 && parts.size() != 4) || !getInt(parts[0], t.finger) || t.finger < 0 ||
        !getInt(parts[1], action) || action < 0 || action > 3)
      return false;
    t.action = static_cast<TouchAction>(action);
    if (parts.size() == 4) {
      glm::vec2 p;
      if (!getFloat(parts[2], p.x) || !getFloat(parts[3], p.y)) return false;
      t.position = p;
    } else if (t.action == TouchAction::Down || t.action == TouchAction::Move) {
      // Down and Move need a position; the other actions may come without one.
      return false;
    }
    f.input.touches.push_back(t);
    return true;
  }
  if (kind == 'p') {
    QueuedInput::PadItem p;
    int k = 0;
    if (parts.size() != 5 || !getInt(parts[0], k) || k < 0 || k > 3 || !getInt(parts[1], p.index) ||
        p.index < 0 || !getFloat(parts[2], p.value.x) || !getFloat(parts[3], p.value.y) ||
        !getFloat(parts[4], p.value.z))
      return false;
    p.kind = static_cast<QueuedInput::PadItem::Kind>(k);
    f.input.pad.push_back(p);
    return true;
  }
  return false;
}

}  // namespace

// Summed in double, so small float steps are not lost against a long total.
double ReplayTape::seconds() const {
  double s = 0;
  for (const ReplayFrame& f : frames) s += f.dt;
  return s;
}

// A first frame of 0.5 s with finger 0, action 1 at (3, 4) becomes "|d0.5 t0,1,3,4"; a second of
// the same length without input is just "|".
std::string replayText(const ReplayTape& tape) {
  std::string out = std::string(kMagic) + "\n" + tape.meta.dump() + "\n";
  float dt = -1;
  for (const ReplayFrame& f : tape.frames) {
    // The game's record first: it never holds '|' or a line break, the input after it may.
    for (char c : f.game) out.push_back(c == '|' || c == '\n' || c == '\r' ? ' ' : c);
    // Written even with nothing on either side, since the parser refuses a line without a bar.
    out.push_back('|');
    std::string tokens;
    auto sep = [&tokens] {
      if (!tokens.empty()) tokens.push_back(' ');
    };
    // Compared exactly: the time is written only when it changes, and the parser repeats the last
    // one.
    if (f.dt != dt) {
      dt = f.dt;
      sep();
      tokens += "d";
      putFloat(tokens, dt);
    }
    for (const QueuedInput::TouchItem& t : f.input.touches) {
      sep();
      tokens += "t" + std::to_string(t.finger) + "," + std::to_string(static_cast<int>(t.action));
      if (t.position) {
        tokens += ",";
        putFloat(tokens, t.position->x);
        tokens += ",";
        putFloat(tokens, t.position->y);
      }
    }
    for (const auto& [key, down] : f.input.keys) {
      sep();
      tokens += std::string("k") + (down ? "1" : "0") + canonicalKeyName(key);
    }
    for (const QueuedInput::PadItem& p : f.input.pad) {
      sep();
      tokens += "p" + std::to_string(static_cast<int>(p.kind)) + "," + std::to_string(p.index);
      for (int i = 0; i < 3; ++i) {
        tokens += ",";
        putFloat(tokens, p.value[i]);
      }
    }
    out += tokens + "\n";
  }
  out += "end " + std::to_string(tape.frames.size()) + "\n";
  return out;
}

// The tape is emptied first and filled while reading, so after a failure it may hold part of a
// run: look at the result before using it.
ReplayLoad parseReplay(const std::string& text, const std::string& name, ReplayTape& tape, std::string& error) {
  tape = ReplayTape{};
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    error = name + " is not a Fieldfire replay (its first line is not \"" + kMagic + "\")";
    return ReplayLoad::Unreadable;
  }
  if (!std::getline(in, line)) {
    error = name + " is cut short: it ends before its description";
    return ReplayLoad::Unreadable;
  }
  // getline succeeds on a last line without a line break but sets eof, which is how a cut
  // description shows.
  if (in.eof()) {
    error = name + " is cut short: it ends in the middle of its description";
    return ReplayLoad::Unreadable;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  tape.meta = Json::parse(line, nullptr, false);
  if (tape.meta.is_discarded() || !tape.meta.is_object() || !tape.meta.contains("build") ||
      !tape.meta["build"].is_string()) {
    error = name + ": line 2: the description is not a JSON object naming its build";
    return ReplayLoad::Unreadable;
  }
  const std::string build = tape.meta["build"].get<std::string>();
  // Tested before any frame is read, so OtherBuild leaves the description filled in and no frames.
  if (build != buildId()) {
    error = name + " was recorded by build " + build + " and this is build " + buildId() +
            ": a replay plays only on the build that recorded it";
    return ReplayLoad::OtherBuild;
  }
  float dt = -1;
  long lineNo = 2;
  while (std::getline(in, line)) {
    ++lineNo;
    // Tested before the cut-short check, so the end line may lack its line break. "end 120" cut to
    // "end 12" is still caught by the count.
    if (line.rfind("end ", 0) == 0) {
      int count = -1;
      if (!getInt(std::string_view(line).substr(4), count) || count != static_cast<int>(tape.frames.size())) {
        error = name + ": line " + std::to_string(lineNo) + ": the end line counts " + line.substr(4) +
                " frames but the file holds " + std::to_string(tape.frames.size());
        return ReplayLoad::Unreadable;
      }
      return ReplayLoad::Ok;
    }
    // Every line ends with a line break: a last line without one is where the file was cut.
    if (in.eof()) {
      error = name + " is cut short: it ends in the middle of frame " + std::to_string(tape.frames.size() + 1);
      return ReplayLoad::Unreadable;
    }
    ReplayFrame f;
    const std::size_t bar = line.find('|');
    bool ok = bar != std::string::npos;
    if (ok) {
      f.game = line.substr(0, bar);
      const std::string_view rest = std::string_view(line).substr(bar + 1);
      // Splitting an empty rest would give one empty token, which parseToken refuses, yet a frame
      // without input is valid.
      if (!rest.empty())
        for (std::string_view tok : split(rest, ' ')) ok = ok && parseToken(tok, f, dt);
    }
    // A time still below zero means no frame so far has given one.
    if (!ok || dt < 0) {
      error = name + ": line " + std::to_string(lineNo) + ": not a frame of a replay";
      return ReplayLoad::Unreadable;
    }
    f.dt = dt;
    tape.frames.push_back(std::move(f));
  }
  error = name + " is cut short: it ends after " + std::to_string(tape.frames.size()) +
          " frames without its end line";
  return ReplayLoad::Unreadable;
}

// Takes the tape by value, so the build id is stamped on a copy and the caller's tape stays as it
// was.
bool saveReplay(const std::string& file, ReplayTape tape, std::string& error) {
  tape.meta["build"] = buildId();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << replayText(tape);
  // Closed before the test, so a failure to write out the last buffered bytes is seen too.
  out.close();
  if (!out) {
    error = "cannot write the replay " + file;
    return false;
  }
  return true;
}

ReplayLoad loadReplay(const std::string& file, ReplayTape& tape, std::string& error) {
  // Hours of play fit in a few megabytes; anything far larger is not a replay worth reading whole.
  constexpr std::uintmax_t kMaxBytes = 256u << 20;
  std::error_code ec;
  // When the size cannot be read the check is passed over, and opening the file decides.
  if (const std::uintmax_t bytes = std::filesystem::file_size(file, ec); !ec && bytes > kMaxBytes) {
    error = "the replay " + file + " is larger than 256 MiB: not a replay of this game";
    return ReplayLoad::Unreadable;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the replay " + file;
    return ReplayLoad::Unreadable;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the replay " + file;
    return ReplayLoad::Unreadable;
  }
  return parseReplay(text.str(), file, tape, error);
}

}  // namespace engine
