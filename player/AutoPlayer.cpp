#include "player/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "enemies/AI.h"
#include "enemies/SimpleEnemy.h"
#include "enemies/TerroristController.h"
#include "enemies/CharacterDamage.h"
#include "enemies/TankAIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Euler.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SceneComponents.h"
#include "frontend/StartingOffer.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InputControl.h"
#include "player/SidearmSwitch.h"
#include "player/SmoothMouseLook.h"
#include "player/TankHunt.h"
#include "player/WeaponBehavior.h"

namespace {

using engine::wrap180;

constexpr float kSeeRange = 90;
constexpr float kFieldOfView = 100;  // degrees in which a new soldier is noticed
// Farther than this even an aimed, crouched shot wastes the magazine: walk closer first. From
// Normal up the soldiers see and fire as far, so a fight opened from here is answered.
constexpr float kEngageRange = 60;
// Beyond this a burst is two or three rounds, so the sights settle between them.
constexpr float kTapRange = 25;
// Out at range a crouched, aimed shot is worth the slower turn.
constexpr float kSteadyRange = 8;
// A fight that has not ended in this long is won by closing in, not by waiting.
constexpr float kStallTime = 8;
// Out of sight this long, the soldiers of the last fight are a new fight when they show again.
constexpr float kFightOver = 3;
// A soldier this close shows on the radar clearly enough to turn to it wherever it is.
constexpr float kRadarNotice = 20;
// Closer than this, a soldier out of sight is round a corner and can strike first.
constexpr float kTooClose = 4;
// Soldiers this near would chase it into cover, so the cover must hide it from all of them.
constexpr float kCoverThreatRange = 35;
// Between fights a magazine below this share is topped up, as a player does, so that the next
// fight does not stall on a reload at arm's length.
constexpr float kTopUpShare = 1.f / 3;
// Enemies this near the hostages' yard are fought before walking in.
constexpr float kYardGuardRange = 30;
// A dog is heard coming (barking, running feet) from this far, whichever way it comes, and it
// closes too fast to leave for later or to run from.
constexpr float kDogNotice = 25;
constexpr float kDogUrgency = 15;
// A tank's shell is not outfought with a rifle, and cover that looks whole to him may not stop
// it: within its reach (and this margin for its turn-and-fire second) he gets out of range first.
constexpr float kTankMargin = 6;
// Past its reach the hull is shot at from no farther than this more: beyond, most rounds miss
// and the reserve runs dry.
constexpr float kTankShotRange = 12;
// A finger of its own for taps, beside the mouse and the sticks.
// Rays from the eyes pass the player's own body (11) and what rays ignore (2).
constexpr std::uint32_t kSightMask = ~((1u << 11) | (1u << 2));

bool isDog(const engine::Component& foe) {
  const auto* ai = dynamic_cast<const AI*>(&foe);
  return ai && ai->enemyType == EnemyType::Dog;
}

bool alive(const AI& ai) {
  const auto* damage = ai.gameObject().getComponentInChildren<CharacterDamage>({.includeInactive = true});
  return ai.gameObject().activeInHierarchy() && (!damage || damage->hitPoints > 0);
}

}  // namespace

void AutoPlayer::reflect(engine::TypeBuilder<AutoPlayer>& t) {
  t.field("reactionMin", &AutoPlayer::reactionMin)
      .field("reactionMax", &AutoPlayer::reactionMax)
      .field("aimError", &AutoPlayer::aimError)
      .field("retreatHealth", &AutoPlayer::retreatHealth)
      .field("holdPosition", &AutoPlayer::holdPosition);
}

InputControl* AutoPlayer::input() const { return gameObject().getComponentInChildren<InputControl>(); }

void AutoPlayer::crouch(InputControl& in, bool down) const {
  // The button toggles the stance: it is held only while the stance is not the one wanted.
  const auto* walker = gameObject().getComponentInChildren<FPSRigidBodyWalker>();
  in.crouchHold = walker && walker->crouched != down;
}

float AutoPlayer::lookSensitivity() const {
  // The sights slow the look down; the thumb knows that, so the gain is learnt per unit of it.
  const FPSPlayer* p = world().findObjectOfType<FPSPlayer>();
  const SmoothMouseLook* look = p ? p->MouseLookComponent.get() : nullptr;
  return look && look->sensitivityAmt > 1e-3f ? look->sensitivityAmt : 1.f;
}

