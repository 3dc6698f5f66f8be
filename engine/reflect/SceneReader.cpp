/*
 * Builds game objects from scene, template and object JSON in two phases. The first walks the
 * document, creates objects and components and reads their fields, while references are queued
 * because their targets may not exist yet; finish() then resolves the queue. A Pass carries the
 * state shared by the steps of one read: the output, the label for messages, the open templates
 * and the queue. A template instance is built from the template's body first and then patched with
 * the instance's own keys. Unknown keys are errors, and a failed read leaves no objects in the
 * output.
 */
#include "engine/reflect/SceneReader.h"

#include <map>

#include "engine/core/World.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/JsonParse.h"
#include "engine/reflect/Registry.h"

namespace engine {

// Lives for one top-level read. Queued lookups hold a reference to it, so finish() must run before
// it goes away.
struct SceneReader::Pass {
  Pass(SceneBuild& o, std::string l) : out(o), label(std::move(l)) {}
  SceneBuild& out;
  // The file now being walked; it changes while a template's body is built and is put back
  // afterwards.
  std::string label;
  // Set by readObjectTree() alone; when null, references go through resolvePath().
  const Resolver* resolver = nullptr;
  // Names of the templates being expanded, outermost first, used to detect cycles.
  std::vector<std::string> templateStack;
  /// References resolved once every object is built, each tied to the reading of the field that
  /// asked for it. A field read again (an instance over its template) replaced the value that the
  /// earlier reading's resolutions point into: they would write the template's targets into the
  /// new value, or into storage it no longer owns, so only the latest reading's are kept.
  using FieldKey = std::pair<const Component*, const FieldInfo*>;
  // Carries its own finished label, because by the time it is resolved pass.label no longer names
  // the file the field came from.
  struct Deferred {
    FieldKey field;
    int reading;
    std::string label;
    std::function<bool(std::string&)> resolve;
  };
  std::vector<Deferred> deferred;
  // How often each field has been read so far. A queued entry counts only while its number equals
  // this one.
  std::map<FieldKey, int> readings;
  std::string error;

  // Returns false so that callers can report and leave in one statement. An empty pointer, the
  // document itself, is shown as "/".
  bool fail(const std::string& ptr, const std::string& message) {
    error = label + ": " + (ptr.empty() ? "/" : ptr) + ": " + message;
    return false;
  }
};

namespace {

// Paths are taken relative to the parent of the content root, so the root folder's name stays
// visible: with root /game/content, the file /game/content/scenes/a.json shows as
// content/scenes/a.json. A file outside that parent would start with ".." and is shown in full.
std::string displayPath(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
  std::error_code ec;
  auto rel = std::filesystem::relative(file, contentRoot.parent_path(), ec);
  if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
  return rel.string();
}

}  // namespace

void splitReference(const std::string& text, std::string& path, std::string& type) {
  // Splits at the last colon, so an object name may contain one if a type follows: "./Gun:Spinner"
  // gives "./Gun" and "Spinner", "A:B:Spinner" gives "A:B" and "Spinner". Without a colon the type
  // is empty, meaning the object itself.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    path = text;
    type.clear();
  } else {
    path = text.substr(0, colon);
    type = text.substr(colon + 1);
  }
}

