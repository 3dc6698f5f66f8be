/*
 * Copies a live object tree by writing it to scene JSON and reading that JSON back through
 * SceneReader. cloneObject first numbers the objects and their copied components, then installs an
 * encoder that turns references into indices, either into the copy or into a side list of outside
 * targets. The reader gets a resolver that turns those indices back into pointers. Numbering,
 * writing and reading have to agree on order and on what is skipped, because the JSON carries
 * positions, not pointers.
 */
#include "engine/reflect/SceneWriter.h"

#include <map>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SceneReader.h"

namespace engine {

Json writeObjectTree(const GameObject& o, WriteContext& ctx) {
  Json j = Json::object();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["position"] = Codec<glm::vec3>::write(o.transform().localPosition(), ctx);
  j["rotation"] = Codec<glm::quat>::write(o.transform().localRotation(), ctx);
  j["scale"] = Codec<glm::vec3>::write(o.transform().localScale(), ctx);
  Json comps = Json::array();
  for (auto& c : o.components()) {
    if (!c->type() || c->isDestroying()) continue;  // code-only components are not copied
    Json cj = Json::object();
    cj["type"] = c->type()->name();
    cj["enabled"] = c->enabled();
    for (const FieldInfo& f : c->type()->fields()) cj[f.name] = f.write(static_cast<const Component*>(c.get()), ctx);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json children = Json::array();
  // Children being destroyed are skipped here and in cloneObject's numbering alike; skipping them
  // in one place only would shift the later indices.
  for (const GameObject* child : o.children())
    if (!child->isDestroying()) children.push_back(writeObjectTree(*child, ctx));
  j["children"] = std::move(children);
  return j;
}

bool cloneObject(World& world, const GameObject& original, SceneBuild& out, std::string& error) {
  // Objects of the tree depth first, the order the reader builds them in, and their copied
  // components by position, so references inside the tree can point into the copy.
  std::map<const GameObject*, int> objectIndex;
  std::map<const Component*, std::pair<int, int>> componentIndex;
  std::vector<const GameObject*> order;
  auto visit = [&](auto& self, const GameObject* o) -> void {
    // The index is taken before descending: a root with children A and B, where A has a child C,
    // numbers root 0, A 1, C 2, B 3.
    objectIndex[o] = static_cast<int>(order.size());
    order.push_back(o);
    for (const GameObject* c : o->children())
      if (!c->isDestroying()) self(self, c);
  };
  visit(visit, &original);
  for (std::size_t i = 0; i < order.size(); ++i) {
    int k = 0;
    // k advances only for components that writeObjectTree writes too, so a code-only one between
    // two typed ones leaves those at 0 and 1.
    for (auto& c : order[i]->components())
      if (c->type() && !c->isDestroying()) componentIndex[c.get()] = {static_cast<int>(i), k++};
  }

  std::vector<RefTarget> external;
  WriteContext wctx = world.writeContext();
  wctx.encode = [&](const Referable* target) -> Json {
    if (auto* o = dynamic_cast<const GameObject*>(target)) {
      if (auto it = objectIndex.find(o); it != objectIndex.end()) return Json{{"$clone", it->second}};
      external.push_back({const_cast<GameObject*>(o), nullptr});
    } else if (auto* c = dynamic_cast<const Component*>(target)) {
      if (auto it = componentIndex.find(c); it != componentIndex.end())
        return Json{{"$clone", it->second.first}, {"$component", it->second.second}};
      // A target not found in the maps counts as outside, and the copy will point at that same
      // live target.
      external.push_back({&c->gameObject(), const_cast<Component*>(c)});
    } else {
      // A null target fails both casts and is written as JSON null.
      return nullptr;
    }
    return Json{{"$external", external.size() - 1}};
  };
  const Json tree = writeObjectTree(original, wctx);

  SceneReader::Resolver resolver = [&](const Json& v, RefTarget& target, std::string& err) {
    if (v.is_object() && v.contains("$external")) {
      target = external.at(v["$external"].get<std::size_t>());
      return true;
    }
    if (!v.is_object() || !v.contains("$clone")) {
      err = "unexpected reference in a copy";
      return false;
    }
    const auto i = v["$clone"].get<std::size_t>();
    // The index is a position in out.objects, so the copied root has to sit at 0 there, and a
    // reference to a later object resolves only once that object is built.
    if (i >= out.objects.size()) {
      err = "reference outside the copy";
      return false;
    }
    target.object = out.objects[i].get();
    if (v.contains("$component")) {
      int k = v["$component"].get<int>();
      // The type test comes first, so code-only components do not use up k: for k = 1 the first
      // typed component lowers it to 0 and the second matches.
      for (auto& c : target.object->components())
        if (c->type() && k-- == 0) {
          target.component = c.get();
          break;
        }
    }
    return true;
  };
  SceneReader reader(world);
  return reader.readObjectTree(tree, "copy of \"" + original.name() + "\"", resolver, out, error);
}

}  // namespace engine