float AutoPlayer::health() const {
  const FPSPlayer* p = world().findObjectOfType<FPSPlayer>();
  return p ? p->hitPoints : 100.f;
}

const WeaponBehavior* AutoPlayer::gunInHand() const { return SidearmSwitch::inHand(); }

int AutoPlayer::killsSoFar() const {
  const GameController* gc = GameController::instance.get();
  const LevelController* level = gc ? gc->level.get() : nullptr;
  return level ? level->enemiesKilled : 0;
}

int AutoPlayer::bulletsLeft() const {
  const WeaponBehavior* w = gunInHand();
  return w ? w->bulletsLeft : 1;
}

bool AutoPlayer::magazineLow() const {
  const WeaponBehavior* w = gunInHand();
  return w && static_cast<float>(w->bulletsLeft) < static_cast<float>(w->bulletsPerClip) * kTopUpShare;
}

void AutoPlayer::onStart() {
  const std::uint64_t drawn = world().random().draws();
  start();
  if (onDecided) onDecided(false, world().random().draws() - drawn);
}

void AutoPlayer::onUpdate() {
  const std::uint64_t drawn = world().random().draws();
  decide();
  if (onDecided) onDecided(true, world().random().draws() - drawn);
}

void AutoPlayer::start() {
  lastPos_ = transform().position();
  reaction_ = world().random().range(reactionMin, reactionMax);
}

AutoPlayer::View AutoPlayer::view() const {
  View v;
  const engine::Transform* eye = &transform();
  if (auto* layer = world().service<engine::RenderLayer>())
    if (engine::CameraComponent* cam = layer->mainCamera()) eye = &cam->transform();
  v.eye = eye->position();
  const glm::vec3 f = eye->forward();
  v.yaw = glm::degrees(std::atan2(f.x, f.z));
  v.pitch = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)));
  if (eye == &transform()) v.eye += glm::vec3(0, 1.6f, 0);
  return v;
}

std::vector<engine::Component*> AutoPlayer::foes() const {
  std::vector<engine::Component*> out;
  for (AI* ai : world().findObjectsOfType<AI>())
    if (ai->factionNum != 1 && alive(*ai)) out.push_back(ai);
  // A scripted enemy on a soldier's object is that soldier, counted once.
  for (SimpleEnemy* e : world().findObjectsOfType<SimpleEnemy>())
    if (!e->isDead && e->gameObject().activeInHierarchy() && !e->gameObject().getComponent<AI>()) out.push_back(e);
  for (TerroristController* t : world().findObjectsOfType<TerroristController>())
    if (!t->dead && t->gameObject().activeInHierarchy()) out.push_back(t);
  return out;
}

bool AutoPlayer::sees(const View& v, engine::Component& ai, glm::vec3& aimPoint) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return false;
  const glm::vec3 base = ai.transform().position();
  // The upper chest first, where a rifle's climb carries a burst into the head rather than over
  // it; a head over cover is a target too. A dog is body and head at knee height.
  const glm::vec2 heights = isDog(ai) ? glm::vec2(0.6f, 0.88f) : glm::vec2(1.4f, 1.62f);
  for (const glm::vec3 point : {base + glm::vec3(0, heights.x, 0), base + glm::vec3(0, heights.y, 0)}) {
    const glm::vec3 to = point - v.eye;
    const float dist = glm::length(to);
    // The first thing the ray meets past the player's own body and gun decides.
    const engine::GameObject* me = world().findObjectOfType<FPSPlayer>() ? &world().findObjectOfType<FPSPlayer>()->gameObject() : nullptr;
    for (const engine::Hit& hit :
         physics->raycastAll(v.eye, to / dist, dist + 1, kSightMask, engine::TriggerInteraction::Ignore)) {
      engine::GameObject* seen = hit.gameObject();
      if (!seen || seen == &gameObject() || seen->isDescendantOf(gameObject()) ||
          (me && (seen == me || seen->isDescendantOf(*me))))
        continue;
      if (seen == &ai.gameObject() || seen->isDescendantOf(ai.gameObject())) {
        aimPoint = point;
        return true;
      }
      break;
    }
  }
  return false;
}