namespace {

// The object found for a reference, and the one component of it that ":Type" names.
bool completeTarget(const Registry& registry, GameObject* o, const std::string& path, const std::string& type,
                    RefTarget& out, std::string& error) {
  // Callers pass the lookup result unchecked, so a null object is how a path that leads nowhere
  // arrives here.
  if (!o) {
    error = "no object at \"" + path + "\"";
    return false;
  }
  out.object = o;
  if (type.empty()) return true;
  const TypeInfo* t = registry.find(type);
  if (!t) {
    error = "unknown component type \"" + type + "\"";
    return false;
  }
  out.component = o->getComponent(*t);
  if (!out.component) {
    error = "no " + type + " on \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace

// For references met outside a scene read: it searches the live world and has no base object of
// its own to start from.
bool resolveWorldPath(World& world, const Json& value, RefTarget& out, std::string& error) {
  if (!value.is_string()) {
    error = "expected a reference path, got " + jsonTypeName(value);
    return false;
  }
  std::string path, type;
  splitReference(value.get<std::string>(), path, type);
  return completeTarget(world.registry(), world.find(path), path, type, out, error);
}

bool readLayer(const Json& value, int& out, std::string& error) {
  int layer = -1;
  // Text from jsonInteger() is replaced by the message below, so a wrong kind, a value that does
  // not fit and a value outside 0..31 read alike. A number such as 3.0 is refused too, being a
  // float in JSON. out is written only on success.
  if (!value.is_number_integer() || !jsonInteger(value, layer, error) || layer < 0 || layer > 31) {
    error = "expected a layer 0..31, got " + (value.is_number() ? excerpt(value.dump()) : jsonTypeName(value));
    return false;
  }
  out = layer;
  return true;
}

bool SceneReader::readSceneFile(const std::filesystem::path& file, SceneBuild& out, std::string& error) {
  const std::string label = displayPath(file, world_.assets().root());
  Json doc;
  if (!readJsonFile(file, label, doc, error)) return false;
  return readScene(doc, label, out, error);
}

bool SceneReader::readScene(const Json& doc, const std::string& label, SceneBuild& out, std::string& error) {
  Pass pass{out, label};
  // The lambda gives the many early returns a single exit, where the error is copied and the
  // objects are dropped. A name or settings read before the failure stay in out.
  bool ok = [&] {
    if (!doc.is_object()) return pass.fail("", "a scene is an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      const std::string& key = it.key();
      if (key == "name") {
        if (!it->is_string()) return pass.fail("/name", "expected a string");
        out.name = it->get<std::string>();
      } else if (key == "settings") {
        if (!it->is_object()) return pass.fail("/settings", "expected an object");
        out.settings = *it;
      } else if (key != "objects") {
        return pass.fail("/" + pointerSegment(key), "unknown key \"" + key + "\"");
      }
    }
    // Checked after the loop because a missing list must be refused as well. The contains() test
    // has to come first: [] on a const document requires the key to exist.
    const Json* objects = doc.contains("objects") ? &doc["objects"] : nullptr;
    if (!objects || !objects->is_array()) return pass.fail("/objects", "expected a list of objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
      GameObject* made = nullptr;
      if (!buildObject(pass, (*objects)[i], "/objects/" + std::to_string(i), nullptr, nullptr, made)) return false;
    }
    return finish(pass);
  }();
  if (!ok) {
    error = pass.error;
    out.objects.clear();
  }
  return ok;
}

bool SceneReader::readTemplate(const std::string& name, SceneBuild& out, std::string& error) {
  Pass pass{out, "template \"" + name + "\""};
  // Wraps the name in a minimal instance, so a template made by itself takes the same path as one
  // placed in a scene. An unknown name "Foo" therefore reads: template "Foo": /template: no
  // template named "Foo".
  Json instance = Json::object();
  instance["template"] = name;
  GameObject* made = nullptr;
  const bool ok = buildObject(pass, instance, "", nullptr, nullptr, made) && finish(pass);
  if (!ok) {
    error = pass.error;
    out.objects.clear();
  }
  return ok;
}

bool SceneReader::readObjectTree(const Json& object, const std::string& label, const Resolver& resolver,
                                 SceneBuild& out, std::string& error) {
  Pass pass{out, label};
  // The caller's resolver serves the reference fields of the whole tree, including those from
  // templates it uses. It is kept by pointer, which is enough because finish() runs before this
  // function returns.
  pass.resolver = &resolver;
  GameObject* made = nullptr;
  const bool ok = buildObject(pass, object, "", nullptr, nullptr, made) && finish(pass);
  if (!ok) {
    error = pass.error;
    out.objects.clear();
  }
  return ok;
}

// Reads each template from disk once and then serves it from templates_; a failed load is not
// remembered and is tried again next time. out points into that container, and buildObject() goes
// on using it while nested templates add entries, so the container must keep its elements in place
// as it grows.
bool SceneReader::loadTemplateJson(const std::string& name, const Json*& out, std::string& error) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    out = &it->second;
    return true;
  }
  const std::filesystem::path file = world_.assets().file(AssetRef{"template", name});
  if (file.empty()) {
    error = "no template named \"" + name + "\"";
    return false;
  }
  Json doc;
  if (!readJsonFile(file, displayPath(file, world_.assets().root()), doc, error)) return false;
  out = &(templates_[name] = std::move(doc));
  return true;
}

// Makes one object with everything below it and returns it in made. A JSON object with "template"
// is expanded through a recursive call for the template's body; one without gets a fresh
// GameObject.
bool SceneReader::buildObject(Pass& pass, const Json& j, const std::string& ptr, GameObject* parent,
                              GameObject* instanceRoot, GameObject*& made, bool templateRoot) {
  if (!j.is_object()) return pass.fail(ptr, "an object must be a JSON object, got " + jsonTypeName(j));
  if (j.contains("template")) {
    const Json& t = j["template"];
    if (!t.is_string()) return pass.fail(ptr + "/template", "expected a template name");
    const std::string name = t.get<std::string>();
    // With Car including Wheel and Wheel including Car, the stack holds Car and Wheel when Car
    // comes up again, and the message shows "Car -> Wheel -> Car". Without this check the
    // recursion would not end.
    for (const std::string& open : pass.templateStack)
      if (open == name) {
        std::string chain;
        for (const std::string& s : pass.templateStack) chain += s + " -> ";
        return pass.fail(ptr + "/template", "templates include each other: " + chain + name);
      }
    const Json* body = nullptr;
    std::string error;
    if (!loadTemplateJson(name, body, error)) {
      // Errors from reading the file already name their file and place and pass through unchanged.
      // The "no template" error has no place yet and gets one below; it is tested by its beginning
      // because a template name may itself contain ": ".
      if (error.find(": ") != std::string::npos && error.rfind("no template", 0) != 0) {
        pass.error = error;
        return false;
      }
      return pass.fail(ptr + "/template", error);
    }
    // The stack would catch this one level further down; here it is reported at the place that
    // asked for the template.
    if (body->contains("template") && (*body)["template"] == name)
      return pass.fail(ptr + "/template", "templates include each other: " + name + " -> " + name);
    const std::string savedLabel = pass.label;
    // Pointers in messages start again from the top of the template's file, hence the new label
    // here and the empty pointer passed below.
    pass.label = displayPath(world_.assets().file(AssetRef{"template", name}), world_.assets().root());
    pass.templateStack.push_back(name);
    // The template's own references ("./X") are relative to the new object.
    GameObject* root = nullptr;
    const bool built = buildObject(pass, *body, "", parent, nullptr, root, true);
    // Both are undone before the result is tested. The stack holds open templates only, so the
    // same template may be used again by a sibling.
    pass.templateStack.pop_back();
    pass.label = savedLabel;
    if (!built) return false;
    made = root;
    // The instance's own keys come second and so win over the template's. Its "./" references
    // start from the instance, not from the top object of the scene around it.
    return applyKeys(pass, *root, j, ptr, root, true);
  }
  // The flat list owns parents and children alike, and setParent() only links them. The reference
  // taken below stays valid as the list grows, since the objects are held through unique_ptr.
  pass.out.objects.push_back(std::make_unique<GameObject>(world_, "Object"));
  GameObject& o = *pass.out.objects.back();
  if (parent) o.setParent(parent, false);
  made = &o;
  // Outside templates "./" starts from the top object of the file being read.
  GameObject* base = instanceRoot ? instanceRoot : (parent && !templateRoot ? &parent->root() : &o);
  // applyKeys() hands this base on to the children, so "./Gun" means the same object at each depth
  // until a nested template starts a base of its own.
  return applyKeys(pass, o, j, ptr, base, false);
}

// Applies the keys of one JSON object to an existing object. With patch set the object came from a
// template: listed components are matched with those it already has, and "overrides" is accepted.
bool SceneReader::applyKeys(Pass& pass, GameObject& o, const Json& j, const std::string& ptr,
                            GameObject* instanceRoot, bool patch) {
  ReadContext ctx;
  ctx.registry = &world_.registry();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = *it;
    const std::string at = ptr + "/" + pointerSegment(key);
    if (key == "template") continue;
    if (key == "name" || key == "tag") {
      if (!v.is_string()) return pass.fail(at, "expected a string");
      if (key == "name") o.setName(v.get<std::string>());
      else o.setTag(v.get<std::string>());
    } else if (key == "layer") {
      int layer = 0;
      std::string error;
      if (!readLayer(v, layer, error)) return pass.fail(at, error);
      o.setLayer(layer);
    } else if (key == "active") {
      if (!v.is_boolean()) return pass.fail(at, "expected true or false");
      o.setActive(v.get<bool>());
    } else if (key == "position" || key == "scale") {
      // Read into a local first, so the transform changes only when the value is valid.
      glm::vec3 p;
      if (!Codec<glm::vec3>::read(v, p, ctx)) return pass.fail(at, ctx.error);
      if (key == "position") o.transform().setLocalPosition(p);
      else o.transform().setLocalScale(p);
    } else if (key == "rotation") {
      glm::quat q;
      if (!Codec<glm::quat>::read(v, q, ctx)) return pass.fail(at, ctx.error);
      o.transform().setLocalRotation(q);
    } else if (key == "components") {
      if (!applyComponents(pass, o, v, at, instanceRoot, patch)) return false;
    } else if (key == "children") {
      if (!v.is_array()) return pass.fail(at, "expected a list of objects");
      // Children listed by an instance are added to those of the template; an existing child is
      // changed through "overrides".
      for (std::size_t i = 0; i < v.size(); ++i) {
        GameObject* child = nullptr;
        if (!buildObject(pass, v[i], at + "/" + std::to_string(i), &o, patch ? instanceRoot : instanceRoot, child))
          return false;
      }
    } else if (key == "overrides" && patch) {
      // Without patch this key falls through to the unknown key error, as there is no template to
      // override.
      if (!v.is_object()) return pass.fail(at, "expected an object of child paths");
      for (auto ov = v.begin(); ov != v.end(); ++ov) {
        GameObject* target = o.findChild(ov.key());
        const std::string oat = at + "/" + pointerSegment(ov.key());
        if (!target) return pass.fail(oat, "the template has no child \"" + ov.key() + "\"");
        if (!ov->is_object()) return pass.fail(oat, "expected an object");
        // The keys are applied to the child, yet "./" still starts from the instance's root.
        // Patching stays on, so the child's components are matched and overrides can be nested.
        if (!applyKeys(pass, *target, *ov, oat, instanceRoot, true)) return false;
      }
    } else {
      return pass.fail(at, "unknown key \"" + key + "\"");
    }
  }
  return true;
}

