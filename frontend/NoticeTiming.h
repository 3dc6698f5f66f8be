#pragma once

// How long a passing notice ("no video now", "not enough Dollars") stays before it hides itself;
// every screen that shows one keeps it up the same time.
inline constexpr float kNoticeSeconds = 2.0f;
