// Money in the shop: the first-run grant never charges for a gun the player owns, and a walk
// over every control of the shop, from a fresh and from a returning profile, finds Dollars
// changing only where the player pressed a buy control (or asked for the no-cash video).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "frontend/WeaponSelectionController.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

const std::string kShop = "MainMenu/GunSelection";
const std::string kFirstList = kShop + "/SniperInventory";  // guns 0-6, behind the ASSAULT tab
const std::string kSniperList = kShop + "/AssaultInventory";  // guns 7 and 8, behind the SNIPER tab
constexpr int kThrowablePrice = 600;
constexpr int kVideoCash = 100;
// Long enough for a scroll, a coin burst, a video's outcome and the credit that follows it.
constexpr double kSettle = 1.1;

void storeReturningPlayer(engine::KeyValueStore& store, int dollars) {
  store.setInt("isPlayedOnce", 1);
  store.setInt("isRated", 1);
  store.setInt("StartCashAwarded", 1);
  store.setInt("LevelsCleared", 2);
  // The summary pop-up has run before ("FirstTime"), but no gun list has been opened yet.
  store.setInt("FirstTime", 0);
  store.setInt("SelectedGunIndex", 0);
  store.setInt("Grenades", 5);
  store.setInt("Dollars", dollars);
}

std::string pathOf(const engine::GameObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Presses controls through input and hit testing, and checks the balance after each press
// against what the press may cost or credit.
class ShopWalker {
 public:
  explicit ShopWalker(FrontendApp& game) : game_(game) {}

  int dollars() { return game_.store().getInt("Dollars", 0); }

  /// On screen, usable and not covered at its centre: a finger would reach it.
  bool reachable(const std::string& path) {
    engine::GameObject& o = game_.object(path);
    auto* button = o.getComponent<engine::ui::Button>();
    auto* ui = game_.world().system<engine::ui::UiSystem>();
    if (!button || !ui || !o.activeInHierarchy() || !button->interactable) return false;
    const std::optional<engine::ui::Rect> rect = ui->rectOf(o);
    if (!rect || rect->size.x <= 0 || rect->size.y <= 0) return false;
    for (engine::GameObject* hit = ui->hit(rect->center()); hit; hit = hit->parent())
      if (hit == &o) return true;
    return false;
  }

  void press(const std::string& path) {
    ASSERT_TRUE(reachable(path)) << path << " cannot be pressed";
    const int before = dollars();
    const int change = allowedChange(path, before);
    game_.tap(path);
    game_.wait(kSettle);
    EXPECT_EQ(dollars(), before + change) << "after pressing " << path;
    pressed_.insert(path);
  }

  /// Presses, in scene order, every control under `scope` that a finger can reach and that was
  /// not pressed yet, until none is left.
  void pressEverythingUnder(const std::string& scope, const std::set<std::string>& except = {}) {
    for (int guard = 0; guard < 100; ++guard) {
      std::string next;
      for (const std::string& path : buttonsUnder(scope))
        if (!pressed_.count(path) && !except.count(path) && reachable(path)) {
          next = path;
          break;
        }
      if (next.empty()) return;
      press(next);
      if (::testing::Test::HasFatalFailure()) return;
    }
    ADD_FAILURE() << "the controls under " << scope << " never settle";
  }

  /// Both ways through a list, pressing whatever each centred entry offers; then back to its
  /// summary pop-up.
  void walkList(const std::string& inventory) {
    const std::string list = inventory + "/List";
    auto& controller = game_.at<WeaponSelectionController>(list);
    const std::set<std::string> scrolling{list + "/Next", list + "/Prev", list + "/Done"};
    const auto stop = [&] {
      centred_.insert(list + "#" + std::to_string(controller.currentGunIndex));
      pressEverythingUnder(list, scrolling);
    };
    stop();
    while (reachable(list + "/Next")) {
      press(list + "/Next");
      stop();
    }
    while (reachable(list + "/Prev")) {
      press(list + "/Prev");
      stop();
    }
    for (int entry = 0; entry < static_cast<int>(controller.weapons.size()); ++entry)
      EXPECT_TRUE(centred_.count(list + "#" + std::to_string(entry))) << list << " never centred entry " << entry;
    press(list + "/Done");
  }

  /// One gun list with its summary pop-up: the tab, the list (opened from the pop-up, where a
  /// first opening runs the first-run grant), the loadout's controls, and buying grenades until
  /// the no-cash panel opens, whose two controls are pressed too.
  void walkInventory(const std::string& tab, const std::string& inventory) {
    press(tab);
    const std::string loadout = inventory + "/Loadout";
    const std::string grenade = loadout + "/Grenades/BuyGrenade", flashbang = loadout + "/Grenades/BuyFlash";
    const std::string noCash = loadout + "/NoCash";
    press(loadout + "/Gun/Change");
    walkList(inventory);
    // The buys come last: the no-cash panel they may open covers the rest of the pop-up.
    pressEverythingUnder(loadout, {loadout + "/Gun/Change", loadout + "/Start", grenade, flashbang,
                                   noCash + "/Back", noCash + "/Watch"});
    press(flashbang);
    if (game_.shown(noCash)) press(noCash + "/Back");
    for (int guard = 0; guard < 20 && !game_.shown(noCash); ++guard) press(grenade);
    ASSERT_TRUE(game_.shown(noCash));
    press(noCash + "/Watch");
    press(noCash + "/Back");
  }

  std::vector<std::string> buttonsUnder(const std::string& scope) {
    std::vector<std::string> out;
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
      if (o.getComponent<engine::ui::Button>()) out.push_back(pathOf(o));
      for (const engine::GameObject* child : o.children()) visit(*child);
    };
    visit(game_.object(scope));
    return out;
  }

  const std::set<std::string>& pressed() const { return pressed_; }

 private:
  // The only presses that may move Dollars: a gun's buy control and the grenade and flashbang
  // buttons charge their price when the balance covers it; the no-cash panel's video credits
  // 100 Dollars. Everything else, opening a list included, leaves the balance alone.
  int allowedChange(const std::string& path, int balance) {
    const std::string column = "/List/Viewport/Column/Entry";
    const std::size_t at = path.find(column);
    if (at != std::string::npos && endsWith(path, "/Buy")) {
      const auto& list = game_.at<WeaponSelectionController>(path.substr(0, at) + "/List");
      const int entry = std::stoi(path.substr(at + column.size()));
      const int price = list.weaponPrice.at(static_cast<std::size_t>(entry));
      return balance >= price ? -price : 0;
    }
    if (endsWith(path, "/BuyGrenade") || endsWith(path, "/BuyFlash"))
      return balance >= kThrowablePrice ? -kThrowablePrice : 0;
    if (endsWith(path, "/NoCash/Watch")) return kVideoCash;
    return 0;
  }

  FrontendApp& game_;
  std::set<std::string> pressed_;
  std::set<std::string> centred_;
};