engine::Component* AutoPlayer::visibleEnemy(const View& v, glm::vec3& aimPoint) {
  engine::Component* best = nullptr;
  float bestScore = 1e9f;
  inSight_ = 0;
  for (engine::Component* ai : foes()) {
    const glm::vec3 base = ai->transform().position();
    const float dist = glm::distance(base, v.eye);
    if (dist > kSeeRange) continue;
    const glm::vec3 to = base - v.eye;
    const float off = std::abs(wrap180(glm::degrees(std::atan2(to.x, to.z)) - v.yaw));
    // New soldiers are noticed in view, or close by on the radar; when shot at (or already
    // fighting one) the player looks round for whoever it is.
    const bool current = target_.get() == ai;
    const float notice = isDog(*ai) ? kDogNotice : kRadarNotice;
    if (!current && alert_ <= 0 && off > kFieldOfView * 0.5f && dist > notice) continue;
    glm::vec3 point;
    if (!sees(v, *ai, point)) continue;
    if (dist < kEngageRange) ++inSight_;
    // The nearest one is the one most likely to hit back.
    const float score = dist + off * 0.05f - (current ? 5.f : 0.f) - (isDog(*ai) ? kDogUrgency : 0.f);
    if (score < bestScore) {
      bestScore = score;
      best = ai;
      aimPoint = point;
    }
  }
  return best;
}

engine::Component* AutoPlayer::nearestLivingEnemy(const glm::vec3& from) const {
  // The HUD radar shows where the level's living soldiers are; a player walks toward them.
  engine::Component* best = nullptr;
  float bestDist = 1e9f;
  for (engine::Component* ai : foes()) {
    float d = glm::distance(from, ai->transform().position());
    if (skipped_.get() == ai) d += 1000;
    if (d < bestDist) {
      bestDist = d;
      best = ai;
    }
  }
  return best;
}

void AutoPlayer::lookToward(const View& v, const glm::vec3& point, float dt) {
  InputControl* in = input();
  if (!in) return;
  // A drag of one unit turns the goal of the smoothed look by the look sensitivity in degrees;
  // the view follows a few frames later. What was dragged but not yet seen to turn is still
  // on its way, so it is not dragged again (that would overshoot and swing about the target).
  const float sens = lookSensitivity();
  if (hasLast_) {
    pendingYaw_ = (pendingYaw_ - wrap180(v.yaw - lastYaw_)) * 0.9f;
    pendingPitch_ = (pendingPitch_ - (v.pitch - lastPitch_)) * 0.9f;
  }
  const glm::vec3 d = point - v.eye;
  const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
  const float wantPitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  const float errYaw = wrap180(wantYaw - v.yaw) - pendingYaw_;
  const float errPitch = std::clamp(wantPitch, -60.f, 60.f) - v.pitch - pendingPitch_;
  // A thumb closes part of the gap each frame; a large turn is a fast swipe.
  const float share = std::min(1.f, dt * 12.f);
  const float turnX = errYaw * share, turnY = errPitch * share;
  in->lookX = std::clamp(turnX / sens, -120.f, 120.f);
  in->lookY = std::clamp(turnY / sens, -120.f, 120.f);
  pendingYaw_ += in->lookX * sens;
  pendingPitch_ += in->lookY * sens;
  lastYaw_ = v.yaw;
  lastPitch_ = v.pitch;
  hasLast_ = true;
}

std::optional<glm::vec3> AutoPlayer::nextCorner(const glm::vec3& target, float dt) {
  const glm::vec3 pos = transform().position();
  repath_ -= dt;
  if (repath_ <= 0 || corner_ >= path_.size()) {
    repath_ = 1;
    path_.clear();
    corner_ = 0;
    if (auto* nav = world().service<engine::NavLayer>(); nav && nav->mesh()) {
      engine::NavPath p = nav->mesh()->findPath(pos, target);
      path_ = p.corners;
      corner_ = path_.size() > 1 ? 1 : 0;
    }
    if (path_.empty()) path_ = {pos, target};
    if (corner_ == 0) corner_ = 1;
  }
  while (corner_ < path_.size()) {
    const glm::vec3 c = path_[corner_];
    if (glm::length(glm::vec2(c.x - pos.x, c.z - pos.z)) > 0.6f) break;
    ++corner_;
  }
  if (corner_ >= path_.size()) return std::nullopt;
  return path_[corner_];
}

