#include "engine/app/BuildId.h"

#ifndef FIELDFIRE_BUILD_ID
#define FIELDFIRE_BUILD_ID "fieldfire-unversioned"
#endif

namespace engine {
const char* buildId() { return FIELDFIRE_BUILD_ID; }
}  // namespace engine
