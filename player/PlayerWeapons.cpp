// PlayerWeapons: start-up numbering, the switch routine, drops and pick-ups, and the holder that
// follows the camera. The per-frame inputs (throws, cycling, number keys) are in
// PlayerWeaponsInput.cpp.
#include "player/PlayerWeapons.h"

#include <string>

#include "engine/anim/MotionPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneComponents.h"
#include "gameplay/GameController.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace {
// How long a switch blocks the next input-driven one.
constexpr float kSwitchBlock = 0.87f;
// The pause between lowering one weapon and raising the next.
constexpr float kSwitchPause = 0.2f;
// A freshly drawn weapon starts this far below its rest height and rises into place.
constexpr float kDrawDrop = 0.3f;
constexpr float kDropThrowForce = 4;
}  // namespace

float PlayerWeapons::now() const { return static_cast<float>(world().time().time()); }

// A switch at 10 s blocks until 10.87 s. The initial switchTime of -16 puts the block in the past,
// so nothing is blocked at time 0.
bool PlayerWeapons::isSwitching() const { return now() < switchTime + kSwitchBlock; }

// Null covers three cases: an index out of range, an empty slot, and an object without a weapon
// component.
WeaponBehavior* PlayerWeapons::behaviorAt(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
  engine::GameObject* w = weaponOrder[index].get();
  return w ? w->getComponent<WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::carried(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || !weaponOrder[index]) return false;
  // A slot without a weapon component (a bare model) is simply shown.
  const WeaponBehavior* b = behaviorAt(index);
  return !b || b->haveWeapon;
}

// Searches for the player and camera only while those references are empty, but binds both part
// links and the input record afresh on each call. SelectWeapon and onUpdate call it again when a
// part is missing, so a player that appears after onStart can still be found.
void PlayerWeapons::findReferences() {
  if (!playerObj) {
    if (auto* body = gameObject().getComponentInParent<FPSPlayer>(engine::FindOptions{true, true}))
      playerObj = &body->gameObject();
    else
      playerObj = world().findWithTag("Player");
  }
  if (!mainCamera) mainCamera = world().findWithTag("MainCamera");
  engine::GameObject* player = playerObj.get();
  walker_.bind(player);
  body_.bind(player);
  input_ = player ? player->getComponentInChildren<InputControl>(engine::FindOptions{true, true}) : nullptr;
}

