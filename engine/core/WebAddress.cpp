// WebAddress.cpp: a plain http(s) link and nothing that can pose as one. Refused: user names
// (https://good.example@evil.example opens evil.example), hosts that are not plain names or
// addresses, and any byte a reader could mistake (non-ASCII look-alikes, a right-to-left
// override that turns the text around, spaces, control characters).
#include "engine/core/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters: isxdigit is undefined for a negative char other than EOF.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

/// What RFC 3986 lets stand unescaped after the host ('%' and '#' are handled on their own).
bool isPathCharacter(char c) {
  // Square brackets, quotes and backslashes are not in the set, so they are refused after the
  // host.
  return isAlnum(c) || std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

// Checks the labels between dots one by one. A dotted IPv4 address passes too, as its numbers are
// valid labels.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  // The <= gives a trailing dot one more round: in "a.com." start reaches 6, the size, and the
  // empty label there is refused.
  while (start <= host.size()) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
        !std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(c) || c == '-'; }))
      return false;
    start = dot + 1;
  }
  return true;
}

// Wants at least one colon and nothing but hex digits, colons and dots, so a zone suffix such as
// %eth0 is refused.
bool isIpv6Literal(std::string_view inside) {
  return !inside.empty() && inside.find(':') != std::string_view::npos &&
         std::all_of(inside.begin(), inside.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

bool isPort(std::string_view port) {
  // Five digits at most keep std::stoi in range: the largest value it can meet is 99999.
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) return false;
  const int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

// Judges the part between "://" and the path; an empty string means no problem was found.
std::string authorityProblem(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "it carries a user name or password (user@host)";
  std::string_view host = authority;
  std::string_view port;
  bool hasPort = false;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || !isIpv6Literal(host.substr(1, close - 1)))
      return "its host is not a bracketed IPv6 address";
    // "[::1]:8080" leaves ":8080" here, and "[::1]" leaves nothing, which means no port.
    const std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return "its host is followed by something other than a port";
    hasPort = !after.empty();
    port = hasPort ? after.substr(1) : after;
  } else {
    // Splits at the first colon, so in "a:1:2" the port is "1:2" and fails the digit test.
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
      hasPort = true;
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return "it has no host";
    if (!isHostName(host)) return "its host is not a plain name or address";
  }
  // hasPort tells "host:" from "host": the first has an empty port and is refused, the second
  // needs none.
  if (hasPort && !isPort(port)) return "its port is not a number from 1 to 65535";
  return {};
}

std::string afterHostProblem(std::string_view rest) {
  bool fragment = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" at the end is refused, "%41" passes.
      if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2]))
        return "a '%' in it is not followed by two hex digits";
      i += 2;
    } else if (c == '#') {
      if (fragment) return "it has a second '#'";
      fragment = true;
    } else if (!isPathCharacter(c)) {
      // The character can be quoted as it is, because the caller has already refused everything
      // outside printable ASCII.
      return std::string("it holds the character '") + c + "'";
    }
  }
  return {};
}

}  // namespace

// Returns an empty string for an acceptable address, else the first problem met, worded to follow
// a mention of the address.
std::string describeWebAddressProblem(std::string_view address) {
  if (address.size() > kMaxWebAddressLength)
    return "it is longer than " + std::to_string(kMaxWebAddressLength) + " characters";
  // Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
  // 0x7f).
  if (!std::all_of(address.begin(), address.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
    return "it holds a space, a control character or a non-ASCII character";
  const std::size_t schemeEnd = address.find("://");
  // Without "://" the scheme is empty and refused below, so schemeEnd + 3 is only reached with a
  // real position.
  std::string scheme(address.substr(0, schemeEnd == std::string_view::npos ? 0 : schemeEnd));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
  const std::string_view rest = address.substr(schemeEnd + 3);
  // The host ends at the first '/', '?' or '#', so an '@' later in the path or query is not taken
  // for a user name.
  const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
  if (std::string problem = authorityProblem(rest.substr(0, hostEnd)); !problem.empty()) return problem;
  return afterHostProblem(rest.substr(hostEnd));
}

// Escapes quotes, backslashes, control and non-ASCII bytes, so the text stays on one log line and
// its end is plain to see.
std::string quotedForLog(std::string_view text) {
  constexpr std::size_t kShown = 120;
  static const char* const hex = "0123456789abcdef";
  std::string out = "\"";
  std::size_t used = 0;
  // The opening quote counts, so 120 plain characters fit. An escape begun at the limit is
  // finished, never cut in half.
  for (; used < text.size() && out.size() <= kShown; ++used) {
    const auto c = static_cast<unsigned char>(text[used]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      // High half first: byte 0xe9 becomes \xe9.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  // used stops short of the size only when text was cut, and the note then gives the full length.
  if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
