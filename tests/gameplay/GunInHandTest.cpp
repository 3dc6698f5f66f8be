// The gun in the player's hands in "GameplayClassic", worked through the real HUD: each gun's
// flash shows at the end of its own barrel, a rifle shot climbs the view by a rifle's kick, a
// reload takes the magazine out and puts it back with the hand, and the gun sits low and to the
// right, clear of the middle of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLayer.h"
#include "engine/render/SceneComponents.h"
#include "player/FPSPlayer.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;

constexpr const char* kPivot = "Player/CameraPivot/MainCamera/Weapons/Pivot/";
constexpr const char* kMainCamera = "Player/CameraPivot/MainCamera";
constexpr const char* kWeaponCamera = "Player/CameraPivot/MainCamera/WeaponCamera";

struct Gun {
  const char* name;
  int weapon;  // index in the holder's weaponOrder
};
// Every gun of the roster; the throwables have no barrel.
const std::vector<Gun> kGuns = {{"M4", 1},     {"MP5", 2},           {"Shotgun", 3},
                                {"SCAR", 4},   {"AK47", 5},          {"Pistol", 6},
                                {"SilencedPistol", 7}, {"Sniper", 8}, {"Marksman", 9}};

void playWithManualFire(ClassicScene& scene) {
  scene.store().setString("isManualShoot", "YES");
  scene.play();
}

WeaponBehavior& draw(ClassicScene& scene, const Gun& gun) {
  auto* weapons = scene.at<PlayerWeapons>("Player/CameraPivot/MainCamera/Weapons");
  weapons->switchTo(gun.weapon);
  scene.wait(1.4);  // the switch, then the gun's ready time
  return *scene.at<WeaponBehavior>(std::string(kPivot) + gun.name);
}

