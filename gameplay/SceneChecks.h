#pragma once
// Guards for what a scene must provide. A scene that leaves a reference empty, or an index that
// points past a list, gets one clear log line naming the object, the field and the operation
// that was skipped, once per component, however often the operation runs.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class KeyValueStore;
}

class SceneChecks {
 public:
  template <class T>
  T* need(const engine::Component& owner, const engine::Ref<T>& ref, const char* field, const char* operation) {
    if (T* t = ref.get()) return t;
    report(owner, std::string("field ") + field + " is empty", operation);
    return nullptr;
  }

  /// list[index] when it exists and is set.
  template <class T>
  T* entry(const engine::Component& owner, const std::vector<engine::Ref<T>>& list, int index, const char* field,
           const char* operation) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
      report(owner, std::string(field) + " has no entry " + std::to_string(index) + " (it has " +
                        std::to_string(list.size()) + ")", operation);
      return nullptr;
    }
    if (T* t = list[index].get()) return t;
    report(owner, std::string(field) + "[" + std::to_string(index) + "] is empty", operation);
    return nullptr;
  }

  /// Shows or hides a scene object; an empty reference is reported.
  void setActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, bool active,
                 const char* field, const char* operation);

  /// The application's store; a world without one (a bare test world) is reported.
  engine::KeyValueStore* store(const engine::Component& owner, const char* operation);

  void report(const engine::Component& owner, const std::string& what, const char* operation);

 private:
  std::set<std::string> reported_;
};
