#pragma once
// The one check a web address passes before the game hands it to the platform's opener, and the
// form a refused one takes in the log. Addresses come from configuration, but a file can be
// edited: the check keeps to what a plain link needs, so nothing else can pass as one.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Longer addresses are refused: no page of ours needs more, and some openers cut them short.
constexpr std::size_t kMaxWebAddressLength = 2048;

/// Why the address is not opened, in a few words; empty when it may be: http or https (in any
/// case), "://", a host (a name, an IPv4 address or a bracketed IPv6 one) with an optional port,
/// no user name or password, and after it only printable ASCII a URI allows (a '%' starts two
/// hex digits), kMaxWebAddressLength characters at most.
std::string describeWebAddressProblem(std::string_view address);

/// The text quoted for one log line: quotes and backslashes escaped, control and non-ASCII bytes
/// as \xNN, cut after its first 120 bytes with its full length given.
std::string quotedForLog(std::string_view text);

}  // namespace engine