// The order matters: the lists are filled, then weapons are numbered by slot, then the grenade's
// number is read, and the backup weapon's flags change before the count that depends on them. The
// first draw comes after these steps because SelectWeapon relies on the lists and the bound parts.
void PlayerWeapons::onStart() {
  findReferences();
  weaponBehaviors.clear();
  for (WeaponBehavior* b : gameObject().getComponentsInChildren<WeaponBehavior>(engine::FindOptions{true, true}))
    weaponBehaviors.emplace_back(b);
  // A holder whose lists the scene left empty numbers its weapons in the order they sit under it,
  // and its throwables are those that fire on release.
  if (weaponOrder.empty())
    for (auto& b : weaponBehaviors) weaponOrder.emplace_back(&b->gameObject());
  if (grenadeOrder.empty())
    for (auto& b : weaponBehaviors)
      if (b->fireOnRelease) grenadeOrder.emplace_back(&b->gameObject());
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (WeaponBehavior* b = behaviorAt(static_cast<int>(i))) b->weaponNumber = static_cast<int>(i);
  currentGrenade = 0;
  if (!grenadeOrder.empty() && grenadeOrder[0])
    if (auto* b = grenadeOrder[0]->getComponent<WeaponBehavior>()) {
      GrenadeWeaponBehaviorComponent = b;
      grenadeWeapon = b->weaponNumber;
    }
  if (WeaponBehavior* backup = behaviorAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
  // A first weapon that is out of range or not carried falls back to the empty hands at 0.
  startSelect(carried(firstWeapon) ? firstWeapon : 0, false, false);
  if (!sunLight)
    if (auto* sun = world().findObjectOfType<engine::Light>(engine::FindOptions{false, false})) sunLight = &sun->gameObject();
}

// Starts at 1 because the empty hands aren't counted. With slots 1 to 3 held, slot 1 the backup
// and the other two counting, the total is 2.
void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  for (int i = 1; i < static_cast<int>(weaponOrder.size()); ++i)
    if (const WeaponBehavior* b = behaviorAt(i); b && b->haveWeapon && b->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::startSelect(int index, bool isOffhandThrow, bool endOffhandThrow) {
  startRoutine(SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

// Runs in three stages: refusals that leave the weapons as they were, lowering the current weapon,
// then one pass over weaponOrder that hides the others and raises the target. A refusal gives the
// caller no result, so code that needs to know whether the switch took place has to look at
// currentWeapon afterwards.
engine::Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) {
    engine::logWarning("PlayerWeapons on \"" + gameObject().name() + "\": no weapon " + std::to_string(index) +
                       " in weaponOrder (" + std::to_string(weaponOrder.size()) + " entries); switch skipped");
    co_return;
  }
  if (!walker_ || !body_) findReferences();
  WeaponBehavior* target = behaviorAt(index);
  // Index 0 is exempt because drawing a weapon clears the hands' haveWeapon in the next step;
  // without the exemption, holstering would be refused.
  if (index != 0 && !carried(index)) co_return;
  // A weapon with cycleSelect off can be drawn only as an offhand throw.
  if (target && !target->cycleSelect && !isOffhandThrow) co_return;
  if (walker_.getBool("hideWeapon") || pullGrenadeState) co_return;

  // Makes cycleFrom pass over slot 0 while a weapon is out.
  if (index != 0)
    if (WeaponBehavior* hands = behaviorAt(0)) hands->haveWeapon = false;
  body_.setBool("zoomed", false);
  if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get()) current->abortReload();

  // Taken once, before the pause, so the tests below judge the moment the switch began. At 1.5 s
  // the sound and camera motion may play, but there is no pause and the weapon comes up with
  // IdleForward.
  const double levelTime = world().time().timeSinceLevelLoad();
  switchTime = now();
  switching = true;
  engine::MotionPlayer* cameraMotion =
      mainCamera ? mainCamera->getComponentInChildren<engine::MotionPlayer>() : nullptr;
  if (levelTime > 1) {
    // An offhand throw or a grenade display makes no switch sound, so its flag must be set before
    // the switch starts.
    if (!offhandThrowActive && !displayingGrenade && !changesnd.empty())
      if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->PlayOneShot(changesnd, 1);
    if (cameraMotion && cameraMotion->hasClip("CamSwitch")) cameraMotion->play("CamSwitch", 1);
  }
  // Read before the pause and used again for the raise, so both halves match even if the player
  // stops running in between.
  const bool runningOrCrawling = walker_.getBool("canRun") || walker_.getBool("proneMove");
  if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get())
    if (auto* m = current->gameObject().getComponentInChildren<engine::MotionPlayer>())
      if (const char* anim = runningOrCrawling ? "SprintBack" : "Switch"; m->hasClip(anim)) m->play(anim, 1);
  if (levelTime > 2) co_await engine::wait(kSwitchPause);

  for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
    engine::GameObject* w = weaponOrder[i].get();
    if (!w) continue;
    WeaponBehavior* b = w->getComponent<WeaponBehavior>();
    if (static_cast<int>(i) != index) {
      w->transform().setPosition(transform().position());
      if (auto* m = w->getComponentInChildren<engine::MotionPlayer>(); m && m->hasClip("SprintBack")) m->play("SprintBack", 1);
      w->setActive(false);
      continue;
    }
    CurrentWeaponBehaviorComponent = b;
    w->setActive(true);
    glm::vec3 p = w->transform().localPosition();
    p.y = 2 * p.y - kDrawDrop;
    w->transform().setLocalPosition(p);
    if (b) {
      if (endOffhandThrow) {
        b->isOffhandThrow = true;
        // Ends the block half a second early after a throw: for a switch at 10 s, isSwitching
        // turns false at 10.37 s instead of 10.87 s.
        switchTime -= 0.5f;
      }
      b->InitializeWeapon();
    }
    currentWeapon = index;
    if (auto* m = w->getComponentInChildren<engine::MotionPlayer>()) {
      const char* anim = levelTime <= 2 ? "IdleForward" : (runningOrCrawling ? "SprintBack" : "SwitchReverse");
      if (m->hasClip(anim)) m->play(anim, 1);
    }
  }
}

