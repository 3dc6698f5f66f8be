#pragma once
// The JSON library every reader and writer of the engine shares.
#include <nlohmann/json.hpp>

namespace engine {
// Objects keep the order of their file, so values apply and errors report in reading order.
using Json = nlohmann::ordered_json;
}