void enterShop(ShopWalker& walk) {
  walk.press("MainMenu/MainMenuScreen/Play");
  walk.press("MainMenu/ModeSelection/Campaign");
  walk.press("MainMenu/CampaignSubScreen/Solo");
  walk.press("MainMenu/LevelSelection/Next");
}

struct Grant {
  const char* what;
  bool sniperRifleOwned;
  int dollars;
  int dollarsAfter;
  bool ownedAfter;
};

TEST(FirstRunGrant, TheSniperListOpenedFirstSelectsAnOwnedRifleFreeAndBuysOnlyOneNotYetOwned) {
  for (const Grant& c : {Grant{"owned, 2501 Dollars", true, 2501, 2501, true},
                         Grant{"owned, 2500 Dollars", true, 2500, 2500, true},
                         Grant{"not owned, 2501 Dollars", false, 2501, 1, true},
                         Grant{"not owned, 2500 Dollars", false, 2500, 2500, false}}) {
    SCOPED_TRACE(c.what);
    DataDir data;
    FrontendApp game(data.path);
    storeReturningPlayer(game.store(), c.dollars);
    if (c.sniperRifleOwned) game.store().setInt("Gun7Bought", 1);
    game.load("MainMenu");
    game.wait(2.1);
    ShopWalker walk(game);
    enterShop(walk);
    game.tap(kShop + "/SniperTab");
    game.tap(kSniperList + "/Loadout/Gun/Change");
    game.wait(kSettle);

    EXPECT_EQ(game.store().getInt("Dollars", 0), c.dollarsAfter);
    EXPECT_EQ(game.at<engine::ui::Label>("MainMenu/Balance/Amount").text, std::to_string(c.dollarsAfter));
    EXPECT_EQ(game.store().getInt("Gun7Bought", 0), c.ownedAfter ? 1 : 0);
    EXPECT_EQ(game.store().getInt("SelectedGunIndex", -1), 7);
    const std::string entry = kSniperList + "/List/Viewport/Column/Entry0";
    EXPECT_EQ(game.shown(entry + "/Selected"), c.ownedAfter);
    EXPECT_EQ(game.shown(entry + "/Buy"), !c.ownedAfter);
  }
}