void AutoPlayer::moveToward(const glm::vec3& point, float yaw, InputControl& in) const {
  const glm::vec3 pos = transform().position();
  const float heading = glm::degrees(std::atan2(point.x - pos.x, point.z - pos.z));
  const float rel = glm::radians(wrap180(heading - yaw));
  in.moveX = std::sin(rel);
  in.moveY = std::cos(rel);
}

void AutoPlayer::walkToward(const glm::vec3& target, float dt, bool sprint) {
  InputControl* in = input();
  if (!in) return;
  const glm::vec3 pos = transform().position();
  const std::optional<glm::vec3> corner = nextCorner(target, dt);
  if (!corner) {
    // The way ends short of the soldier (it stands on something): look its way, and try
    // another spot near it next time.
    in->moveX = in->moveY = 0;
    lookToward(view(), target + glm::vec3(0, 1.3f, 0), dt);
    if (auto* nav = world().service<engine::NavLayer>(); nav && nav->mesh() && repath_ <= 0.5f) {
      engine::Random& r = world().random();
      const glm::vec3 spot = target + glm::vec3(r.range(-8.f, 8.f), 0, r.range(-8.f, 8.f));
      if (auto p = nav->mesh()->samplePosition(spot, 4)) {
        path_ = nav->mesh()->findPath(pos, *p).corners;
        corner_ = path_.size() > 1 ? 1 : path_.size();
        repath_ = 3;
      }
    }
    return;
  }
  const glm::vec3 next = *corner;
  const View v = view();
  // Look where it walks, a little ahead and level.
  lookToward(v, glm::vec3(next.x, v.eye.y, next.z), dt);
  moveToward(next, v.yaw, *in);
  // Sprinting only runs forward: the button goes down once the view is on the way, so the
  // press that starts it is not lost to a turn still under way.
  in->sprintHold = sprint && in->moveY > 0.8f;
  // Stuck against something: a jump usually clears it.
  stuck_ = glm::distance(pos, lastPos_) < 0.5f * dt ? stuck_ + dt : 0;
  in->jumpPress = stuck_ > 0.8f;
  if (stuck_ > 1.5f) {
    stuck_ = 0;
    repath_ = 0;
  }
}

void AutoPlayer::fight(engine::Component& enemy, const View& v, const glm::vec3& aimPoint, float dt) {
  InputControl* in = input();
  if (!in) return;
  if (target_.get() != &enemy) {
    target_.reset(&enemy);
    seenFor_ = 0;
    reaction_ = world().random().range(reactionMin, reactionMax);
    engine::Random& r = world().random();
    aimOffset_ = glm::vec3(r.range(-1.f, 1.f), r.range(-0.5f, 0.8f), r.range(-1.f, 1.f)) *
                 (glm::distance(v.eye, aimPoint) * std::tan(glm::radians(aimError)));
  }
  seenFor_ += dt;
  in->moveX = in->moveY = 0;
  in->sprintHold = false;
  const float dist = glm::distance(v.eye, aimPoint);
  const bool closing = engaged_ > kStallTime && dist > kSteadyRange * 2 && !holdPosition;
  // Backing off is quicker upright; on a tower crouching only hides the soldiers behind the rail.
  const bool steady = dist > kSteadyRange && !closing && retreat_ <= 0 && !holdPosition;
  crouch(*in, steady);
  in->zoomHold = (steady || (holdPosition && dist > kSteadyRange)) && seenFor_ >= reaction_;
  if (closing) {
    // Round whatever stands between, sights still on the soldier: straight at it would walk
    // into the cover it was shot at over.
    if (const std::optional<glm::vec3> corner = nextCorner(enemy.transform().position(), dt))
      moveToward(*corner, v.yaw, *in);
    else
      in->moveY = 1;
  }
  if (retreat_ > 0 && !holdPosition) {
    in->moveY = -1;  // back off toward cover, still facing the threat
    retreat_ -= dt;
  }
  if (seenFor_ < reaction_) {
    in->lookX = in->lookY = 0;
    in->fireHold = false;
    // A new soldier out of arm's reach: a low magazine is changed now, not run dry in the fight.
    in->reloadPress = magazineLow() && dist > kSteadyRange;
    return;
  }
  aimOffset_ *= std::max(0.f, 1.f - dt * 2.5f);  // the aim settles
  const glm::vec3 point = aimPoint + aimOffset_;
  lookToward(v, point, dt);
  const glm::vec3 d = glm::normalize(point - v.eye);
  const float wantYaw = glm::degrees(std::atan2(d.x, d.z)), wantPitch = glm::degrees(std::asin(d.y));
  const float err = std::hypot(wrap180(wantYaw - v.yaw), wantPitch - v.pitch);
  if (bulletsLeft() <= 0) {
    in->fireHold = false;
    in->zoomHold = false;
    in->reloadPress = true;
    return;
  }
  in->reloadPress = false;
  // Short bursts with pauses, as a thumb on a fire button does.
  if (burst_ > 0) {
    burst_ -= dt;
    in->fireHold = SidearmSwitch::keepFiring(in->fireHold);
    if (burst_ <= 0) pause_ = world().random().range(0.12f, 0.3f);
  } else if (pause_ > 0) {
    pause_ -= dt;
    in->fireHold = false;
  } else if (err < std::clamp(glm::degrees(std::atan(0.3f / std::max(dist, 0.1f))), 0.8f, 2.5f)) {
    // The first shot waits until the aim is inside the chest, whatever the range.
    // Far off, the climb after the first rounds carries the rest over the target: taps there.
    burst_ = dist > kTapRange ? world().random().range(0.12f, 0.25f) : world().random().range(0.3f, 0.7f);
    in->fireHold = SidearmSwitch::keepFiring(in->fireHold);
  } else {
    in->fireHold = false;
  }
}

