#pragma once
// Scene and template files (JSON) into objects. A file is built completely, references and all,
// before anything of it reaches the world, so a broken file changes nothing.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//   "scale", "components": [{"type": "T", "enabled": b, field: value...}], "children": [...]}
// A template instance: {"template": "soldier", ...object keys as patches...,
//   "overrides": {"Child/Path": {...object keys as patches...}}}; its components patch the
//   template's by type and occurrence, its children are added.
// References: "A/B/C" from a scene root, "./X" and "." from the template instance's root (or
//   from the object itself outside templates), "A/B:Type" for one component.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Context.h"
#include "engine/reflect/Json.h"

namespace engine {

class World;

/// Objects built but not yet in the world, in creation order.
struct SceneBuild {
  std::string name;
  std::vector<std::unique_ptr<GameObject>> objects;
  /// The scene's "settings" object, for the layers that read one (navigation).
  Json settings = Json::object();
};

class SceneReader {
 public:
  explicit SceneReader(World& world) : world_(world) {}

  /// Errors read "file: /json/pointer: message".
  bool readSceneFile(const std::filesystem::path& file, SceneBuild& out, std::string& error);
  bool readScene(const Json& doc, const std::string& label, SceneBuild& out, std::string& error);
  bool readTemplate(const std::string& name, SceneBuild& out, std::string& error);
  /// One object tree with a caller's resolver for references (cloning).
  using Resolver = std::function<bool(const Json&, RefTarget&, std::string&)>;
  bool readObjectTree(const Json& object, const std::string& label, const Resolver& resolver,
                      SceneBuild& out, std::string& error);

 private:
  struct Pass;
  /// templateRoot: the object is the top of a template, so its "./" references start at it.
  bool buildObject(Pass& pass, const Json& j, const std::string& ptr, GameObject* parent,
                   GameObject* instanceRoot, GameObject*& made, bool templateRoot = false);
  bool applyKeys(Pass& pass, GameObject& o, const Json& j, const std::string& ptr, GameObject* instanceRoot,
                 bool patch);
  bool applyComponents(Pass& pass, GameObject& o, const Json& list, const std::string& ptr,
                       GameObject* instanceRoot, bool patch);
  bool readFields(Pass& pass, Component& c, const Json& j, const std::string& ptr, GameObject* instanceRoot);
  bool loadTemplateJson(const std::string& name, const Json*& out, std::string& error);
  bool resolvePath(Pass& pass, const std::string& path, GameObject* self, GameObject* instanceRoot,
                   RefTarget& out, std::string& error);
  bool finish(Pass& pass);

  World& world_;
  std::map<std::string, Json> templates_;
};

/// Resolves "A/B:Type" among the world's active scene roots.
bool resolveWorldPath(World& world, const Json& value, RefTarget& out, std::string& error);
/// A layer 0..31, refused (with a message) rather than wrapped into range.
bool readLayer(const Json& value, int& out, std::string& error);
/// Splits "A/B:Type" into the object path and the type name (empty when none).
void splitReference(const std::string& text, std::string& path, std::string& type);

}  // namespace engine
