#pragma once
// Which build this program is: replays name it and refuse another build's.
namespace engine {
const char* buildId();
}