const TankAIController* AutoPlayer::tankInReach() const {
  const glm::vec3 pos = transform().position();
  for (const TankAIController* tank : world().findObjectsOfType<TankAIController>()) {
    const glm::vec3 at = tank->transform().position();
    if (glm::length(glm::vec2(at.x - pos.x, at.z - pos.z)) <= tank->attackRange + kTankMargin) return tank;
  }
  return nullptr;
}

glm::vec3 AutoPlayer::escapeFrom(const TankAIController& tank) const {
  const glm::vec3 pos = transform().position();
  const glm::vec3 at = tank.transform().position();
  glm::vec3 away = pos - at;
  away.y = 0;
  const float len = glm::length(away);
  away = len > 1e-3f ? away / len : -transform().forward();
  const float reach = tank.attackRange + kTankMargin;
  // Straight away first, then ever wider to either side, until a spot out of range can be reached.
  auto* nav = world().service<engine::NavLayer>();
  if (nav && nav->mesh())
    for (float turn : {0.f, 30.f, -30.f, 60.f, -60.f, 90.f, -90.f, 120.f, -120.f}) {
      const glm::vec3 dir = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * away;
      const auto spot = nav->mesh()->samplePosition(at + dir * (reach + 3), 4);
      if (!spot || glm::length(glm::vec2(spot->x - at.x, spot->z - at.z)) <= reach) continue;
      const engine::NavPath path = nav->mesh()->findPath(pos, *spot);
      if (!path.corners.empty() && glm::distance(path.corners.back(), *spot) < 1) return *spot;
    }
  return pos + away * (reach - len + 2);
}

bool AutoPlayer::hiddenFrom(const glm::vec3& spot, const glm::vec3& eyeOf) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  if (!physics) return false;
  const glm::vec3 chest = spot + glm::vec3(0, 1.25f, 0);
  const glm::vec3 to = chest - eyeOf;
  const float dist = glm::length(to);
  if (dist < 1e-3f) return false;
  // Anything but a soldier or the player in between hides the spot.
  for (const engine::Hit& hit :
       physics->raycastAll(eyeOf, to / dist, dist, kSightMask, engine::TriggerInteraction::Ignore)) {
    const engine::GameObject* o = hit.gameObject();
    if (!o || o->getComponentInParent<AI>() || o->getComponentInParent<SimpleEnemy>() ||
        o->getComponentInParent<TerroristController>() || o->getComponentInParent<FPSPlayer>() || o->isDescendantOf(gameObject()))
      continue;
    return true;
  }
  return false;
}

