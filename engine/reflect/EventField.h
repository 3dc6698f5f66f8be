#pragma once
// An event field: bindings set in a scene ({"target": path, "call": "Type.operation",
// "args": [...]}) and listeners added in code, invoked in that order. Removing listeners removes
// only those added in code; the scene's bindings stay.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"

namespace engine {

class TypeInfo;
struct MethodInfo;

class EventField {
 public:
  struct Binding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    std::string call;  // "Type.operation", as written
    Json args = Json::array();
  };

  /// Calls every binding, then every listener. A binding without arguments whose operation
  /// takes one gets `value` (a slider's or toggle's new value).
  void invoke(const Json& value = nullptr) const;
  int addListener(std::function<void()> listener);
  void removeListener(int id);
  void removeAllListeners() { listeners_.clear(); }

  const std::vector<Binding>& bindings() const { return bindings_; }
  std::vector<Binding>& bindings() { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

template <>
struct Codec<EventField> {
  static bool read(const Json& j, EventField& e, ReadContext& ctx);
  static Json write(const EventField& e, WriteContext& ctx);
};

}  // namespace engine
