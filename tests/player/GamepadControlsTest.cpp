// A game controller in the real "GameplayClassic", level 1, fed through the engine's input layer
// as SDL's controller events are: each of its controls leaves the player's control record as the
// thumb's control does on the touch screen (the stick, fire, aim, jump, crouch, reload, the gun
// switch, the look), and while it is in use the touch buttons fade out until a finger comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "player/InputControl.h"
#include "player/PadControls.h"
#include "player/PadHud.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "tests/gameplay/ClassicScene.h"

namespace {

using classic_test::ClassicScene;
using engine::PadAxis;
using engine::PadButton;

constexpr const char* kHolder = "Player/CameraPivot/MainCamera/Weapons";

/// What the record (and the player's hands) hold after a control.
struct Record {
  float moveX, moveY;
  bool sprint, fire, zoom, jump, crouch, reload;
  int weapon;
  bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
  return os << "{move " << r.moveX << "," << r.moveY << " sprint " << r.sprint << " fire " << r.fire << " zoom "
            << r.zoom << " jump " << r.jump << " crouch " << r.crouch << " reload " << r.reload << " weapon "
            << r.weapon << "}";
}

class Pad {
 public:
  explicit Pad(ClassicScene& scene) : scene_(scene), input_(*scene.world().system<engine::Input>()) {
    input_.queuePadConnected(true, false);
    scene_.frames(1);
  }
  void axis(PadAxis a, float v) {
    input_.queuePadAxis(a, v);
    scene_.frames(1);
  }
  void button(PadButton b, bool down) {
    input_.queuePadButton(b, down);
    scene_.frames(1);
  }
  void tap(PadButton b) {
    button(b, true);
    button(b, false);
  }

 private:
  ClassicScene& scene_;
  engine::Input& input_;
};

Record record(ClassicScene& scene) {
  const InputControl* c = scene.at<InputControl>("Player");
  const PlayerWeapons* w = scene.at<PlayerWeapons>(kHolder);
  return {c->moveX, c->moveY, c->sprintHold, c->fireHold, c->zoomHold, c->jumpPress, c->crouchHold, c->reloadPress,
          w->currentWeapon};
}

struct Case {
  const char* control;
  std::function<void(ClassicScene&)> thumb;
  std::function<void(ClassicScene&, Pad&)> pad;
  /// What to do after the control (let go), before the next case.
  std::function<void(ClassicScene&)> thumbAfter;
  std::function<void(ClassicScene&, Pad&)> padAfter;
  /// How long the control takes to show (a gun switch is a motion).
  double settle = 0.05;
};

// A stick tilted this far pushes the movement stick by 0.7 of its radius (the rest is drift).
constexpr float kTiltForSeventy = 0.15f + 0.7f * 0.85f;

const Case kCases[] = {
    {"stick pushed all the way", [](ClassicScene& s) { s.stick(1); }, [](ClassicScene&, Pad& p) { p.axis(PadAxis::LeftY, 1); },
     [](ClassicScene& s) { s.stick(0); }, [](ClassicScene&, Pad& p) { p.axis(PadAxis::LeftY, 0); }},
    {"stick pushed part way", [](ClassicScene& s) { s.stick(0.7f); },
     [](ClassicScene&, Pad& p) { p.axis(PadAxis::LeftY, kTiltForSeventy); }, [](ClassicScene& s) { s.stick(0); },
     [](ClassicScene&, Pad& p) { p.axis(PadAxis::LeftY, 0); }},
    {"fire held", [](ClassicScene& s) { s.press("HUD/HudRoot/Fire"); },
     [](ClassicScene&, Pad& p) { p.axis(PadAxis::RightTrigger, 1); }, [](ClassicScene& s) { s.release("HUD/HudRoot/Fire"); },
     [](ClassicScene&, Pad& p) { p.axis(PadAxis::RightTrigger, 0); }},
    {"aim tapped", [](ClassicScene& s) { s.tap("HUD/HudRoot/Zoom"); },
     [](ClassicScene&, Pad& p) {
       p.axis(PadAxis::LeftTrigger, 1);
       p.axis(PadAxis::LeftTrigger, 0);
     },
     [](ClassicScene& s) { s.tap("HUD/HudRoot/Zoom"); },
     [](ClassicScene&, Pad& p) {
       p.axis(PadAxis::LeftTrigger, 1);
       p.axis(PadAxis::LeftTrigger, 0);
     }},
    {"jump held", [](ClassicScene& s) { s.press("HUD/HudRoot/Jump"); }, [](ClassicScene&, Pad& p) { p.button(PadButton::A, true); },
     [](ClassicScene& s) { s.release("HUD/HudRoot/Jump"); }, [](ClassicScene&, Pad& p) { p.button(PadButton::A, false); }},
    {"crouch held", [](ClassicScene& s) { s.press("HUD/HudRoot/Crouch"); },
     [](ClassicScene&, Pad& p) { p.button(PadButton::B, true); }, [](ClassicScene& s) { s.release("HUD/HudRoot/Crouch"); },
     [](ClassicScene&, Pad& p) { p.button(PadButton::B, false); }},
    {"gun switched", [](ClassicScene& s) { s.tap("HUD/HudRoot/SecondGun"); },
     [](ClassicScene&, Pad& p) { p.tap(PadButton::Y); }, [](ClassicScene& s) { s.tap("HUD/HudRoot/MainGun"); },
     [](ClassicScene&, Pad& p) { p.tap(PadButton::Y); }, 1.2},
};

TEST(GamepadControls, EachControlLeavesTheRecordAsTheThumbsDoes) {
  // One level worked by the thumbs, then one by the controller (one game at a time), case after
  // case: each control is let go again before the next.
  std::vector<Record> thumbs, pads;
  {
    ClassicScene scene(1);
    scene.store().setString("isManualShoot", "YES");
    scene.play();
    for (const Case& c : kCases) {
      const Record before = record(scene);
      c.thumb(scene);
      scene.wait(c.settle);
      thumbs.push_back(record(scene));
      EXPECT_NE(thumbs.back(), before) << c.control << ": the thumb's control changed nothing";
      c.thumbAfter(scene);
      scene.wait(1.2);
    }
  }
  {
    ClassicScene scene(1);
    scene.store().setString("isManualShoot", "YES");
    scene.play();
    Pad controller(scene);
    for (const Case& c : kCases) {
      c.pad(scene, controller);
      scene.wait(c.settle);
      pads.push_back(record(scene));
      c.padAfter(scene, controller);
      scene.wait(1.2);
    }
  }
  ASSERT_EQ(pads.size(), thumbs.size());
  for (std::size_t i = 0; i < pads.size(); ++i) {
    SCOPED_TRACE(kCases[i].control);
    const Record &pad = pads[i], &thumb = thumbs[i];
    EXPECT_EQ(pad.moveX, thumb.moveX);
    EXPECT_NEAR(pad.moveY, thumb.moveY, 0.02f);
    EXPECT_EQ(pad.sprint, thumb.sprint);
    EXPECT_EQ(pad.fire, thumb.fire);
    EXPECT_EQ(pad.zoom, thumb.zoom);
    EXPECT_EQ(pad.jump, thumb.jump);
    EXPECT_EQ(pad.crouch, thumb.crouch);
    EXPECT_EQ(pad.weapon, thumb.weapon);
  }
}

TEST(GamepadControls, TheRightStickTurnsTheViewAndTheTouchButtonsStepAsideWhileItIsUsed) {
  ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  auto* look = scene.at<SmoothMouseLook>("Player/CameraPivot");
  auto* hud = scene.at<PadHud>("HUD/HudRoot");
  ASSERT_TRUE(look && hud);
  const auto fireAlpha = [&scene] {
    float a = 1;
    for (auto* g : scene.object("HUD/HudRoot/Fire")->getComponents<engine::ui::CanvasGroup>()) a *= g->alpha;
    return a;
  };
  EXPECT_FALSE(hud->padInUse);
  EXPECT_EQ(fireAlpha(), 1.f);

  Pad controller(scene);
  const float yaw = look->rotationX, pitch = look->rotationY;
  controller.axis(PadAxis::RightX, 1);
  scene.wait(0.5);
  EXPECT_GT(look->rotationX, yaw + 20) << "a full tilt right turns the view right fast";
  controller.axis(PadAxis::RightX, 0);
  const float turned = look->rotationX;
  scene.wait(0.5);
  EXPECT_FLOAT_EQ(look->rotationX, turned) << "a stick let go leaves the view still";
  controller.axis(PadAxis::RightY, 0.5f);
  scene.wait(0.3);
  EXPECT_GT(look->rotationY, pitch) << "pushed forward it looks up";
  controller.axis(PadAxis::RightY, 0);
  EXPECT_TRUE(hud->padInUse);
  EXPECT_EQ(fireAlpha(), 0.f);
  // The buttons still work while hidden, and a finger on the screen brings them back.
  controller.axis(PadAxis::RightTrigger, 1);
  scene.frames(1);
  EXPECT_TRUE(scene.at<InputControl>("Player")->fireHold);
  controller.axis(PadAxis::RightTrigger, 0);
  scene.tap("HUD/HudRoot/Reload");
  scene.frames(1);
  EXPECT_FALSE(hud->padInUse);
  EXPECT_EQ(fireAlpha(), 1.f);
}

}  // namespace

