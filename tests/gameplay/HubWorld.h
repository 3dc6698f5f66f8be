/*
 * Constructing a HubWorld resets the static run state, registers types and services on a fresh
 * world, and builds the object tree under one inactive root. A test may adjust fields at that
 * point, then calls start() once and drives the controller with press(), kill(), frame() and
 * run(). Results come back through events(), sent(), count() and text(), or straight from the
 * public pointers. Those pointers refer to objects the world owns, so they are good only while the
 * fixture lives.
 */
#pragma once
// A headless gameplay scene built in code: the store, the local services and their gateway, the
// audio layer, a game controller with two campaign levels (or survival waves), a player stand-in
// and a HUD whose labels, images and buttons are real widgets. Objects are wired while hidden and
// then shown, so the scene starts as a loaded scene does.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioLayer.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/UiInstall.h"
#include "enemies/AI.h"
#include "enemies/EnemyBase.h"
#include "gameplay/GameController.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/Globals.h"
#include "gameplay/LevelController.h"
#include "gameplay/PlayerTriggerController.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/MobleInputController.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponBehavior.h"
#include "services/IntegrationManager.h"
#include "services/LocalServices.h"
#include "services/ServicesSetup.h"

namespace hub_test {

// The process id keeps test programs running side by side apart, and the counter separates
// fixtures within one program: the first path ends in -0, the next in -1.
inline std::filesystem::path freshDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("fieldfire-gameplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so leftovers under the same name are cleared. The path is
  // returned without being created.
  std::filesystem::remove_all(dir);
  return dir;
}

using engine::GameObject;
using engine::Ref;

struct HubWorld {
  // Must stay above store, whose initialiser reads it.
  std::filesystem::path dir = freshDir();
  engine::KeyValueStore store{dir.string()};  // outlives the world, whose end may still write
  engine::World world;
  LocalServices* services = nullptr;

  GameObject* root = nullptr;  // the controller's object, hidden until start()
  GameController* gc = nullptr;
  UIController* ui = nullptr;
  GameObject* player = nullptr;
  FPSPlayer* body = nullptr;
  InputControl* input = nullptr;
  PlayerWeapons* weapons = nullptr;
  WeaponBehavior* rifle = nullptr;
  LevelController* levels[2] = {nullptr, nullptr};

  HubWorld() {
    // Static state survives from one fixture to the next, so it is reset before anything here can
    // read it; otherwise a test's outcome could depend on which test ran before it.
    Globals::resetForNewRun();
    GameController::survivalLevelNo = 0;
    world.provide<engine::KeyValueStore>(&store);
    registerServiceTypes(world);
    registerGameplayTypes(world);
    engine::installAudio(world, {});
    engine::ui::registerUiTypes(world.registry());
    world.addSystem(std::make_unique<engine::ui::Tweener>(world));
    services = &installLocalServices(world, dir);
    makeGateway(world);
    build();
  }
  ~HubWorld() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing, since an
    // exception leaving a destructor would end the whole test program.
    std::filesystem::remove_all(dir, ec);
  }

  GameObject& object(const std::string& name, GameObject* parent) {
    GameObject& o = world.createObject(name, parent);
    return o;
  }
  Ref<engine::ui::Label> label(const std::string& name) {
    return &object(name, &ui->gameObject()).addComponent<engine::ui::Label>();
  }
  // Starts hidden, unlike a label, so a piece found active was shown by the code under test. Both
  // helpers hang their object under ui, which must therefore be set before the first call.
  Ref<GameObject> piece(const std::string& name) {
    GameObject& o = object(name, &ui->gameObject());
    o.setActive(false);
    return &o;
  }