// Entries are paired with existing components by type and by order within that type. If the
// template has Spinner, Light, Spinner, then a patch listing two Spinners changes the first and
// the third component, and a further Spinner entry adds a new one.
bool SceneReader::applyComponents(Pass& pass, GameObject& o, const Json& list, const std::string& ptr,
                                  GameObject* instanceRoot, bool patch) {
  if (!list.is_array()) return pass.fail(ptr, "expected a list of components");
  std::map<const TypeInfo*, int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string at = ptr + "/" + std::to_string(i);
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return pass.fail(at, "a component is an object with a \"type\"");
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = world_.registry().find(typeName);
    if (!type) return pass.fail(at + "/type", "unknown component type \"" + typeName + "\"");
    // The number of earlier entries of this type in the list: 0 for the first, 1 for the second.
    const int occurrence = seen[type]++;
    Component* c = nullptr;
    if (patch) {
      int n = 0;
      // n counts matching types only, because && skips n++ when the type differs.
      for (auto& existing : o.components())
        if (existing->type() == type && n++ == occurrence) {
          c = existing.get();
          break;
        }
    }
    if (!c) c = o.addComponent(*type);
    if (!c) return pass.fail(at + "/type", typeName + " cannot be added on its own");
    // Without this key the component keeps its state, which for a patched one is what the template
    // set.
    if (entry.contains("enabled")) {
      if (!entry["enabled"].is_boolean()) return pass.fail(at + "/enabled", "expected true or false");
      c->setEnabled(entry["enabled"].get<bool>());
    }
    if (!readFields(pass, *c, entry, at, instanceRoot)) return false;
  }
  return true;
}

