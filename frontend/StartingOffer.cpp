/*
 * Runs two reward offers on one shared panel: one after a delay, one when health is low. Each
 * reaches the screen through the modal queue and pauses time as it opens. A Give method then lays
 * out the pictures and puts the reward in toPerform without granting it. The accept button leads
 * from watchVideo() to claim(), which turns it into a Claim button; that press runs toPerform, and
 * cancel() hides the panel and resumes time.
 */
#include "frontend/StartingOffer.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/ModalQueue.h"
#include "player/FPSPlayer.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "services/IntegrationManager.h"

namespace {
constexpr float kOfferDelay = 1.0f;
constexpr float kLowHealth = 20.0f;
constexpr float kHealthPack = 50.0f;
// Index into the player's weaponOrder, so it has to follow any reordering of that list.
constexpr int kGrenadeSlot = 10;
constexpr int kGrenadePack = 2;
constexpr int kOwnedGunRounds = 30;
// The draw in open() excludes this bound and gives 0 to 5. A new offer needs both a higher count
// and its own case there, as unmatched numbers fall to the health pack.
constexpr int kOffers = 6;
const char* const kClaimHeader = "Watch Ad to claim the reward";
const char* const kWatchLabel = "Watch AD";
}  // namespace

void StartingOffer::onCreate() {
  if (engine::ui::Button* accept = acceptButton.get()) accept->onClick.removeAllListeners();
  // Without an IntegrationManager the starting offer is not even scheduled.
  if (IntegrationManager::Instance) startRoutine(openAfterStart());
}

engine::Routine StartingOffer::openAfterStart() {
  co_await engine::wait(kOfferDelay);
  // Behind the mission briefing or another pop-up it waits its turn; the level pauses only once
  // the offer is on screen.
  if (engine::GameObject* panel = panelRoot()) engine::ui::openModal(*this, *panel, [this] { open(); });
}

// Unlike panelRoot(), this reports nothing when there is no child, so it can be asked at any time.
// A panel under an inactive parent counts as not shown.
engine::GameObject* StartingOffer::shownPanel() const {
  const auto& children = gameObject().children();
  return !children.empty() && children.front()->activeInHierarchy() ? children.front() : nullptr;
}

engine::GameObject* StartingOffer::panelRoot() {
  const auto& children = gameObject().children();
  if (children.empty()) {
    checks_.report(*this, "the offer has no panel (its first child)", "showing the offer");
    return nullptr;
  }
  return children.front();
}

void StartingOffer::showPanel(bool shown) {
  if (engine::GameObject* panel = panelRoot()) panel->setActive(shown);
}

void StartingOffer::setHeader(const std::string& text) {
  if (engine::ui::Label* header = checks_.need(*this, Header, "Header", "showing the offer")) header->setText(text);
}

void StartingOffer::setAccept(const std::string& text, std::function<void()> action) {
  if (engine::ui::Label* label = checks_.need(*this, acceptText, "acceptText", "showing the offer"))
    label->setText(text);
  if (engine::ui::Button* accept = checks_.need(*this, acceptButton, "acceptButton", "showing the offer")) {
    // One button serves Watch, Claim and OK in turn. If the old listener stayed, a Claim press
    // would also ask for the video again.
    accept->onClick.removeAllListeners();
    accept->onClick.addListener(std::move(action));
  }
}

void StartingOffer::open() {
  showPanel(true);
  world().time().pause();
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (services && services->HasRewardedVideo()) {
    setAccept(kWatchLabel, [this] { watchVideo(); });
    setHeader(kClaimHeader);
  } else {
    // Without a video there is nothing to claim: the one button lets the player go on.
    setAccept("OK", [this] { cancel(); });
    setHeader("No video available right now");
  }
  // A bundle is drawn even without a video, so the panel has its pictures; the OK button then just
  // calls cancel() and toPerform is not run.
  switch (world().random().range(0, kOffers)) {
    case 0: GiveAmmo(); break;
    case 1: GiveGrenadeAndHealth(); break;
    case 2: GiveGun(); break;
    case 3: GiveGunAndGrenade(); break;
    case 4: GiveGunAndHealth(); break;
    default: GiveHealth(); break;
  }
}

// Asked every frame until the low-health offer is queued. A health of exactly 20 is low enough.
// While no video is ready or the panel is taken, healthOffer stays true and the next frame tries
// again.
void StartingOffer::onUpdate() {
  if (!healthOffer) return;
  FPSPlayer* player = Player.get();
  if (!player || player->hitPoints > kLowHealth) return;
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (!services || !services->HasRewardedVideo()) return;
  engine::GameObject* panel = panelRoot();
  // The panel is the starting offer's too: the health pack is not built over an offer that is
  // up or still waiting, it comes after it.
  if (panel && engine::ui::modalHolds(*panel)) return;
  // Cleared before queueing, or the next frames could queue the offer again while it waits. It is
  // cleared without a panel too, which ends the polling.
  healthOffer = false;
  if (panel) engine::ui::openModal(*this, *panel, [this] { openHealthOffer(); });
}