/// The eight corners of a mesh's box, in the world.
std::vector<glm::vec3> corners(const engine::MeshRenderer& m) {
  std::vector<glm::vec3> out;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 unit((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    out.push_back(m.transform().transformPoint(unit * m.size));
  }
  return out;
}

/// The front of the gun: the middle of the face of its model that reaches furthest forward.
glm::vec3 barrelTip(engine::GameObject& model, engine::GameObject& flash) {
  std::vector<glm::vec3> points;
  for (engine::MeshRenderer* m : model.getComponentsInChildren<engine::MeshRenderer>(engine::FindOptions{true, true}))
    if (m->weapon && &m->gameObject() != &flash && !m->gameObject().isDescendantOf(flash))
      for (const glm::vec3& p : corners(*m)) points.push_back(model.transform().inverseTransformPoint(p));
  float front = -1e9f;
  for (const glm::vec3& p : points) front = std::max(front, p.z);
  glm::vec3 sum(0);
  int n = 0;
  for (const glm::vec3& p : points)
    if (p.z > front - 0.002f) sum += p, ++n;
  return model.transform().transformPoint(n ? sum / static_cast<float>(n) : glm::vec3(0));
}

/// Where a point drawn by the main camera shows in the weapon camera's picture, at the same
/// depth: the two views share the eye but not the field of view.
glm::vec3 asSeenByWeaponCamera(ClassicScene& scene, glm::vec3 world) {
  engine::GameObject* eye = scene.object(kMainCamera);
  const float mainFov = scene.at<engine::CameraComponent>(kMainCamera)->fieldOfView;
  const float gunFov = scene.at<engine::CameraComponent>(kWeaponCamera)->fieldOfView;
  glm::vec3 v = eye->transform().inverseTransformPoint(world);
  const float scale = std::tan(glm::radians(gunFov) / 2) / std::tan(glm::radians(mainFov) / 2);
  v.x *= scale;
  v.y *= scale;
  return eye->transform().transformPoint(v);
}

/// The flash as the player sees it: each part that draws, where it shows in the gun's picture.
std::vector<glm::vec3> drawnFlash(ClassicScene& scene, engine::GameObject& flash) {
  std::vector<glm::vec3> at;
  for (engine::MeshRenderer* m : flash.getComponentsInChildren<engine::MeshRenderer>())
    at.push_back(m->weapon ? m->transform().position() : asSeenByWeaponCamera(scene, m->transform().position()));
  for (engine::ParticleSystem* p : flash.getComponentsInChildren<engine::ParticleSystem>())
    at.push_back(asSeenByWeaponCamera(scene, p->transform().position()));
  return at;
}

// --- The muzzle flash -----------------------------------------------------------------------------

TEST(GunInHand, EachGunFlashesAtTheEndOfItsOwnBarrel) {
  ClassicScene scene(1);
  playWithManualFire(scene);
  for (const Gun& gun : kGuns) {
    SCOPED_TRACE(gun.name);
    WeaponBehavior& weapon = draw(scene, gun);
    const int flashes = weapon.muzzleFlashes;
    scene.press("HUD/HudRoot/Fire");
    engine::GameObject* flash = weapon.muzzleFlash.get();
    engine::GameObject* model = weapon.gameObject().findChild("Model");
    ASSERT_TRUE(flash && model);
    EXPECT_EQ(weapon.muzzleFlashes, flashes + 1) << "the gun did not fire";
    EXPECT_TRUE(flash->activeInHierarchy());
    const glm::vec3 tip = barrelTip(*model, *flash);
    // Where the flash starts, as the player sees it: in the gun's own picture when the gun's
    // camera draws it, else where the world's camera puts it over that picture.
    bool drawnWithTheGun = true;
    for (engine::MeshRenderer* m : flash->getComponentsInChildren<engine::MeshRenderer>()) drawnWithTheGun &= m->weapon;
    drawnWithTheGun &= flash->getComponentsInChildren<engine::ParticleSystem>().empty();
    const glm::vec3 origin = drawnWithTheGun ? flash->transform().position()
                                             : asSeenByWeaponCamera(scene, flash->transform().position());
    EXPECT_LT(glm::distance(origin, tip), 0.025f) << "the flash starts off the muzzle";
    const std::vector<glm::vec3> parts = drawnFlash(scene, *flash);
    ASSERT_FALSE(parts.empty()) << "the flash draws nothing";
    for (const glm::vec3& p : parts) EXPECT_LT(glm::distance(p, tip), 0.05f) << "a part of the flash shows off the muzzle";
    scene.release("HUD/HudRoot/Fire");
    scene.wait(1.0);
  }
}

// --- Recoil ---------------------------------------------------------------------------------------

float pitchOf(engine::GameObject& eye) {
  return glm::degrees(std::asin(std::clamp(eye.transform().forward().y, -1.0f, 1.0f)));
}

TEST(GunInHand, EachRifleShotKicksTheViewUpByOneToOneAndAHalfDegrees) {
  ClassicScene scene(1);
  playWithManualFire(scene);
  engine::GameObject& eye = *scene.object(kMainCamera);
  for (const Gun& gun : {kGuns[0], kGuns[3], kGuns[4]}) {
    SCOPED_TRACE(gun.name);
    WeaponBehavior& rifle = draw(scene, gun);
    const engine::GameObject* model = rifle.gameObject().findChild("Model");
    ASSERT_NE(model, nullptr);
    const glm::vec3 rest = model->transform().localPosition();
    int measured = 0;
    for (int press = 0; press < 4; ++press) {
      // The first shot of a press, from a settled view (a burst's later shots climb on a view
      // still easing back from the one before).
      const float before = pitchOf(eye);
      const int fired = rifle.shotsFired;
      scene.press("HUD/HudRoot/Fire");
      ASSERT_GT(rifle.shotsFired, fired) << "the press did not fire";
      const float rise = pitchOf(eye) - before;
      EXPECT_GE(rise, 1.0f) << "press " << press;
      EXPECT_LE(rise, 1.5f) << "press " << press;
      ++measured;
      bool kickedBack = model->transform().localPosition().z < rest.z - 0.03f;
      scene.release("HUD/HudRoot/Fire");
      for (int frame = 0; frame < 20; ++frame, scene.frames(1))
        kickedBack |= model->transform().localPosition().z < rest.z - 0.03f;
      EXPECT_TRUE(kickedBack) << "the gun does not come back into the shoulder";
      scene.wait(0.8);  // the view settles between presses
    }
    EXPECT_EQ(measured, 4);
  }
}

// --- Reload ---------------------------------------------------------------------------------------

TEST(GunInHand, AReloadTakesTheMagazineOutAndPutsItBackWithTheHand) {
  ClassicScene scene(1);
  playWithManualFire(scene);
  for (const Gun& gun : kGuns) {
    if (std::string(gun.name) == "Shotgun") continue;  // loads shell by shell, no magazine
    SCOPED_TRACE(gun.name);
    WeaponBehavior& weapon = draw(scene, gun);
    engine::GameObject* model = weapon.gameObject().findChild("Model");
    engine::GameObject* magazine = weapon.gameObject().findChild("Model/Magazine");
    engine::GameObject* hand = weapon.gameObject().findChild("Model/LeftHand");
    ASSERT_TRUE(model && magazine && hand) << "the gun lacks its magazine or the hand";
    scene.tap("HUD/HudRoot/Fire");
    scene.wait(std::max(0.5, weapon.fireRate + 0.2));  // no reload starts straight after a shot
    const auto inModel = [&](engine::GameObject& part) {
      return model->transform().inverseTransformPoint(part.transform().position());
    };
    const glm::vec3 magazineRest = inModel(*magazine), handRest = inModel(*hand);
    scene.tap("HUD/HudRoot/Reload");
    float magazineOut = 0, handMoved = 0;
    while (weapon.reloading()) {
      magazineOut = std::max(magazineOut, glm::distance(inModel(*magazine), magazineRest));
      handMoved = std::max(handMoved, glm::distance(inModel(*hand), handRest));
      scene.frames(1);
      ASSERT_LT(scene.world().time().time(), 600) << "the reload never ended";
    }
    EXPECT_EQ(weapon.bulletsLeft, weapon.bulletsPerClip);
    EXPECT_GT(magazineOut, 0.08f) << "the magazine does not come out";
    EXPECT_GT(handMoved, 0.05f) << "the hand does not go to the magazine";
    scene.wait(0.6);
    EXPECT_LT(glm::distance(inModel(*magazine), magazineRest), 0.002f) << "the magazine is not back in";
    EXPECT_LT(glm::distance(inModel(*hand), handRest), 0.002f) << "the hand is not back on the gun";
  }
}

// --- Where the gun sits ---------------------------------------------------------------------------

/// The leftmost place the gun and the arms show in the gun camera's picture, in screen units
/// (-1 the left edge, 1 the right): points over each part's box, those in the picture.
float leftmostOnScreen(ClassicScene& scene, engine::GameObject& gun) {
  const engine::GameObject* eye = scene.object(kWeaponCamera);
  const float fov = scene.at<engine::CameraComponent>(kWeaponCamera)->fieldOfView;
  const float halfHeight = std::tan(glm::radians(fov) / 2), halfWidth = halfHeight * 1280.0f / 720.0f;
  float leftmost = 2;
  for (engine::MeshRenderer* m : gun.getComponentsInChildren<engine::MeshRenderer>()) {
    if (!m->weapon) continue;
    for (int i = 0; i < 27; ++i) {
      const glm::vec3 unit(0.5f * (i % 3 - 1), 0.5f * (i / 3 % 3 - 1), 0.5f * (i / 9 - 1));
      const glm::vec3 v = eye->transform().inverseTransformPoint(m->transform().transformPoint(unit * m->size));
      if (v.z < 0.05f) continue;
      const float x = v.x / v.z / halfWidth, y = v.y / v.z / halfHeight;
      if (std::abs(x) <= 1 && std::abs(y) <= 1) leftmost = std::min(leftmost, x);
    }
  }
  return leftmost;
}

// Half the width of the screen's middle strip, which the gun and arms leave to the aim.
constexpr float kMiddle = 0.05f;

TEST(GunInHand, TheGunSitsLowOnTheRightAtTheHipAndInTheSightsLeavingTheMiddleClear) {
  ClassicScene scene(1);
  playWithManualFire(scene);
  for (const Gun& gun : kGuns) {
    SCOPED_TRACE(gun.name);
    WeaponBehavior& weapon = draw(scene, gun);
    EXPECT_GT(leftmostOnScreen(scene, weapon.gameObject()), kMiddle) << "at the hip";
    if (weapon.showZoomedCrosshair) continue;  // a scope has its own picture
    scene.tap("HUD/HudRoot/Zoom");  // the aim button toggles
    scene.wait(0.6);
    ASSERT_TRUE(scene.gc()._fpsPlayer->zoomed) << "the aim button did not aim";
    EXPECT_GT(leftmostOnScreen(scene, weapon.gameObject()), kMiddle) << "in the sights";
    scene.tap("HUD/HudRoot/Zoom");
    scene.wait(0.4);
  }
}

// --- The sound of each gun ------------------------------------------------------------------------

/// How far apart two sounds are: the mean difference of their samples over the longer one.
float difference(const engine::AudioClip& a, const engine::AudioClip& b) {
  const auto x = a.samples(), y = b.samples();
  const std::size_t n = std::max(x.size(), y.size());
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += std::abs((i < x.size() ? x[i] : 0.0f) - (i < y.size() ? y[i] : 0.0f));
  return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
}

TEST(GunInHand, EachGunFiresASoundOfItsOwn) {
  ClassicScene scene(1);
  scene.load();
  auto* audio = scene.world().service<engine::AudioLayer>();
  ASSERT_NE(audio, nullptr);
  std::vector<std::pair<std::string, engine::ClipPtr>> shots;
  for (const Gun& gun : kGuns) {
    const auto* weapon = scene.at<WeaponBehavior>(std::string(kPivot) + gun.name);
    ASSERT_FALSE(weapon->fireSnd.empty()) << gun.name;
    engine::ClipPtr clip = audio->clip(weapon->fireSnd);
    ASSERT_TRUE(clip && clip->frames() > 0) << gun.name << " has no shot to play";
    for (const auto& [other, sound] : shots) {
      EXPECT_NE(weapon->fireSnd.name, sound->name()) << gun.name << " fires the sound of the " << other;
      EXPECT_GT(difference(*clip, *sound), 0.01f) << gun.name << " sounds like the " << other;
    }
    shots.emplace_back(gun.name, clip);
  }
}

}  // namespace