bool AutoPlayer::startFallback(const View& v) {
  auto* nav = world().service<engine::NavLayer>();
  if (!nav || !nav->mesh()) return false;
  const glm::vec3 pos = transform().position();
  // The soldiers who would chase it: the ones the radar shows near.
  std::vector<glm::vec3> eyes;
  for (engine::Component* ai : foes())
    if (glm::distance(ai->transform().position(), pos) < kCoverThreatRange)
      eyes.push_back(ai->transform().position() + glm::vec3(0, 1.6f, 0));
  if (eyes.empty()) return false;
  float best = 1e9f;
  for (float radius : {5.f, 8.f, 11.f, 14.f}) {
    for (int i = 0; i < 16; ++i) {
      const float a = glm::radians(22.5f * static_cast<float>(i));
      const auto spot = nav->mesh()->samplePosition(pos + glm::vec3(std::sin(a), 0, std::cos(a)) * radius, 2);
      if (!spot) continue;
      // Not toward the soldiers.
      if (glm::distance(*spot, lastThreat_) < glm::distance(pos, lastThreat_) - 1) continue;
      const engine::NavPath path = nav->mesh()->findPath(pos, *spot);
      if (path.corners.empty() || glm::distance(path.corners.back(), *spot) > 1) continue;
      const float cost = path.length();
      if (cost >= best || cost > radius * 1.6f) continue;
      if (!std::all_of(eyes.begin(), eyes.end(), [&](const glm::vec3& e) { return hiddenFrom(*spot, e); })) continue;
      best = cost;
      fallbackTo_ = *spot;
    }
    if (best < 1e9f) break;
  }
  if (best >= 1e9f) return false;
  // While it waits it watches the way the soldiers come: the first bend of the way to them.
  const engine::NavPath back = nav->mesh()->findPath(fallbackTo_, lastThreat_);
  watch_ = lastThreat_;
  for (const glm::vec3& c : back.corners)
    if (glm::distance(c, fallbackTo_) > 2) {
      watch_ = c + glm::vec3(0, v.eye.y - pos.y, 0);
      break;
    }
  fallback_ = 6;
  repath_ = 0;
  return true;
}

void AutoPlayer::letGo(InputControl& in) {
  in.moveX = in.moveY = in.lookX = in.lookY = 0;
  // The crouch button is let go too, even crouched: with the HUD down there is none to press.
  in.fireHold = in.sprintHold = in.zoomHold = in.reloadPress = in.jumpPress = in.crouchHold = false;
}

void AutoPlayer::onDisable() { tap_.lift(world()); }

void AutoPlayer::shootAt(const View& v, const glm::vec3& point, float dt) {
  InputControl* in = input();
  if (!in) return;
  in->moveX = in->moveY = 0;
  in->sprintHold = false;
  crouch(*in, false);
  in->zoomHold = true;
  lookToward(v, point, dt);
  const glm::vec3 d = glm::normalize(point - v.eye);
  const float err = std::hypot(wrap180(glm::degrees(std::atan2(d.x, d.z)) - v.yaw),
                               glm::degrees(std::asin(d.y)) - v.pitch);
  if (bulletsLeft() <= 0) {
    in->fireHold = false;
    in->reloadPress = true;
    return;
  }
  in->reloadPress = false;
  // Taps of the trigger once the sights sit on the pipe: a shot that lands is enough.
  in->fireHold = err < 0.5f && !in->fireHold;
}

bool AutoPlayer::followRescue(const View& v, bool enemyInSight, float dt) {
  InputControl* in = input();
  if (!in) return false;
  bool guardsNear = false;
  // Insurgents keeping the yard count as much as soldiers: walking in past one is walking into its fire.
  if (auto gate = HostageRescue::yardEntrance(world()))
    for (engine::Component* foe : foes())
      if (glm::distance(foe->transform().position(), *gate) < kYardGuardRange) guardsNear = true;
  const HostageRescue::Plan plan = rescue_.plan(world(), v.eye, guardsNear);
  switch (plan.act) {
    case HostageRescue::Act::None:
      return false;
    case HostageRescue::Act::Wait:
      letGo(*in);
      return true;
    case HostageRescue::Act::Tap:
      letGo(*in);
      if (engine::GameObject* button = plan.button.get()) tap_.press(world(), *button);
      return true;
    case HostageRescue::Act::Shoot:
      if (enemyInSight) return false;
      shootAt(v, plan.point, dt);
      return true;
    case HostageRescue::Act::WalkIn:
      if (enemyInSight) return false;
      in->fireHold = in->zoomHold = false;
      crouch(*in, false);
      walkToward(plan.point, dt);
      lastPos_ = transform().position();
      return true;
  }
  return false;
}