void StartingOffer::openHealthOffer() {
  world().time().pause();
  setHeader(kClaimHeader);
  // Both layouts go off here; GiveHealth() switches the single one back on through layout().
  checks_.setActive(*this, singlePanel, false, "singlePanel", "the low-health offer");
  checks_.setActive(*this, doublePanel, false, "doublePanel", "the low-health offer");
  setAccept(kWatchLabel, [this] { watchVideo(); });
  GiveHealth();
  // Shown last, once the header, button and pictures are those of the health offer.
  showPanel(true);
}

// --- Offers ------------------------------------------------------------------------------------------

void StartingOffer::layout(bool twoPictures, const Picture& first, const Picture& second) {
  // The two panels get opposite states, so one layout is on at a time. With one picture the second
  // argument is ignored, and callers pass an empty one.
  checks_.setActive(*this, singlePanel, !twoPictures, "singlePanel", "building the offer");
  checks_.setActive(*this, doublePanel, twoPictures, "doublePanel", "building the offer");
  if (!twoPictures) {
    if (engine::ui::Image* i = checks_.need(*this, sp_firstImage, "sp_firstImage", "building the offer")) {
      i->setSprite(first.sprite);
      caption(i, first.name);
    }
    return;
  }
  if (engine::ui::Image* i = checks_.need(*this, dp_firstImage, "dp_firstImage", "building the offer")) {
    i->setSprite(first.sprite);
    caption(i, first.name);
  }
  if (engine::ui::Image* i = checks_.need(*this, dp_secondImage, "dp_secondImage", "building the offer")) {
    i->setSprite(second.sprite);
    caption(i, second.name);
  }
}

void StartingOffer::caption(engine::ui::Image* picture, const std::string& name) {
  // The caption stands beside the picture in its layout, named after it ("FirstName").
  engine::GameObject* layout = picture->gameObject().parent();
  engine::GameObject* holder = layout ? layout->findChild(picture->gameObject().name() + "Name") : nullptr;
  // When the layout, the sibling or its label is absent, the picture simply goes without a
  // caption.
  if (auto* label = holder ? holder->getComponent<engine::ui::Label>() : nullptr) label->setText(name);
}

StartingOffer::Picture StartingOffer::grenadesPicture() const {
  // Built from the same constant that addGrenades() adds, so the caption and the reward stay
  // equal.
  return {Grenade, "GRENADES +" + std::to_string(kGrenadePack)};
}

StartingOffer::Picture StartingOffer::healthPicture() const {
  // The cast drops the decimals: std::to_string on the float would give "50.000000".
  return {Health, "HEALTH +" + std::to_string(static_cast<int>(kHealthPack))};
}

// Returns null when any link from the player to the weapon is missing, so callers have to test the
// result. The operation text tells the reports which reward or offer was being handled.
WeaponBehavior* StartingOffer::weaponAt(int slot, const char* operation) {
  FPSPlayer* player = checks_.need(*this, Player, "Player", operation);
  PlayerWeapons* weapons = player ? player->PlayerWeaponsComponent.get() : nullptr;
  if (!weapons) {
    // Only a missing weapons component is reported here; a missing player is left to the check
    // above.
    if (player) checks_.report(*this, "the player has no PlayerWeaponsComponent", operation);
    return nullptr;
  }
  engine::GameObject* o = checks_.entry(*this, weapons->weaponOrder, slot, "the player's weaponOrder", operation);
  WeaponBehavior* weapon = o ? o->getComponent<WeaponBehavior>() : nullptr;
  if (o && !weapon) checks_.report(*this, "weapon " + std::to_string(slot) + " has no WeaponBehavior", operation);
  return weapon;
}

void StartingOffer::addHealth() {
  // The offer's pack is added as it is, above the usual maximum too.
  if (FPSPlayer* player = checks_.need(*this, Player, "Player", "the health reward")) player->hitPoints += kHealthPack;
}

void StartingOffer::addGrenades() {
  if (WeaponBehavior* grenades = weaponAt(kGrenadeSlot, "the grenade reward")) grenades->ammo += kGrenadePack;
}

void StartingOffer::ammoLoop() {
  FPSPlayer* player = checks_.need(*this, Player, "Player", "ammoLoop");
  PlayerWeapons* weapons = player ? player->PlayerWeaponsComponent.get() : nullptr;
  if (!weapons) return;
  // Empty slots and weapons the player does not have are passed over.
  for (const auto& slot : weapons->weaponOrder) {
    engine::GameObject* o = slot.get();
    WeaponBehavior* weapon = o ? o->getComponent<WeaponBehavior>() : nullptr;
    if (weapon && weapon->haveWeapon) weapon->ammo += world().random().range(10, 20);
  }
}

