#pragma once
// Objects back into the JSON of scene files: used to clone object trees at run time.
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

class GameObject;
class World;
struct SceneBuild;
struct WriteContext;

/// The object tree as a scene object; references go through ctx.encode.
Json writeObjectTree(const GameObject& root, WriteContext& ctx);
/// A copy of the tree, built but not in the world: references inside point into the copy.
bool cloneObject(World& world, const GameObject& original, SceneBuild& out, std::string& error);

}  // namespace engine
