/*
 * Works out how strongly a burst blinds each viewer and passes the result on. exposure multiplies
 * a facing factor by a distance factor and asks inSight for a clear line; Burst calls it for the
 * player and for three kinds of enemy. The player's screen and the AI soldiers scale with the
 * value, while the other enemies only need it above 0. The object goes back through returnToPool
 * last, after everything that reads its position.
 */
#include "player/FlashbangObject.h"

#include <algorithm>

#include "enemies/AI.h"
#include "enemies/PlayerLink.h"
#include "enemies/SimpleEnemy.h"
#include "enemies/TerroristController.h"
#include "engine/audio/AudioLayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "player/FPSPlayer.h"
#include "player/FlashEffectController.h"
#include "player/Pooled.h"

namespace {
// Full white within 60° of the view, none once the burst is well behind the shoulder.
constexpr float kFullFacing = 0.5f, kNoFacing = -0.2f;
constexpr float kEnemyEyeHeight = 1.6f;
}  // namespace

bool FlashbangObject::inSight(glm::vec3 eye, const engine::GameObject* viewer) const {
  auto* physics = world().service<engine::PhysicsLayer>();
  const glm::vec3 from = transform().position();
  const float d = glm::distance(from, eye);
  if (!physics || d < 1e-3f) return true;
  // The first hit that is not part of the flashbang decides: the viewer's own body means a clear
  // line, anything else is cover. A null viewer stands for the player.
  for (const engine::Hit& hit :
       physics->raycastAll(from, (eye - from) / d, d, engine::kDefaultQueryMask, engine::TriggerInteraction::Ignore)) {
    const engine::GameObject* o = hit.gameObject();
    if (!o || o == &gameObject() || o->isDescendantOf(gameObject())) continue;
    if (viewer && (o == viewer || o->isDescendantOf(*viewer))) return true;
    if (!viewer && player_link::isPlayer(o)) return true;
    return false;
  }
  return true;
}

float FlashbangObject::exposure(glm::vec3 eye, glm::vec3 forward, const engine::GameObject* viewer) const {
  const glm::vec3 to = transform().position() - eye;
  const float d = glm::length(to);
  if (d > flashRadius || glm::length(forward) < 1e-4f) return 0;
  const float facing = d < 1e-3f ? 1.0f : glm::dot(glm::normalize(forward), to / d);
  // Facing is the cosine of the angle to the burst. At right angles it is 0, which gives 0.2 /
  // 0.7, about 0.29.
  const float byFacing = std::clamp((facing - kNoFacing) / (kFullFacing - kNoFacing), 0.0f, 1.0f);
  const float half = flashRadius * 0.5f;
  // Full strength up to half the radius, then a straight fall to 0 at the edge. With radius 15, a
  // distance of 11.25 gives 1 - 3.75 / 7.5 = 0.5.
  const float byDistance = half > 0 ? std::clamp(1 - (d - half) / half, 0.0f, 1.0f) : 1.0f;
  // The ray cast comes last, so viewers already ruled out by angle or distance cost none.
  if (byFacing * byDistance <= 0 || !inSight(eye, viewer)) return 0;
  return byFacing * byDistance;
}

void FlashbangObject::Burst() {
  const glm::vec3 here = transform().position();
  if (auto* audio = world().service<engine::AudioLayer>(); audio && !bangSound.empty())
    audio->playClipAtPoint(bangSound, here, 1);

  if (FPSPlayer* player = player_link::find(world())) {
    // He sees from the camera, the object that also hears for him.
    const engine::GameObject* camera = nullptr;
    if (auto* listener = world().findObjectOfType<engine::AudioListener>()) camera = &listener->gameObject();
    const glm::vec3 eye = camera ? camera->transform().position()
                                 : player->transform().position() +
                                       glm::vec3(0, player_link::capsuleHeight(*player) * 0.25f, 0);
    const glm::vec3 forward = (camera ? camera : &player->gameObject())->transform().forward();
    FlashEffectController* effect = whiteOut.get();
    // Inactive objects are included because the white-out is hidden between flashes and an
    // ordinary search would miss it.
    if (!effect) effect = world().findObjectOfType<FlashEffectController>({.includeInactive = true});
    if (effect) effect->Flash(exposure(eye, forward, nullptr));
  }
  for (AI* npc : world().findObjectsOfType<AI>({.includeInactive = false, .includeDisabled = false})) {
    const float e = exposure(npc->eyePosition(), npc->transform().forward(), &npc->gameObject());
    // An exposure of 0.5 with blindTime 5 blinds for 2.5 s.
    if (e > 0) npc->Flash(blindTime * e);
  }
  // The scripted enemies take their blindness by their own rule, from where the bang went off.
  for (SimpleEnemy* enemy : world().findObjectsOfType<SimpleEnemy>({.includeInactive = false, .includeDisabled = false})) {
    const glm::vec3 eye = enemy->transform().position() + glm::vec3(0, kEnemyEyeHeight, 0);
    if (exposure(eye, enemy->transform().forward(), &enemy->gameObject()) > 0) enemy->hitByFlash(here);
  }
  // A terrorist who sees the bang is blinded for his own flashTime.
  for (TerroristController* t : world().findObjectsOfType<TerroristController>({.includeInactive = false, .includeDisabled = false})) {
    const glm::vec3 eye = t->transform().position() + glm::vec3(0, kEnemyEyeHeight, 0);
    if (!t->dead && exposure(eye, t->transform().forward(), &t->gameObject()) > 0) t->MakeEnemyFlash();
  }
  returnToPool(gameObject(), objectPoolIndex);
}

void FlashbangObject::reflect(engine::TypeBuilder<FlashbangObject>& t) {
  t.field("flashRadius", &FlashbangObject::flashRadius)
      .field("blindTime", &FlashbangObject::blindTime)
      .field("bangSound", &FlashbangObject::bangSound)
      .field("objectPoolIndex", &FlashbangObject::objectPoolIndex)
      .field("whiteOut", &FlashbangObject::whiteOut)
      .method("Burst", &FlashbangObject::Burst);
}