// Reads the fields of one component and queues the lookups they ask for. ctx and found end with
// this call, so whatever a codec queues must not refer to them.
bool SceneReader::readFields(Pass& pass, Component& c, const Json& j, const std::string& ptr,
                             GameObject* instanceRoot) {
  std::vector<std::function<bool(std::string&)>> found;
  ReadContext ctx;
  ctx.registry = &world_.registry();
  ctx.assets = &world_.assets();
  ctx.self = &c.gameObject();
  ctx.deferred = &found;
  GameObject* self = &c.gameObject();
  if (pass.resolver) {
    ctx.resolve = *pass.resolver;
  } else {
    // self and instanceRoot are captured by value because the lookup may run after this function
    // has returned; pass is captured by reference and is still alive in finish().
    ctx.resolve = [this, &pass, self, instanceRoot](const Json& v, RefTarget& out, std::string& error) {
      if (!v.is_string()) {
        error = "expected a reference path, got " + jsonTypeName(v);
        return false;
      }
      return resolvePath(pass, v.get<std::string>(), self, instanceRoot, out, error);
    };
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "enabled") continue;
    const std::string at = ptr + "/" + pointerSegment(key);
    const FieldInfo* f = c.type()->findField(key);
    if (!f) return pass.fail(at, "unknown field \"" + key + "\" of " + c.type()->name());
    // Drops the functions moved out for the previous field, so that found holds the lookups of
    // this one alone.
    found.clear();
    if (!f->read(&c, *it, ctx)) return pass.fail(at, ctx.error);
    const Pass::FieldKey field{&c, f};
    // The count goes up even when the new value asks for no lookup, which cancels the earlier
    // ones. If a template sets a field and its instance sets it again, the template's lookups
    // carry 1, the instance's carry 2, and finish() runs only those with 2.
    const int reading = ++pass.readings[field];
    for (auto& fn : found) pass.deferred.push_back({field, reading, pass.label + ": " + at, std::move(fn)});
  }
  return true;
}

