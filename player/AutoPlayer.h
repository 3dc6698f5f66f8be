#pragma once
// The built-in player: plays a level through the same control record a thumb writes. It moves
// over the navigation mesh, turns the view with look drags, fires when its aim has settled, and
// reloads and backs off like a person would. What it knows is what a player can know: the
// enemies it can see from its eyes, and where the HUD radar shows the living ones. It never
// moves the player itself or changes damage.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "player/BombRun.h"
#include "player/HostageRescue.h"
#include "player/ScreenTap.h"
#include "player/SidearmSwitch.h"
#include "player/TankHunt.h"

class InputControl;
class WeaponBehavior;
class TankAIController;

class AutoPlayer : public engine::Component {
 public:
  /// Seconds from first seeing a soldier to starting to aim (drawn per sighting).
  float reactionMin = 0.25f, reactionMax = 0.5f;
  /// Aim error in degrees when aiming starts; it shrinks as the aim settles.
  float aimError = 4;
  /// Below this health a hit sends the player to cover (or backing off) from any fight.
  float retreatHealth = 70;
  /// Holds the place it starts on (a tower's platform): it turns and fights, but never walks.
  bool holdPosition = false;

  /// Told after each start-up and update what the player drew from the random numbers meanwhile
  /// (a run being recorded keeps the control record beside it).
  std::function<void(bool update, std::uint64_t draws)> onDecided;

  void onStart() override;
  void onUpdate() override;
  /// Lifts a finger still on the screen when the controls are handed back.
  void onDisable() override;

  static void reflect(engine::TypeBuilder<AutoPlayer>& t);

 private:
  void start();
  void decide();
  struct View {
    glm::vec3 eye{0};
    float yaw = 0, pitch = 0;  // degrees
  };
  View view() const;
  /// The living enemies it fights, each by the component at its root: the soldiers of the other
  /// side (AI), the scripted enemies (SimpleEnemy) and the terrorists (TerroristController).
  std::vector<engine::Component*> foes() const;
  engine::Component* visibleEnemy(const View& v, glm::vec3& aimPoint);
  engine::Component* nearestLivingEnemy(const glm::vec3& from) const;
  bool sees(const View& v, engine::Component& foe, glm::vec3& aimPoint) const;
  void lookToward(const View& v, const glm::vec3& point, float dt);
  void walkToward(const glm::vec3& target, float dt, bool sprint = false);
  /// The next corner of the way to `target` over the navigation mesh, found afresh now and then;
  /// nothing once the way has ended.
  std::optional<glm::vec3> nextCorner(const glm::vec3& target, float dt);
  /// Stick input that walks toward `point` with the view turned to `yaw` degrees.
  void moveToward(const glm::vec3& point, float yaw, InputControl& in) const;
  void fight(engine::Component& enemy, const View& v, const glm::vec3& aimPoint, float dt);
  bool startFallback(const View& v);
  bool hiddenFrom(const glm::vec3& spot, const glm::vec3& eyeOf) const;
  /// A tank that has him within (nearly) its range, or null.
  const TankAIController* tankInReach() const;
  /// Open ground out of the tank's range that can be walked to.
  glm::vec3 escapeFrom(const TankAIController& tank) const;
  InputControl* input() const;
  /// Crouches (down) or stands up through the crouch button.
  void crouch(InputControl& in, bool down) const;
  float health() const;
  float lookSensitivity() const;
  const WeaponBehavior* gunInHand() const;
  int bulletsLeft() const;
  int killsSoFar() const;
  /// Less than a third of the magazine left.
  bool magazineLow() const;
  /// A hostage level's own steps; true when they took the controls this frame.
  bool followRescue(const View& v, bool enemyInSight, float dt);
  /// Hands off every control.
  static void letGo(InputControl& in);
  /// A finger on the button's centre, lifted on the next frame.
  /// Aims at a point (not a soldier) and fires once the sights are on it.
  void shootAt(const View& v, const glm::vec3& point, float dt);

  engine::Ref<engine::Component> target_;
  float seenFor_ = 0, reaction_ = 0.3f, burst_ = 0, pause_ = 0, retreat_ = 0, repath_ = 0;
  glm::vec3 aimOffset_{0};
  std::vector<glm::vec3> path_;
  std::size_t corner_ = 0;
  // Turn dragged but not yet seen in the view (degrees), and the view last frame.
  float pendingYaw_ = 0, pendingPitch_ = 0, lastYaw_ = 0, lastPitch_ = 0;
  bool hasLast_ = false;
  float hold_ = 0;
  glm::vec3 lastThreat_{0};
  int inSight_ = 0;  // soldiers in sight within rifle range
  float stuck_ = 0, alert_ = 0, lastHealth_ = 100, goalTime_ = 0;
  // Time in the present fight without a kill, and out of sight of any soldier.
  float engaged_ = 0, sinceEnemy_ = 0;
  int lastKills_ = 0;
  glm::vec3 lastPos_{0};
  // A fight too big to take head-on: it runs to cover the soldiers cannot see, and waits there,
  // facing the way they must come, so they come round the corner one at a time.
  glm::vec3 fallbackTo_{0}, watch_{0};
  float fallback_ = 0, fallbackWait_ = 0;
  // A soldier it could not reach in good time is left for later.
  engine::Ref<engine::Component> goal_, skipped_;
  HostageRescue rescue_;
  ScreenTap tap_{7};  // the hint's button and other HUD taps
  // A level's objective, when it has one, says where to go instead of the nearest soldier.
  BombRun bombRun_;
  // Where it runs to from a tank, chosen afresh every few seconds.
  glm::vec3 tankEscape_{0};
  float tankEscapeFor_ = 0;
  // The level's own tank is shot from out of its reach.
  TankHunt tankHunt_;
  SidearmSwitch sidearm_;
};
