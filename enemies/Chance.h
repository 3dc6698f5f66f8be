#pragma once
// A yes with probability p (0 never, 1 always).
#include <algorithm>

#include "engine/core/Random.h"

inline bool chance(engine::Random& random, float p) { return p > 0 && random.value() <= std::min(p, 1.0f); }
