#pragma once
// The in-level offer. One second into a level that holds it, the level pauses and a panel offers
// a random bundle (a gun, ammunition, grenades, health, or a pair of these) for a rewarded video;
// once per level it also offers a health pack for a video when the player's health falls to 20.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneChecks.h"

class FPSPlayer;
class WeaponBehavior;

/// A gun an offer may hold.
struct Guns {
  std::string GunName;
  engine::AssetRef image;
  /// The gun's slot in the player's weapon order.
  int positionInWB = 0;

  static void reflect(engine::FieldSetBuilder<Guns>& b) {
    b.field("GunName", &Guns::GunName);
    b.field("image", &Guns::image);
    b.field("positionInWB", &Guns::positionInWB);
  }
};

class StartingOffer : public engine::Component {
 public:
  engine::Ref<FPSPlayer> Player;
  engine::Ref<engine::GameObject> singlePanel;
  engine::Ref<engine::ui::Image> sp_firstImage;
  engine::Ref<engine::GameObject> doublePanel;
  engine::Ref<engine::ui::Image> dp_firstImage, dp_secondImage;
  engine::Ref<engine::ui::Button> acceptButton;
  engine::Ref<engine::ui::Label> acceptText;
  engine::Ref<engine::ui::Label> Header;
  std::vector<Guns> gun;
  engine::AssetRef Health, Bullets, Grenade;
  /// The reward of the offer on show.
  std::function<void()> toPerform;
  /// The low-health offer is still to come in this level.
  bool healthOffer = true;

  void onCreate() override;
  void onUpdate() override;

  void cancel();
  void watchVideo();
  void GiveGun();
  void GiveHealth();
  void GiveAmmo();
  void GiveGunAndGrenade();
  void GiveGunAndHealth();
  void GiveGrenadeAndHealth();
  /// 10-19 more rounds for every weapon the player has, each drawn separately.
  void ammoLoop();

  /// The panel (the first child) while it is on screen, else null.
  engine::GameObject* shownPanel() const;

  static void reflect(engine::TypeBuilder<StartingOffer>& t);

 private:
  engine::Routine openAfterStart();
  void open();
  void openHealthOffer();
  engine::GameObject* panelRoot();
  void showPanel(bool shown);
  void setAccept(const std::string& text, std::function<void()> action);
  void setHeader(const std::string& text);
  /// A reward's picture and the caption under it, so no offer is an unnamed shape.
  struct Picture {
    engine::AssetRef sprite;
    std::string name;
  };
  void layout(bool twoPictures, const Picture& first, const Picture& second);
  void caption(engine::ui::Image* picture, const std::string& name);
  Picture grenadesPicture() const;
  Picture healthPicture() const;
  /// The gun part of an offer: its picture now, and its reward (the gun, or 30 rounds for a gun
  /// already owned) for later.
  std::function<void()> pickGun(Picture& picture);
  WeaponBehavior* weaponAt(int slot, const char* operation);
  void addHealth();
  void addGrenades();
  void claim();

  SceneChecks checks_;
};