  // The order matters: the player comes first because the HUD block adds SmoothMouseLook to it,
  // the HUD next because piece() and label() need ui, and the controller after both because it
  // links to them.
  void build() {
    root = &world.createObject("Hub");
    root->setActive(false);

    player = &object("Player", root);
    player->setTag("Player");
    body = &player->addComponent<FPSPlayer>();
    body->IronsightsComponent = &player->addComponent<Ironsights>();
    input = &player->addComponent<InputControl>();
    auto& touch = player->addComponent<MobleInputController>();
    touch.input = input;
    weapons = &player->addComponent<PlayerWeapons>();
    for (const char* name : {"Hands", "Pistol", "Rifle"}) weapons->weaponOrder.push_back(&object(name, player));
    for (const char* name : {"Grenade", "Flashbang"}) {
      GameObject& g = object(name, player);
      g.addComponent<WeaponBehavior>();
      weapons->grenadeOrder.push_back(&g);
    }
    // This component sits on weaponOrder[1], the object named "Pistol"; entries 0 and 2 carry no
    // WeaponBehavior.
    rifle = &weapons->weaponOrder[1]->addComponent<WeaponBehavior>();
    rifle->bulletsLeft = 30;
    rifle->bulletsToReload = 30;

    GameObject& hud = object("HUD", root);
    ui = &hud.addComponent<UIController>();
    ui->sceneName = "HubFixture";
    using ObjectField = Ref<GameObject> UIController::*;
    using LabelField = Ref<engine::ui::Label> UIController::*;
    // Pointers to members let one loop fill all these fields. Each field gets an object of its
    // own, but they share the name "piece", so a test must reach them through the field and not by
    // a name search.
    for (ObjectField f : {&UIController::hudParent, &UIController::levelStartParent, &UIController::startMissionBtn,
                    &UIController::missionCompleteParent, &UIController::gameOverParent,
                    &UIController::hintMenuParent, &UIController::pauseMenuParent, &UIController::FailContinueButton,
                    &UIController::grenadeBtn, &UIController::flashbangBtn, &UIController::headShotEffect,
                    &UIController::loadingScreen, &UIController::flashBangInstructionPopup,
                    &UIController::hostageLevelCompleteParent, &UIController::fireButton, &UIController::autoShootBtn,
                    &UIController::manualFireChosen, &UIController::autoFireChosen,
                            &UIController::buttonParent, &UIController::levelClearHeading,
                            &UIController::totalRewardParent, &UIController::centerLine,
                            &UIController::enemiesKilledRow, &UIController::headShotsRow, &UIController::healtBonusRow})
      ui->*f = piece("piece");
    GameObject& bomb = *piece("Bomb");
    bomb.addComponent<engine::ui::Button>();
    ui->bombBtn = &bomb;
    ui->doubleRewardBtn = &piece("Double")->addComponent<engine::ui::Button>();
    ui->soundsImg = &piece("Sound")->addComponent<engine::ui::Image>();
    ui->soundsOn = {"sprite", "sound_on"};
    ui->soundsOff = {"sprite", "sound_off"};
    ui->ammoFillImage = &piece("AmmoBar")->addComponent<engine::ui::Image>();
    ui->sensitivityslider = &piece("Sensitivity")->addComponent<engine::ui::Slider>();
    ui->smoothMouseLook = &player->addComponent<SmoothMouseLook>();
    for (LabelField f : {&UIController::ammoText, &UIController::HPText, &UIController::grenadeCountText,
                    &UIController::flashbangCountText, &UIController::enemyCount, &UIController::totalRewardText,
                    &UIController::enemiesKilledVal, &UIController::headShotsVal, &UIController::healthRemainingVal,
                    &UIController::enemiesKilledBonus, &UIController::headShotsBonus,
                    &UIController::healthRemainingBonus, &UIController::missionDetailText})
      ui->*f = label("text");

    gc = &root->addComponent<GameController>();
    gc->ui = ui;
    ui->gc = gc;
    // The controller holds the touch component, which in turn holds the InputControl, so both ends
    // of the chain can be checked in a test.
    gc->input = &touch;
    gc->playerWeapons = weapons;
    gc->weapons = {rifle};
    gc->mainPlayer = player;
    // mainPlayer and fpsPlayer are the same object here, and _fpsPlayer is the FPSPlayer component
    // on it.
    gc->fpsPlayer = player;
    gc->_fpsPlayer = body;
    gc->falseEffectObj = piece("WhiteOut");
    gc->shootBtn = piece("Shoot");
    gc->mainGunBottun = piece("MainGun");
    gc->seceondryGunButton = piece("SecondGun");
    gc->joyStick = piece("Joystick");
    gc->music = &root->addComponent<engine::AudioSource>();
    // Keeps the source silent when start() shows the root, so music that plays was started by
    // code.
    gc->music->playOnAwake = false;
    gc->music->clip = {"sound", "ui_click"};
    gc->deathClips = {{"sound", "death_grunt"}};
    gc->flashSound = {{"sound", "flashbang_bang"}};

    for (int i = 0; i < 2; ++i) {
      GameObject& l = object("Level" + std::to_string(i + 1), root);
      // Hidden in its own right, so showing the root does not show the levels.
      l.setActive(false);
      LevelController& lc = l.addComponent<LevelController>();
      // Six is independent of the single Enemy object below; kill() reports deaths without needing
      // a body for each.
      lc.totalEnemiesCount = 6;
      lc.missionDetails = "Level " + std::to_string(i + 1);
      lc.hintText = "Hint " + std::to_string(i + 1);
      GameObject& start = object("Start", &l);
      // Level1 starts at x = 10 and Level2 at x = 20, so the player's position tells which level
      // placed him.
      start.transform().setPosition({10.f * (i + 1), 0, 5});
      lc.playerStartingPosition = &start;
      lc.startRotationAngles = {0, 90, 0};
      lc.activationTrigger = &object("Activation", &l);
      lc.freindlySlodier = &object("Friend", &l);
      GameObject& enemy = object("Enemy", &l);
      enemy.addComponent<EnemyBase>().HP = 50;
      object("Head", &enemy).setTag("EnemyHead");
      lc.levelEnemies.push_back(&enemy.addComponent<AI>());
      levels[i] = &lc;
      gc->levels.push_back(&l);
    }
  }

  /// Shows the scene: the controller's first start-up step runs now, the second on the first frame.
  void start() {
    root->setActive(true);
    frame();
  }
  void frame(float dt = 1.f / 60) { world.runFrame(dt); }
  /// Frames of 1/60 s until `seconds` of unscaled time have passed.
  void run(double seconds) {
    // Counts nominal frame time and not the world's clock, so it ends even while the game is
    // paused. The 1e-9 absorbs rounding in the sum, which could otherwise add a frame: run(1.0)
    // gives 60. A part frame rounds up, so run(0.02) gives two.
    for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) frame();
  }
  // Calls the handler directly, so no widget has to be visible; no frame passes either, and work
  // left for the next update needs a frame() afterwards.
  void press(void (GameController::*button)()) { (gc->*button)(); }

  std::vector<std::string> events() const { return services->analytics().eventNames(); }
  bool sent(const std::string& name) const {
    // Held in a local because events() returns by value: begin and end from two calls would belong
    // to different vectors.
    const auto e = events();
    return std::find(e.begin(), e.end(), name) != e.end();
  }
  int count(const std::string& name) const {
    const auto e = events();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
  }
  // Valid only once the controller has picked a level, as build() leaves gc->level alone.
  LevelController& level() { return *gc->level; }
  void kill(int n) {
    for (int i = 0; i < n; ++i) level().EnemyKilled(nullptr);
  }
  std::string text(const Ref<engine::ui::Label>& l) const { return l->text; }
  LocalAdService& ads() { return services->ads(); }
};

}  // namespace hub_test
