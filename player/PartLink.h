#pragma once
// A link to one component of the player's body by its registered type name. The hands read the
// walker's states, the health component's zoom flag and hit marker, the look's recoil, and the
// damage operations of what they hit this way, so a weapon keeps working on a rig that lacks a
// part (a bare test rig, a showroom gun): a missing part or field reads as its fallback and
// writes go nowhere.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Json.h"

class PartLink {
 public:
  PartLink() = default;
  explicit PartLink(std::string typeName) : typeName_(std::move(typeName)) {}

  /// Finds the part on `holder` (or its children, inactive ones too); empty when there is none.
  void bind(engine::GameObject* holder);
  engine::Component* get() const { return part_.get(); }
  explicit operator bool() const { return part_.get() != nullptr; }

  bool getBool(std::string_view field, bool fallback = false) const;
  float getFloat(std::string_view field, float fallback = 0) const;
  void setBool(std::string_view field, bool value) const;
  void setFloat(std::string_view field, float value) const;
  /// Writes a field from its JSON form (a reference written with the world's context).
  void set(std::string_view field, const engine::Json& value) const { write(field, value); }
  /// Adds to a float field (the look's recoil).
  void addFloat(std::string_view field, float amount) const { setFloat(field, getFloat(field) + amount); }
  /// Calls a registered operation with its arguments; false when the part or operation is missing.
  bool call(std::string_view operation, const engine::Json& args = engine::Json::array()) const;

 private:
  engine::Json read(std::string_view field) const;
  void write(std::string_view field, const engine::Json& value) const;

  std::string typeName_;
  engine::Ref<engine::Component> part_;
};

/// Calls a registered operation on a component found by type name on `object` itself; returns
/// whether a component took it. `requireEnabledOwner` names a reference field whose target
/// component must be enabled (a body part's AI), empty for none.
bool callPart(engine::GameObject& object, std::string_view typeName, std::string_view operation,
              const engine::Json& args, std::string_view requireEnabledOwner = {});