void AutoPlayer::decide() {
  InputControl* in = input();
  const float dt = world().time().deltaTime();
  tap_.lift(world());
  // An offer on screen pauses the level: it is turned down with its close control, as a player
  // who came to fight does (the paused level gives no time to act in otherwise).
  for (StartingOffer* offer : world().findObjectsOfType<StartingOffer>())
    if (engine::GameObject* panel = offer->shownPanel())
      if (engine::GameObject* close = panel->findChild("Close")) {
        tap_.press(world(), *close);
        return;
      }
  if (!in || dt <= 0) return;
  in->jumpPress = false;
  // The rifle run dry: the secondary gun is drawn with its button, and the fight goes on with it.
  sidearm_.update(world(), tap_, dt);
  const View v = view();
  const float hp = health();
  const bool hit = hp < lastHealth_ - 0.01f;
  if (hit) alert_ = 3;  // look round for the shooter
  lastHealth_ = hp;
  alert_ -= dt;
  bombRun_.update(world(), transform().position(), dt);
  if (bombRun_.urgent()) {
    // The bomb is armed: every second goes into getting clear, none into a fight.
    in->fireHold = in->zoomHold = in->reloadPress = false;
    crouch(*in, false);
    fallback_ = 0;
    walkToward(*bombRun_.goal(), dt, true);
    lastPos_ = transform().position();
    return;
  }
  tankEscapeFor_ -= dt;
  if (const TankAIController* tank = tankInReach(); tank && !holdPosition) {
    // Away from its gun, to open ground out of its range.
    in->fireHold = in->zoomHold = in->reloadPress = false;
    crouch(*in, false);
    fallback_ = 0;
    if (tankEscapeFor_ <= 0) {
      tankEscape_ = escapeFrom(*tank);
      tankEscapeFor_ = 2;
    }
    walkToward(tankEscape_, dt, true);
    lastPos_ = transform().position();
    return;
  }
  glm::vec3 aimPoint;
  engine::Component* enemy = visibleEnemy(v, aimPoint);
  engine::Component* seenFar = nullptr;
  if (enemy && glm::distance(v.eye, aimPoint) > kEngageRange) {
    seenFar = enemy;
    enemy = nullptr;
  }
  // How long this fight has gone on without a kill, whichever soldier is in the sights: two
  // heads over sandbags, each seen by turns, are one fight that waiting does not win.
  if (const int kills = killsSoFar(); kills != lastKills_) {
    lastKills_ = kills;
    engaged_ = 0;
  }
  if (enemy) {
    engaged_ += dt;
    sinceEnemy_ = 0;
  } else if ((sinceEnemy_ += dt) > kFightOver) {
    engaged_ = 0;
  }
  if (followRescue(v, enemy != nullptr, dt)) return;
  // Hit while facing several, or badly hurt: run for cover, so they come on one at a time; with
  // no cover near, back off still firing. A soldier at arm's length is fought where it stands.
  const float enemyDist = enemy ? glm::distance(v.eye, aimPoint) : 1e9f;
  fallbackWait_ -= dt;
  // A dog outruns it: it is shot where it comes, never run from.
  const bool dog = enemy && isDog(*enemy);
  if (dog) retreat_ = 0;
  if (hit && enemy && !dog && (inSight_ >= 2 || hp < retreatHealth) && fallback_ <= 0 && enemyDist > kTooClose &&
      !holdPosition) {
    if (fallbackWait_ <= 0 && startFallback(v)) fallbackWait_ = 4;
    else retreat_ = 3;
  }
  // Just hit and the shooter out of sight: it is coming, so wait for it rather than walk in.
  if (hit) hold_ = 5;
  hold_ -= dt;
  if (enemy) lastThreat_ = aimPoint;
  if (fallback_ > 0 && (enemyDist < kTooClose || dog)) fallback_ = 0;  // too late to run from this one
  if (fallback_ > 0) {
    // Turn its back and run: the chasers meet it later, from where it waits for them.
    fallback_ -= dt;
    in->fireHold = in->zoomHold = false;
    crouch(*in, false);
    walkToward(fallbackTo_, dt, true);
    if (glm::length(glm::vec2(fallbackTo_.x - transform().position().x, fallbackTo_.z - transform().position().z)) < 1 ||
        fallback_ <= 0) {
      fallback_ = 0;
      hold_ = 8;
      lastThreat_ = watch_;
      in->sprintHold = false;
    }
    lastPos_ = transform().position();
    return;
  }
  if (enemy) {
    goalTime_ = 0;
    fight(*enemy, v, aimPoint, dt);
  } else {
    target_.reset();
    in->fireHold = in->zoomHold = false;
    crouch(*in, false);
    in->reloadPress = magazineLow();
    // The level's tank in sight from out of its reach: the rifle wears its hull down from here.
    const TankAIController* tank = holdPosition ? nullptr : TankHunt::levelTank(world(), transform().position());
    if (tank && TankHunt::inReach(*tank, v.eye, kTankMargin + kTankShotRange))
      if (const auto hull = TankHunt::hullSeen(world(), *tank, v.eye, &gameObject())) {
        shootAt(v, *hull, dt);
        lastPos_ = transform().position();
        return;
      }
    if (holdPosition) {
      // Facing the nearest one the radar shows, so it is seen as soon as it comes round cover.
      in->moveX = in->moveY = 0;
      in->sprintHold = false;
      if (engine::Component* near = nearestLivingEnemy(transform().position()))
        lookToward(v, near->transform().position() + glm::vec3(0, 1.25f, 0), dt);
      else
        in->lookX = in->lookY = 0;
      lastPos_ = transform().position();
      return;
    }
    // A soldier right beside it on the radar but out of sight (round a corner): step away
    // from the corner, facing it, until it comes into view.
    if (engine::Component* near = nearestLivingEnemy(transform().position());
        near && glm::distance(near->transform().position(), transform().position()) < kTooClose) {
      const glm::vec3 away = transform().position() - near->transform().position();
      const float len = glm::length(glm::vec2(away.x, away.z));
      if (len > 1e-3f) walkToward(transform().position() + glm::vec3(away.x, 0, away.z) / len * 4.f, dt);
      lookToward(view(), near->transform().position() + glm::vec3(0, 1.25f, 0), dt);
      lastPos_ = transform().position();
      return;
    }
    if (hold_ > 0 && !seenFar) {
      in->moveX = in->moveY = 0;
      in->sprintHold = false;
      crouch(*in, true);
      lookToward(v, lastThreat_, dt);
      lastPos_ = transform().position();
      return;
    }
    if (const auto objective = bombRun_.goal(); objective || bombRun_.step() == BombRun::Step::Plant) {
      // The objective first; the soldiers are fought as they come into sight on the way.
      if (objective && glm::length(glm::vec2(objective->x - transform().position().x,
                                             objective->z - transform().position().z)) > 1) {
        walkToward(*objective, dt, glm::distance(*objective, transform().position()) > 20);
      } else {
        in->moveX = in->moveY = 0;
        in->sprintHold = false;
        // There: it watches the armed bomb, or looks level ahead while it plants.
        const glm::vec3 ahead = v.eye + glm::vec3(std::sin(glm::radians(v.yaw)), 0, std::cos(glm::radians(v.yaw))) * 10.f;
        lookToward(v, bombRun_.watch().value_or(ahead), dt);
      }
      lastPos_ = transform().position();
      return;
    }
    engine::Component* goal = seenFar ? seenFar : nearestLivingEnemy(transform().position());
    // Soldiers under the tank's gun wait until it is gone; so does the end of the level.
    if (tank && (!goal || TankHunt::inReach(*tank, goal->transform().position(), kTankMargin)))
      if (const auto spot = tankHunt_.vantage(world(), *tank, transform().position(), kTankMargin, &gameObject(), dt)) {
        walkToward(*spot, dt, glm::distance(*spot, transform().position()) > 20);
        lastPos_ = transform().position();
        return;
      }
    if (goal != goal_.get()) {
      goal_.reset(goal);
      goalTime_ = 0;
    }
    goalTime_ += dt;
    // Half a minute on the way to one soldier without seeing it: try another first.
    if (goalTime_ > 30) {
      skipped_ = goal_;
      goalTime_ = 0;
      repath_ = 0;
    }
    if (goal) {
      walkToward(goal->transform().position(), dt,
                 glm::distance(goal->transform().position(), transform().position()) > 45);
    } else {
      in->moveX = in->moveY = in->lookX = in->lookY = 0;
      in->sprintHold = false;
    }
  }
  lastPos_ = transform().position();
}