// Fills the picture at once and returns the reward for later. The result is always callable: on
// failure it is a lambda that does nothing, because calling an empty std::function throws, and a
// pair offer can still give its other half.
std::function<void()> StartingOffer::pickGun(Picture& picture) {
  // Set first, so that an offer whose gun cannot be found still has a picture and a caption.
  picture = {Bullets, "AMMO +" + std::to_string(kOwnedGunRounds)};
  if (gun.empty()) {
    checks_.report(*this, "the gun list is empty", "building a gun offer");
    return [] {};
  }
  // The upper bound is excluded: with three guns the draw gives 0, 1 or 2.
  const Guns& offered = gun[world().random().range(0, static_cast<int>(gun.size()))];
  WeaponBehavior* weapon = weaponAt(offered.positionInWB, "building a gun offer");
  if (!weapon) return [] {};
  // Read once and captured below, so the claim gives what the caption promised: ammunition for a
  // gun owned at this moment, otherwise the gun itself.
  const bool owned = weapon->haveWeapon;
  picture = owned ? Picture{Bullets, offered.GunName + " AMMO"}
                  : Picture{offered.image, offered.GunName};
  // The claim comes some time after the draw, so the weapon is held by a Ref and tested again
  // then.
  const engine::Ref<WeaponBehavior> target(weapon);
  return [target, owned] {
    WeaponBehavior* w = target.get();
    if (!w) return;
    if (owned) w->ammo += kOwnedGunRounds;
    else w->haveWeapon = true;
  };
}

void StartingOffer::GiveAmmo() {
  layout(false, {Bullets, "AMMO FOR EVERY GUN"}, {});
  // The rounds are drawn when the reward is claimed, which is why the caption names no number.
  toPerform = [this] { ammoLoop(); };
}

void StartingOffer::GiveGrenadeAndHealth() {
  layout(true, grenadesPicture(), healthPicture());
  toPerform = [this] {
    addGrenades();
    addHealth();
  };
}

void StartingOffer::GiveGun() {
  Picture picture;
  // Has to come before layout(), since pickGun() fills the picture that layout() shows.
  std::function<void()> reward = pickGun(picture);
  layout(false, picture, {});
  toPerform = reward;
}

void StartingOffer::GiveGunAndGrenade() {
  Picture picture;
  std::function<void()> reward = pickGun(picture);
  layout(true, picture, grenadesPicture());
  // The gun reward is captured by value, because the local is gone by the time the player claims.
  toPerform = [this, reward] {
    reward();
    addGrenades();
  };
}

void StartingOffer::GiveGunAndHealth() {
  Picture picture;
  std::function<void()> reward = pickGun(picture);
  layout(true, picture, healthPicture());
  toPerform = [this, reward] {
    reward();
    addHealth();
  };
}

void StartingOffer::GiveHealth() {
  layout(false, healthPicture(), {});
  toPerform = [this] { addHealth(); };
}

// --- Claiming --------------------------------------------------------------------------------------

void StartingOffer::watchVideo() {
  IntegrationManager* services = IntegrationManager::Instance.get();
  if (!services) return;
  // The video may end after this component is destroyed; whileAlive() guards the callback against
  // that.
  services->ShowRewardedVideo(whileAlive(*this, [](StartingOffer& offer) { offer.claim(); }));
}

// Grants nothing yet: it swaps the button's text and action, so the reward waits for one more
// press.
void StartingOffer::claim() {
  setAccept("Claim", [this] {
    // An empty toPerform is skipped, as calling it would throw.
    if (toPerform) toPerform();
    cancel();
  });
}

// The way out for both the OK button and a finished claim. The resume answers the pause made when
// the offer opened, so a path that hides the panel without it would leave the level stopped.
void StartingOffer::cancel() {
  showPanel(false);
  world().time().resume();
}

void StartingOffer::reflect(engine::TypeBuilder<StartingOffer>& t) {
  using S = StartingOffer;
  t.field("Player", &S::Player)
      .field("singlePanel", &S::singlePanel)
      .field("sp_firstImage", &S::sp_firstImage)
      .field("doublePanel", &S::doublePanel)
      .field("dp_firstImage", &S::dp_firstImage)
      .field("dp_secondImage", &S::dp_secondImage)
      .field("acceptButton", &S::acceptButton)
      .field("acceptText", &S::acceptText)
      .field("Header", &S::Header)
      .field("gun", &S::gun)
      .field("Health", &S::Health)
      .field("Bullets", &S::Bullets)
      .field("Grenade", &S::Grenade)
      .field("healthOffer", &S::healthOffer)
      .method("cancel", &S::cancel)
      .method("watchVideo", &S::watchVideo)
      .method("GiveGun", &S::GiveGun)
      .method("GiveHealth", &S::GiveHealth)
      .method("GiveAmmo", &S::GiveAmmo)
      .method("GiveGunAndGrenade", &S::GiveGunAndGrenade)
      .method("GiveGunAndHealth", &S::GiveGunAndHealth)
      .method("GiveGrenadeAndHealth", &S::GiveGrenadeAndHealth)
      .method("ammoLoop", &S::ammoLoop);
}
