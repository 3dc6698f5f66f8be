#pragma once
// One entry of a shop list: one gun with its buy and select controls, its selected mark, its
// name and the gun's model shown while the entry is centred.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "gameplay/SceneChecks.h"

namespace engine {
class KeyValueStore;
}

class WeaponSelectionBtnController : public engine::Component {
 public:
  /// The entry's number in its list.
  int gunIndex = 0;
  /// 0: the gun is free and always owned.
  int gunPrice = 0;
  bool isSniper = true;
  engine::Ref<engine::GameObject> selectButton, selectedText, buyObj;
  /// The gun's preview, shown while the entry is centred. It holds the gun's picture now and
  /// takes its 3D model once the renderer puts meshes in scenes.
  engine::Ref<engine::GameObject> gun3D;
  std::string weaponName;

  void onEnable() override;
  void onDisable() override;

  /// The list centred entry `index`.
  void setUpNewIndex(int index);

  /// The gun this entry sells, if any.
  std::optional<int> gun() const;
  /// The gun whose "Bought" key this entry reads: an entry without a gun falls back to gun 0.
  int ownershipGun() const { return gun().value_or(0); }
  /// Bought before, or free.
  bool owned(const engine::KeyValueStore& store) const;
  bool buyShown() const;
  void showSelected(bool selected);

  static void reflect(engine::TypeBuilder<WeaponSelectionBtnController>& t);

 private:
  void startFade();
  engine::Routine fade(float from, float to, float rate);
  engine::RoutineHandle fade_;
  /// The list may centre an entry before the entry itself is shown; the fade then starts when
  /// it is.
  bool centred_ = false;
  bool fadePending_ = false;
  SceneChecks checks_;
};