struct Profile {
  const char* name;
  std::function<void(FrontendApp&, ShopWalker&)> arrive;
  /// The inventories in the order the player opens them.
  std::vector<std::pair<std::string, std::string>> tabs;
};

TEST(ShopWalk, EveryControlFromAFreshAndAReturningProfileChargesOnlyForAPurchase) {
  // The start button loads a stand-in level, so the walk can end by pressing it.
  ContentWithScenes content{"GameplayClassic"};
  const std::pair<std::string, std::string> firstTab{kShop + "/AssaultTab", kFirstList};
  const std::pair<std::string, std::string> sniperTab{kShop + "/SniperTab", kSniperList};
  const Profile profiles[] = {
      {"fresh: nothing stored, the welcome reward taken",
       [](FrontendApp& game, ShopWalker&) {
         game.load("MainMenu");
         game.wait(3.1);
         game.tap("MainMenu/WelcomeMsg/Take");
         game.wait(kSettle);
       },
       {firstTab, sniperTab}},
      {"returning: 2501 Dollars, the sniper rifle owned, no gun list opened yet",
       [](FrontendApp& game, ShopWalker&) {
         storeReturningPlayer(game.store(), 2501);
         game.store().setInt("Gun7Bought", 1);
         game.load("MainMenu");
         game.wait(2.1);
       },
       {sniperTab, firstTab}},
  };

  std::set<std::string> pressedInAnyWalk, allControls;
  for (const Profile& profile : profiles) {
    SCOPED_TRACE(profile.name);
    DataDir data;
    FrontendApp game(data.path);
    ShopWalker walk(game);
    profile.arrive(game, walk);
    enterShop(walk);
    const std::vector<std::string> controls = walk.buttonsUnder(kShop);
    allControls.insert(controls.begin(), controls.end());
    for (const auto& [tab, inventory] : profile.tabs) {
      walk.walkInventory(tab, inventory);
      if (::testing::Test::HasFatalFailure()) return;
    }
    walk.press(kShop + "/Back");
    walk.press("MainMenu/LevelSelection/Next");
    walk.press(profile.tabs.back().second + "/Loadout/Start");
    EXPECT_EQ(game.world().scenes().activeName(), "GameplayClassic");
    pressedInAnyWalk.insert(walk.pressed().begin(), walk.pressed().end());
  }

  // A control that neither walk reached would be a path no check has seen. Only a gun entry's
  // buy or select control may stay hidden all along (a gun owned from the start shows no buy
  // control, one never owned no select control).
  for (const std::string& control : allControls) {
    const bool entryControl = control.find("/Viewport/Column/Entry") != std::string::npos &&
                              (endsWith(control, "/Buy") || endsWith(control, "/Select"));
    if (!entryControl) {
      EXPECT_TRUE(pressedInAnyWalk.count(control)) << control << " was never pressed";
    }
  }
}

}  // namespace
}  // namespace frontend_test