// Does nothing for a weapon that isn't carried. Without a camera or a drop object the weapon still
// leaves the inventory, but no object appears in the level.
void PlayerWeapons::DropWeapon(int weapon) {
  WeaponBehavior* b = behaviorAt(weapon);
  if (!b || !b->haveWeapon) return;
  b->haveWeapon = false;
  UpdateTotalWeapons();
  if (engine::GameObject* cam = mainCamera.get(); cam && !b->weaponDropObj.empty()) {
    const engine::Transform& ct = cam->transform();
    if (engine::GameObject* dropped = world().instantiate(b->weaponDropObj.name, ct.position() + ct.forward() * 0.6f,
                                                          ct.rotation()))
      if (auto* rb = dropped->getComponent<engine::Rigidbody>())
        rb->AddForce(ct.forward() * kDropThrowForce, engine::ForceMode::Impulse);
  }
  // cycleFrom returns -1 when it finds no other weapon to draw, and slot 0 then gives the empty
  // hands.
  const int next = cycleFrom(1);
  startSelect(next >= 0 ? next : 0, false, false);
}

void PlayerWeapons::PickUpWeapon(int index, int ammoAmount) {
  WeaponBehavior* b = behaviorAt(index);
  if (!b) {
    engine::logWarning("PlayerWeapons.PickUpWeapon: no weapon " + std::to_string(index) + " to pick up");
    return;
  }
  if (b->haveWeapon) {
    // A negative amount counts as 0 and the sum is capped: 20 rounds plus 30 with a maxAmmo of 40
    // gives 40.
    b->ammo = std::min(b->ammo + std::max(0, ammoAmount), b->maxAmmo);
    return;
  }
  if (totalWeapons >= maxWeapons) DropWeapon(currentWeapon);
  // Has to be set before startSelect, because SelectWeapon refuses a slot that isn't carried.
  b->haveWeapon = true;
  b->ammo = std::min(b->ammo + std::max(0, ammoAmount), b->maxAmmo);
  UpdateTotalWeapons();
  startSelect(index, false, false);
}

// prevWepToGrenIndex is read after the wait, so a change during that second alters where the
// switch goes. If a grenade pull is marked by then, SelectWeapon refuses and this return is
// skipped.
engine::Routine PlayerWeapons::DisplayGrenadeSwitch() {
  co_await engine::wait(1);
  co_await SelectWeapon(prevWepToGrenIndex, false, true);
}

// Copies the position alone and leaves the holder's rotation as it is. With no camera the holder
// stays where it was.
void PlayerWeapons::onLateUpdate() {
  if (engine::GameObject* cam = mainCamera.get()) transform().setPosition(cam->transform().position());
}

// Lookups by text, such as those PartLink makes, depend on these strings, so changing one breaks
// them without a compile error. The SelectWeapon routine isn't listed; switchTo starts a switch by
// name.
void PlayerWeapons::reflect(engine::TypeBuilder<PlayerWeapons>& t) {
  using P = PlayerWeapons;
  t.field("weaponOrder", &P::weaponOrder)
      .field("weaponBehaviors", &P::weaponBehaviors)
      .field("grenadeOrder", &P::grenadeOrder)
      .field("firstWeapon", &P::firstWeapon)
      .field("maxWeapons", &P::maxWeapons)
      .field("backupWeapon", &P::backupWeapon)
      .field("totalWeapons", &P::totalWeapons)
      .field("currentWeapon", &P::currentWeapon)
      .field("currentGrenade", &P::currentGrenade)
      .field("grenadeWeapon", &P::grenadeWeapon)
      .field("GrenadeWeaponBehaviorComponent", &P::GrenadeWeaponBehaviorComponent)
      .field("CurrentWeaponBehaviorComponent", &P::CurrentWeaponBehaviorComponent)
      .field("prevWepToGrenIndex", &P::prevWepToGrenIndex)
      .field("pullGrenadeState", &P::pullGrenadeState)
      .field("grenadeThrownState", &P::grenadeThrownState)
      .field("offhandThrowActive", &P::offhandThrowActive)
      .field("switchTime", &P::switchTime)
      .field("switching", &P::switching)
      .field("displayingGrenade", &P::displayingGrenade)
      .field("grenDisplayTime", &P::grenDisplayTime)
      .field("sprintSwitchTime", &P::sprintSwitchTime)
      .field("sprintSwitching", &P::sprintSwitching)
      .field("dropWeapon", &P::dropWeapon)
      .field("changesnd", &P::changesnd)
      .field("gc", &P::gc)
      .field("mainCamera", &P::mainCamera)
      .field("playerObj", &P::playerObj)
      .field("sunLight", &P::sunLight)
      .method("switchTo", &P::switchTo)
      .method("UpdateTotalWeapons", &P::UpdateTotalWeapons)
      .method("DropWeapon", &P::DropWeapon)
      .method("PickUpWeapon", &P::PickUpWeapon);
}
