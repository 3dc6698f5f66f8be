// The menu's pictures are drawn from 3D models: the shop's guns from the weapon templates the
// player carries, each pictured once and kept for the run; the offer's rewards and the survival
// maps from small models of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSources.h"
#include "tests/frontend/FrontendApp.h"

namespace frontend_test {
namespace {

// Measures how far a model spreads over its picture. A column or row counts once however many of
// its pixels are covered, so the two numbers give an extent and not an area.
struct Coverage {
  int columns = 0, rows = 0;  // picture columns and rows the model covers
  bool cornersClear = true;
};

Coverage coverage(const engine::Image& picture) {
  Coverage c;
  for (int x = 0; x < picture.width; ++x) {
    bool any = false;
    // The scan of a column ends at its first pixel more than half opaque; fainter edge pixels
    // don't count as covered.
    for (int y = 0; y < picture.height && !any; ++y) any = picture.color(x, y).a > 0.5f;
    c.columns += any;
  }
  for (int y = 0; y < picture.height; ++y) {
    bool any = false;
    for (int x = 0; x < picture.width && !any; ++x) any = picture.color(x, y).a > 0.5f;
    c.rows += any;
  }
  // Corners are held to a stricter test than coverage: the alpha must be exactly 0, so even a
  // faint backdrop fails.
  for (const auto& [x, y] : {std::pair{0, 0}, {picture.width - 1, 0}, {0, picture.height - 1},
                             {picture.width - 1, picture.height - 1}})
    c.cornersClear = c.cornersClear && picture.color(x, y).a == 0.0f;
  return c;
}

TEST(GunPictures, EachGunIsPicturedFromItsModelOnceAndLongGunsReadLong) {
  DataDir data;
  FrontendApp game(data.path);
  game.load("MainMenu");
  auto* made = game.world().system<engine::ui::SpriteSources>();
  ASSERT_NE(made, nullptr);
  const std::filesystem::path out = std::filesystem::path(FIELDFIRE_BINARY_DIR) / "gun-pictures";
  std::filesystem::create_directories(out);

  // Names go to the finder without the "sprite:" prefix that a widget's reference shows in its
  // text.
  const engine::Image* rifle = made->find("thumb/weapon_sniper");
  const engine::Image* pistol = made->find("thumb/weapon_pistol");
  ASSERT_NE(rifle, nullptr);
  ASSERT_NE(pistol, nullptr);
  // The pictures are written out before the shape checks, so they can be looked at when one of
  // those fails.
  engine::savePng(*rifle, (out / "weapon_sniper.png").string());
  engine::savePng(*pistol, (out / "weapon_pistol.png").string());
  // Compares addresses, not pixels: a second request must return the very same image.
  EXPECT_EQ(made->find("thumb/weapon_sniper"), rifle) << "made once and kept";

  const Coverage r = coverage(*rifle), p = coverage(*pistol);
  EXPECT_TRUE(r.cornersClear && p.cornersClear) << "the card shows through round the gun";
  // Fitted to the picture, the rifle spans the width and is flat; the pistol is stubby.
  EXPECT_GT(r.columns, rifle->width * 8 / 10);
  // Wide and low together: more than 80 % of the columns but under half of the rows. A model drawn
  // too small would fail the width check even with the right proportions.
  EXPECT_LT(r.rows, rifle->height / 2);
  // Compares height to width, so the two models' sizes in their pictures don't matter. A rifle
  // covering 90 columns and 30 rows has a ratio of 0.33, and the pistol must then be above 0.67.
  // The cast and the 2.0f keep both sides out of integer division.
  EXPECT_GT(static_cast<float>(p.rows) / p.columns, 2.0f * r.rows / r.columns);

  EXPECT_EQ(made->find("thumb/weapon_none_such"), nullptr) << "a missing template gives no picture";
}

TEST(GunPictures, TheShopsCardsShowTheGunsModels) {
  DataDir data;
  FrontendApp game(data.path);
  game.load("MainMenu");
  // The cards are taken from both inventories, and from the lists as well as the loadout icons,
  // since each place names its picture separately.
  for (const auto& [card, model] : {std::pair{"SniperInventory/List/Viewport/Column/Entry0/Preview", "weapon_m4"},
                                    {"SniperInventory/List/Viewport/Column/Entry6/Preview", "weapon_silenced_pistol"},
                                    {"AssaultInventory/List/Viewport/Column/Entry1/Preview", "weapon_marksman"},
                                    {"SniperInventory/Loadout/Gun/Icons/Gun2/Picture", "weapon_shotgun"},
                                    {"AssaultInventory/Loadout/Gun/Icons/Gun0/Picture", "weapon_sniper"}}) {
    const std::string path = std::string("MainMenu/GunSelection/") + card;
    const auto* picture = game.object(path).getComponent<engine::ui::Image>();
    ASSERT_NE(picture, nullptr) << path << " shows no picture";
    // Checks only which model the card refers to; whether such a name yields a picture is left to
    // the other tests.
    EXPECT_EQ(picture->sprite.text(), std::string("sprite:thumb/") + model) << path;
  }
}

TEST(ModelPictures, TheSurvivalPreviewShowsTheChosenMapAndTheOfferItsRewards) {
  DataDir data;
  FrontendApp game(data.path);
  game.store().setInt("StartCashAwarded", 1);
  game.store().setInt("isPlayedOnce", 1);
  game.store().setInt("isRated", 1);
  // The menu is loaded and then given 2.1 s, 126 frames, so that its opening moves are over before
  // the first tap.
  game.load("MainMenu");
  game.wait(2.1);
  auto* made = game.world().system<engine::ui::SpriteSources>();
  ASSERT_NE(made, nullptr);
  game.tap("MainMenu/MainMenuScreen/Play");
  game.tap("MainMenu/ModeSelection/Survival");
  // Choosing a chapter leads on to the gun selection, so the test goes back and opens the survival
  // screen again to see the preview of the map just chosen.
  game.tap("MainMenu/SurvivalSubScreen/Chapter2");
  game.tap("MainMenu/GunSelection/Back");
  game.wait(0.3);
  game.tap("MainMenu/MainMenuScreen/Play");
  game.tap("MainMenu/ModeSelection/Survival");
  const auto* shown = game.object("MainMenu/SurvivalSubScreen/Preview").getComponent<engine::ui::Image>();
  ASSERT_NE(shown, nullptr);
  const engine::AssetRef& preview = shown->sprite;
  EXPECT_EQ(preview.text(), "sprite:thumb/menu_map_bellum");
  // The widget's reference is resolved through the same finder, which ties the name shown to a
  // real picture.
  const engine::Image* map = made->find(preview.name);
  ASSERT_NE(map, nullptr);
  // Finding an image isn't enough, as it could be blank; more than half of its columns must hold
  // something opaque.
  EXPECT_GT(coverage(*map).columns, map->width / 2) << "a picture, not a blank tile";

  for (const char* reward : {"thumb/offer_health_pack", "thumb/offer_ammo_box", "thumb/weapon_grenade"}) {
    const engine::Image* picture = made->find(reward);
    ASSERT_NE(picture, nullptr) << reward;
    // One covered row is enough here, since the rewards differ in shape and only an empty picture
    // should fail.
    EXPECT_GT(coverage(*picture).rows, 0) << reward;
  }
}

}  // namespace
}  // namespace frontend_test
