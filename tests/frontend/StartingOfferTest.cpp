// The in-level offer: its panel from the shop_starting_offer template over a stand-in player, and
// in the real campaign scene, where it waits its turn behind the mission briefing.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "frontend/StartingOffer.h"
#include "gameplay/UIController.h"
#include "player/FPSPlayer.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

struct Offer : ::testing::Test {
  DataDir data;
  FrontendApp game{data.path};
  StartingOffer* offer = nullptr;
  FPSPlayer* player = nullptr;
  std::vector<WeaponBehavior*> weapons;

  void SetUp() override {
    game.load("Sandbox");
    // The player stays hidden: the offer only reads and writes its values.
    engine::GameObject& body = game.world().createObject("Player");
    body.setActive(false);
    player = &body.addComponent<FPSPlayer>();
    auto& inventory = body.addComponent<PlayerWeapons>();
    player->PlayerWeaponsComponent = &inventory;
    // A weapon's position in the vector is its slot number, which the tests index by. Slots 0, 1,
    // 2 and 10 start owned and the rest do not; each starts at 40 rounds, the base for every
    // ammunition sum below.
    for (int slot = 0; slot <= 10; ++slot) {
      engine::GameObject& w = game.world().createObject("Weapon" + std::to_string(slot), &body);
      weapons.push_back(&w.addComponent<WeaponBehavior>());
      weapons.back()->haveWeapon = slot <= 2 || slot == 10;
      weapons.back()->ammo = 40;
      inventory.weaponOrder.push_back(&w);
    }
    engine::GameObject* o = game.world().instantiate("shop_starting_offer", glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    offer = o->getComponent<StartingOffer>();
    ASSERT_NE(offer, nullptr);
    offer->Player = player;
  }
  bool open() { return game.shown("StartingOffer/Panel"); }
  bool layoutShown(const char* name) { return game.object(std::string("StartingOffer/Panel/") + name).activeSelf(); }
  const engine::AssetRef& picture(const char* path) {
    return game.at<engine::ui::Image>(std::string("StartingOffer/Panel/") + path).sprite;
  }
  std::string accept() { return game.at<engine::ui::Label>("StartingOffer/Panel/Accept/Label").text; }
  float timeScale() { return game.world().time().timeScale(); }
  // Claiming takes two taps on the same button: the first starts the video, and once its label has
  // turned to "Claim" the second grants the reward. A failed assertion here leaves only this
  // helper, so the calling test carries on.
  void claim() {
    game.tap("StartingOffer/Panel/Accept");  // the video
    game.wait(0.6);
    ASSERT_EQ(accept(), "Claim");
    game.tap("StartingOffer/Panel/Accept");
  }
};

TEST_F(Offer, OneSecondInTheLevelPausesUnderAnOfferThatIsClaimedOnceForAVideo) {
  // The two waits bracket the one-second delay: still closed at 0.9 s, open by 1.05 s.
  game.wait(0.9);
  EXPECT_FALSE(open());
  game.wait(0.15);
  ASSERT_TRUE(open());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(accept(), "Watch AD");
  EXPECT_EQ(game.at<engine::ui::Label>("StartingOffer/Panel/Header").text, "Watch Ad to claim the reward");
  // Picks the reward by hand so the total is known: 100 hit points plus 50 gives 150.
  offer->GiveHealth();
  claim();
  EXPECT_FALSE(open());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(player->hitPoints, 150) << "no ceiling on the offer's health";
}

TEST_F(Offer, AVideoNotWatchedToTheEndGrantsNothingAndTheCloseControlResumes) {
  std::string error;
  // A video is on offer but ends early, so the button must stay at "Watch AD" and the level must
  // stay paused until the panel is closed.
  ASSERT_TRUE(game.app().scenarioHooks().ads(engine::Json{{"rewardedAvailable", true}, {"completes", false}}, error));
  game.wait(1.05);
  offer->GiveHealth();
  game.tap("StartingOffer/Panel/Accept");
  game.wait(0.6);
  EXPECT_EQ(accept(), "Watch AD");
  EXPECT_TRUE(open());
  EXPECT_EQ(timeScale(), 0.0f);
  game.tap("StartingOffer/Panel/Close");
  EXPECT_FALSE(open());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
}

TEST_F(Offer, AmmunitionGoesToEveryWeaponThePlayerHas) {
  offer->GiveAmmo();
  EXPECT_TRUE(layoutShown("Single"));
  EXPECT_EQ(picture("Single/Picture"), offer->Bullets);
  offer->toPerform();
  for (int slot = 0; slot <= 10; ++slot) {
    // The amount varies, so a range is checked: slots 0, 1, 2 and 10 must end with 50 to 59
    // rounds, the others with exactly 40.
    const int added = weapons[slot]->ammo - 40;
    if (weapons[slot]->haveWeapon) EXPECT_TRUE(added >= 10 && added <= 19) << slot << ": " << added;
    else EXPECT_EQ(added, 0) << slot;
  }
}

TEST_F(Offer, AGunOfferGivesTheGunOrThirtyRoundsForOneAlreadyOwned) {
  // With a single entry in the list, the gun offered can only be the one for slot 3, which the
  // player does not own yet.
  offer->gun = {Guns{"Raider Rifle", {"sprite", "circle"}, 3}};
  offer->GiveGunAndGrenade();
  EXPECT_TRUE(layoutShown("Double"));
  EXPECT_EQ(picture("Double/First"), (engine::AssetRef{"sprite", "circle"}));
  EXPECT_EQ(picture("Double/Second"), offer->Grenade);
  offer->toPerform();
  EXPECT_TRUE(weapons[3]->haveWeapon);
  // A newly given gun gets no extra rounds, so slot 3 stays at 40, while the grenades in slot 10
  // go from 40 to 42.
  EXPECT_EQ(weapons[3]->ammo, 40);
  EXPECT_EQ(weapons[10]->ammo, 42) << "two grenades";

  // This step relies on the grant above: slot 3 is now owned, so the same gun turns into thirty
  // rounds, 40 + 30 = 70.
  offer->GiveGun();
  EXPECT_EQ(picture("Single/Picture"), offer->Bullets) << "an owned gun shows the bullets";
  offer->toPerform();
  EXPECT_EQ(weapons[3]->ammo, 70);
}

TEST_F(Offer, TheHealthOfferComesAtTwentyOnceALevel) {
  // The threshold includes 20 itself: 20.5 brings nothing up, 20.0 does on the next frame. These
  // few frames end well before the timed offer is due.
  player->hitPoints = 20.5f;
  game.frames(2);
  EXPECT_FALSE(open());
  player->hitPoints = 20.0f;
  game.frames(1);
  ASSERT_TRUE(open());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(layoutShown("Single"));
  EXPECT_EQ(picture("Single/Picture"), offer->Health);
  offer->cancel();
  // Health is far under the threshold again, yet the panel must stay closed because healthOffer
  // was cleared by the first showing.
  player->hitPoints = 5;
  game.frames(2);
  EXPECT_FALSE(open());
  EXPECT_FALSE(offer->healthOffer);
}

TEST_F(Offer, WithoutAVideoTheOfferOnlyLetsThePlayerGoOn) {
  std::string error;
  ASSERT_TRUE(game.app().scenarioHooks().ads(engine::Json{{"rewardedAvailable", false}}, error));
  game.wait(1.05);
  ASSERT_TRUE(open());
  EXPECT_EQ(accept(), "OK");
  game.tap("StartingOffer/Panel/Accept");
  EXPECT_FALSE(open());
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST(OfferInALevel, WaitsForTheMissionBriefingAndPausesOnlyOnceItIsUp) {
  DataDir data;
  FrontendApp game(data.path, Subsystems::WholeGame);
  Globals::currentLevelNumber = 1;
  game.load("GameplayClassic");
  engine::GameObject* o = game.world().instantiate("shop_starting_offer", glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(o, nullptr);
  o->getComponent<StartingOffer>()->Player = game.world().findObjectOfType<FPSPlayer>();
  UIController* hud = UIController::instanse.get();
  ASSERT_NE(hud, nullptr);
  const auto briefing = [hud] { return hud->levelStartParent->activeInHierarchy(); };
  const auto offer = [&game] { return game.shown("StartingOffer/Panel"); };
  const auto timeScale = [&game] { return game.world().time().timeScale(); };

  // Well past the one-second delay, so only the briefing can be holding the offer back, and time
  // must still run meanwhile.
  game.wait(1.5);
  ASSERT_TRUE(briefing());
  EXPECT_FALSE(offer()) << "the offer waits while the briefing is up";
  EXPECT_EQ(timeScale(), 1.0f);
  game.tap("UIController.startMissionBtn");
  EXPECT_FALSE(briefing());
  EXPECT_TRUE(offer()) << "its turn comes when the briefing closes";
  // The panel is up right after the tap, but the pause is only checked after two more frames.
  game.frames(2);
  EXPECT_EQ(timeScale(), 0.0f) << "and the level pauses under it";
  game.tap("StartingOffer/Panel/Close");
  EXPECT_FALSE(offer());
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace frontend_test
