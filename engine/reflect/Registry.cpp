/*
 * Lookups by name, C++ type or address, plus the one place where a finished type description
 * enters the registry. insert() files a description under its name and its type index and leaves
 * ownership with types_; the find functions hand out plain pointers into the registry's own
 * storage, or null when nothing matches, so callers test the result first.
 */
#include "engine/reflect/Registry.h"

#include "engine/core/Log.h"

namespace engine {

const std::string* EnumInfo::nameOf(long v) const {
  // When two names share a value, the first one listed is returned.
  for (auto& [name, value] : values)
    if (value == v) return &name;
  return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name) const {
  for (auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
  if (auto it = byName_.find(info->name()); it != byName_.end()) {
    logWarning("type \"" + info->name() + "\" registered twice; the second registration is ignored");
    return *it->second;
  }
  // Both maps take the raw pointer before the move below empties info.
  byName_[info->name()] = info.get();
  byIndex_[info->index()] = info.get();
  types_.push_back(std::move(info));
  return *types_.back();
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index index) const {
  auto it = byIndex_.find(index);
  return it == byIndex_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::enumInfo(std::type_index index) const {
  auto it = enums_.find(index);
  return it == enums_.end() ? nullptr : &it->second;
}

const StaticField* Registry::findStatic(std::string_view address) const {
  auto it = statics_.find(address);
  return it == statics_.end() ? nullptr : &it->second;
}

}  // namespace engine