// Finds the target of a reference: "." is the base object, "./Gun" a child below it, and other
// paths start with the name of a root object.
bool SceneReader::resolvePath(Pass& pass, const std::string& text, GameObject* self, GameObject* instanceRoot,
                              RefTarget& out, std::string& error) {
  std::string path, type;
  splitReference(text, path, type);
  GameObject* base = instanceRoot ? instanceRoot : self;
  GameObject* o = nullptr;
  if (path == ".") {
    o = base;
  } else if (path.rfind("./", 0) == 0) {
    o = base->findChild(path.substr(2));
  } else {
    const auto slash = path.find('/');
    // For "Player/Gun" first is "Player" and the rest is "Gun". Without a slash, substr() up to
    // npos takes the whole path and the root itself is the target.
    const std::string first = path.substr(0, slash);
    auto pick = [&](GameObject* root) {
      // The built list also holds children, hence the parent test. A root of the right name that
      // lacks the child leaves o null, so the search goes on to the next root of that name.
      if (o || root->parent() || root->name() != first) return;
      o = slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
    };
    // Objects of this read come before those already in the world, so a reference prefers its own
    // scene when both have a root of the same name.
    for (auto& built : pass.out.objects) pick(built.get());
    if (!o)
      for (GameObject* r : world_.roots()) pick(r);
  }
  return completeTarget(world_.registry(), o, path, type, out, error);
}

// Must run after the last object is built, since a reference may point to something further down
// the document. The first lookup that fails ends the read.
bool SceneReader::finish(Pass& pass) {
  for (auto& d : pass.deferred) {
    // Skips lookups of a value that was read again later; their targets would go into storage that
    // the newer reading replaced.
    if (pass.readings[d.field] != d.reading) continue;
    std::string error;
    if (!d.resolve(error)) {
      pass.error = d.label + ": " + error;
      return false;
    }
  }
  pass.deferred.clear();
  pass.readings.clear();
  return true;
}

}  // namespace engine