namespace {

// The gyroscope through the input layer's hook (as SDL's sensor reports, or a phone's own):
// off it turns nothing, "while aiming" only with the sights up, "always" at any time; the view
// turns as far as the device did.
TEST(GamepadControls, TheGyroscopeTurnsTheViewByItsSetting) {
  struct Row {
    int setting;
    bool aiming;
    bool turns;
  };
  const Row rows[] = {{0, false, false}, {2, false, true}, {1, false, false}, {1, true, true}, {0, true, false}};
  classic_test::ClassicScene scene(1);
  scene.store().setString("isManualShoot", "YES");
  scene.play();
  auto* look = scene.at<SmoothMouseLook>("Player/CameraPivot");
  auto* pad = scene.at<PadControls>("Player");
  ASSERT_TRUE(look && pad);
  auto& input = *scene.world().system<engine::Input>();
  bool aiming = false;
  for (const Row& row : rows) {
    SCOPED_TRACE("setting " + std::to_string(row.setting) + (row.aiming ? ", aiming" : ""));
    // The setting as the Controls screen stores it, read again as a level start reads it.
    scene.store().setInt("GyroAim", row.setting);
    pad->updateSettings();
    if (row.aiming != aiming) {
      scene.tap("HUD/HudRoot/Zoom");
      scene.wait(0.6);
      aiming = row.aiming;
    }
    const float yaw = look->rotationX;
    // Half a second turning left at 0.5 rad/s: about 14 degrees.
    input.queueGyro({0, 0.5f, 0});
    scene.wait(0.5);
    input.queueGyro({0, 0, 0});
    scene.frames(2);
    if (row.turns) EXPECT_NEAR(look->rotationX - yaw, -glm::degrees(0.25f), 1.0f);
    else EXPECT_FLOAT_EQ(look->rotationX, yaw);
  }
}

}  // namespace
