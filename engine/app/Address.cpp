/*
 * Turns a dotted text address into get and set functions for one value in the world.
 * resolveAddress() picks the starting point (an object before a colon, a static, a component type
 * or an object path), and walk() follows the remaining parts with a Cursor. The functions built
 * for objects and components hold Ref handles and check them at each call, so a target that is
 * gone reads as null and refuses writes. CachedAddress keeps a result between calls, and
 * resolveCallTarget() builds on the same lookup to find a component and its operation.
 */
#include "engine/app/Address.h"

#include <sstream>
#include <vector>

#include "engine/core/Euler.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SceneReader.h"

namespace engine {
namespace {

// A separator at the end adds no empty part, and an empty text gives no parts at all, so "Path:"
// leaves walk() nothing to read and names the object itself.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  return out;
}

// When component is set, object is its owner. With component null the cursor stands on the object
// itself, and both are null after following an empty reference.
struct Cursor {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

ReadContext contextFor(World& world) { return world.readContext(); }

// Returns false and leaves out untouched for a name it does not know, so walk() can go on to try
// types and fields. Each setter checks the object and the JSON value before it changes anything.
bool objectBuiltin(World& world, GameObject* o, const std::string& name, Resolved& out) {
  Ref<GameObject> ref(o);
  auto alive = [ref]() { return ref.get(); };
  WriteContext w = world.writeContext();
  auto vec = [w](const glm::vec3& v) mutable { return Codec<glm::vec3>::write(v, w); };
  auto readVec = [&world](const Json& j, glm::vec3& v, std::string& e) {
    ReadContext ctx = world.readContext();
    if (!Codec<glm::vec3>::read(j, v, ctx)) {
      e = ctx.error;
      return false;
    }
    return true;
  };
  auto gone = [](std::string& e) {
    e = "the object is gone";
    return false;
  };
  if (name == "activeSelf") {
    out.get = [alive] { return alive() ? Json(alive()->activeSelf()) : Json(nullptr); };
    out.set = [alive, gone](const Json& j, std::string& e) {
      if (!alive()) return gone(e);
      if (!j.is_boolean()) {
        e = "expected true or false";
        return false;
      }
      alive()->setActive(j.get<bool>());
      return true;
    };
  } else if (name == "activeInHierarchy") {
    // set stays null, which marks the value as read-only.
    out.get = [alive] { return alive() ? Json(alive()->activeInHierarchy()) : Json(nullptr); };
  } else if (name == "name" || name == "tag") {
    const bool isName = name == "name";
    out.get = [alive, isName] {
      return alive() ? Json(isName ? alive()->name() : alive()->tag()) : Json(nullptr);
    };
    out.set = [alive, isName, gone](const Json& j, std::string& e) {
      if (!alive()) return gone(e);
      if (!j.is_string()) {
        e = "expected a string";
        return false;
      }
      if (isName) alive()->setName(j.get<std::string>());
      else alive()->setTag(j.get<std::string>());
      return true;
    };
  } else if (name == "layer") {
    out.get = [alive] { return alive() ? Json(alive()->layer()) : Json(nullptr); };
    out.set = [alive, gone](const Json& j, std::string& e) {
      if (!alive()) return gone(e);
      int layer = 0;
      if (!readLayer(j, layer, e)) return false;
      alive()->setLayer(layer);
      return true;
    };
  } else if (name == "position" || name == "localPosition" || name == "localScale" || name == "rotation" ||
             name == "localRotation") {
    // Copied because name refers into the list of address parts, which is gone by the time get or
    // set runs. Both rotations are read and written as Euler angles, not quaternions.
    const std::string which = name;
    out.get = [alive, vec, which]() mutable {
      GameObject* g = alive();
      if (!g) return Json(nullptr);
      Transform& t = g->transform();
      if (which == "position") return vec(t.position());
      if (which == "localPosition") return vec(t.localPosition());
      if (which == "localScale") return vec(t.localScale());
      if (which == "rotation") return vec(t.eulerAngles());
      return vec(t.localEulerAngles());
    };
    out.set = [alive, readVec, which, gone](const Json& j, std::string& e) {
      GameObject* g = alive();
      if (!g) return gone(e);
      glm::vec3 v;
      if (!readVec(j, v, e)) return false;
      Transform& t = g->transform();
      if (which == "position") t.setPosition(v);
      else if (which == "localPosition") t.setLocalPosition(v);
      else if (which == "localScale") t.setLocalScale(v);
      else if (which == "rotation") t.setEulerAngles(v);
      else t.setLocalEulerAngles(v);
      return true;
    };
  } else {
    return false;
  }
  return true;
}

// The functions keep a pointer to the FieldInfo and a reference to the world, so both must outlive
// the Resolved. The component may go earlier; ref notices that.
bool fieldOf(World& world, Component* c, const FieldInfo& f, Resolved& out) {
  Ref<Component> ref(c);
  const FieldInfo* field = &f;
  out.get = [&world, ref, field] {
    Component* comp = ref.get();
    if (!comp) return Json(nullptr);
    WriteContext w = world.writeContext();
    return field->write(static_cast<const Component*>(comp), w);
  };
  out.set = [&world, ref, field](const Json& j, std::string& e) {
    Component* comp = ref.get();
    if (!comp) {
      e = "the component is gone";
      return false;
    }
    // A new context for each write, so the error handed back belongs to this value alone.
    ReadContext ctx = contextFor(world);
    if (!field->read(comp, j, ctx)) {
      e = ctx.error;
      return false;
    }
    return true;
  };
  return true;
}

void setCursor(Cursor& cur, Referable* r) {
  // Cleared first, so a null target leaves an empty cursor; walk() reports that as soon as another
  // part follows.
  cur = {};
  if (auto* o = dynamic_cast<GameObject*>(r)) cur.object = o;
  else if (auto* c = dynamic_cast<Component*>(r)) {
    cur.component = c;
    cur.object = &c->gameObject();
  }
}

// Walks the remaining parts from a cursor; the last part is the value.
bool walk(World& world, Cursor cur, const std::vector<std::string>& parts, std::size_t i, Resolved& out,
          std::string& error) {
  // Each part is tried in a fixed order: a field of the current component, enabled, gameObject, a
  // built-in object value, a component type, then a field of any component on the object. The
  // first match wins, so a component's own "name" field hides the object's name.
  for (; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    const bool last = i + 1 == parts.size();
    if (!cur.object) {
      error = "\"" + p + "\": the reference before it is empty";
      return false;
    }
    if (cur.component) {
      const TypeInfo* t = cur.component->type();
      if (const FieldInfo* f = t ? t->findField(p) : nullptr) {
        if (last) {
          fieldOf(world, cur.component, *f, out);
          // A reference also names what it points at (a button to click).
          if (f->follow) {
            // An empty reference still resolves, since its value can be read and written; object
            // and component just stay null.
            Cursor target;
            setCursor(target, f->follow(static_cast<const Component*>(cur.component)));
            out.object = target.object;
            out.component = target.component;
          }
          return true;
        }
        if (!f->follow) {
          error = "\"" + p + "\" is not a reference and cannot be followed";
          return false;
        }
        setCursor(cur, f->follow(static_cast<const Component*>(cur.component)));
        // Makes CachedAddress look the address up again on each call, because assigning this field
        // would move everything after it to another target.
        out.followsReference = true;
        continue;
      }
      if (p == "enabled" && last) {
        Ref<Component> ref(cur.component);
        out.get = [ref] { return ref ? Json(ref->enabled()) : Json(nullptr); };
        out.set = [ref](const Json& j, std::string& e) {
          if (!ref || !j.is_boolean()) {
            e = "expected true or false";
            return false;
          }
          ref->setEnabled(j.get<bool>());
          return true;
        };
        return true;
      }
      if (p == "gameObject") {
        // Steps back to the object, so that the parts after this one, or the final value, mean the
        // object and not the component.
        cur.component = nullptr;
        if (last) break;
        continue;
      }
    }
    // On the object: its own values, a component by type, or a field of one of its components.
    if (last && objectBuiltin(world, cur.object, p, out)) {
      out.object = cur.object;
      return true;
    }
    // Works from a component as well as from the object: in "Type.OtherType.field" the second name
    // moves the cursor to a sibling component.
    if (const TypeInfo* t = world.registry().find(p)) {
      Component* c = cur.object->getComponent(*t);
      if (!c) {
        error = "\"" + cur.object->name() + "\" has no " + p;
        return false;
      }
      cur.component = c;
      continue;
    }
    // Shorthand that leaves out the type: the first component in the object's list with such a
    // field is taken, and components without type information are passed over.
    bool found = false;
    for (auto& c : cur.object->components())
      if (c->type() && c->type()->findField(p)) {
        cur.component = c.get();
        found = true;
        break;
      }
    // The next round is sure to match in the component branch above, so stepping back cannot loop
    // forever.
    if (found) {
      --i;  // read the field from the component just found
      continue;
    }
    error = "no value \"" + p + "\" on \"" + cur.object->name() + "\"";
    return false;
  }
  // Ends on an object or component: its value is its path.
  out.object = cur.object;
  out.component = cur.component;
  Ref<GameObject> ro(cur.object);
  Ref<Component> rc(cur.component);
  // Remembered apart from rc, which turns null once the component is gone. Without it the value
  // would then switch from the component's path to the object's.
  const bool isComponent = cur.component != nullptr;
  out.get = [&world, ro, rc, isComponent] {
    WriteContext w = world.writeContext();
    if (isComponent) return rc ? encodeReference(w, rc.get()) : Json(nullptr);
    return ro ? encodeReference(w, ro.get()) : Json(nullptr);
  };
  return true;
}

}  // namespace

bool resolveAddress(World& world, const std::string& address, Resolved& out, std::string& error) {
  // The caller may pass a used Resolved; functions and pointers from an earlier lookup must not
  // survive a failed one.
  out = {};
  if (address.empty()) {
    error = "empty address";
    return false;
  }
  const auto colon = address.find(':');
  // The text before the first colon is not split at dots, so this form also reaches objects whose
  // path contains them.
  if (colon != std::string::npos) {
    GameObject* o = world.find(address.substr(0, colon), true);
    if (!o) {
      error = "no object at \"" + address.substr(0, colon) + "\"";
      return false;
    }
    auto parts = split(address.substr(colon + 1), '.');
    return walk(world, Cursor{o, nullptr}, parts, 0, out, error);
  }
  auto parts = split(address, '.');
  // Statics: the longest registered prefix.
  for (std::size_t n = parts.size(); n >= 2; --n) {
    std::string prefix = parts[0];
    for (std::size_t k = 1; k < n; ++k) prefix += "." + parts[k];
    if (const StaticField* s = world.registry().findStatic(prefix)) {
      if (n == parts.size()) {
        out.get = [&world, s] {
          WriteContext w = world.writeContext();
          return s->write(w);
        };
        out.set = [&world, s](const Json& j, std::string& e) {
          ReadContext ctx = world.readContext();
          if (!s->read(j, ctx)) {
            e = ctx.error;
            return false;
          }
          return true;
        };
        return true;
      }
      if (!s->follow) {
        error = "\"" + prefix + "\" is not a reference and cannot be followed";
        return false;
      }
      Cursor cur;
      setCursor(cur, s->follow());
      out.followsReference = true;
      return walk(world, cur, parts, n, out, error);
    }
  }
  // A registered type name wins over an object of the same name. If no component of that type is
  // found, the lookup fails here and the name is not tried as an object.
  if (const TypeInfo* t = world.registry().find(parts[0])) {
    Component* found = world.findComponent(*t);
    if (!found) {
      error = "no " + parts[0] + " on an active object";
      return false;
    }
    return walk(world, Cursor{&found->gameObject(), found}, parts, 1, out, error);
  }
  // An object path, perhaps followed by values; hidden objects can be looked at too.
  GameObject* o = world.find(parts[0], true);
  if (!o) {
    error = "\"" + parts[0] + "\" is neither a type, a static nor an object";
    return false;
  }
  return walk(world, Cursor{o, nullptr}, parts, 1, out, error);
}

// The returned pointer refers to resolved_, which a later lookup overwrites, so use it before
// calling again. On success error comes back empty, clearing what the caller held.
const Resolved* CachedAddress::resolve(std::string& error) {
  // What did not resolve is looked for again every time, as before: "not yet" is cheap to be wrong about.
  if (!ok_ || world_.structureVersion() != version_ || resolved_.followsReference) {
    version_ = world_.structureVersion();
    error_.clear();
    ok_ = resolveAddress(world_, address_, resolved_, error_);
    ++lookups_;
  }
  error = error_;
  return ok_ ? &resolved_ : nullptr;
}

// The last dot parts the operation from the head. For "UIController.button.click", the head
// "UIController.button" goes through resolveAddress(), and the component that reference field
// points at becomes the target. Rely on component and operation only when this returns true.
bool resolveCallTarget(World& world, const std::string& address, Component*& component, std::string& operation,
                       std::string& error) {
  const auto dot = address.rfind('.');
  if (dot == std::string::npos || dot + 1 == address.size()) {
    error = "expected \"Type.operation\"";
    return false;
  }
  operation = address.substr(dot + 1);
  const std::string head = address.substr(0, dot);
  const auto colon = head.find(':');
  component = nullptr;
  if (colon != std::string::npos) {
    // Everything after the colon is one type name here, so this form follows no references.
    GameObject* o = world.find(head.substr(0, colon));
    const TypeInfo* t = world.registry().find(head.substr(colon + 1));
    if (!o || !t) {
      error = !o ? "no active object at \"" + head.substr(0, colon) + "\"" : "unknown type \"" + head.substr(colon + 1) + "\"";
      return false;
    }
    component = o->getComponent(*t);
  } else {
    Resolved r;
    if (!resolveAddress(world, head, r, error)) return false;
    // Null when the head ends on a plain value, a static or an object; the check below turns that
    // into an error.
    component = r.component;
  }
  if (!component) {
    error = "\"" + head + "\" names no component";
    return false;
  }
  if (!component->type() || !component->type()->findMethod(operation)) {
    error = (component->type() ? component->type()->name() : std::string("the component")) + " has no operation \"" +
            operation + "\"";
    return false;
  }
  return true;
}

}  // namespace engine
