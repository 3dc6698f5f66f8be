/*
 * Puts the input and UI systems into a world and turns scenario steps into queued input. installUi
 * registers the component types, adds the systems in an order where the later ones can be handed
 * the earlier ones, and last fills the hooks. A hook checks its arguments, queues events on Input
 * and runs host frames before it returns; it calls no widget directly. click and touch report a
 * failure as false with the reason in the error string.
 */
#include "engine/ui/UiInstall.h"

#include <filesystem>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/render/Thumbnail.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Localization.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/ModalQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSources.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldAnchor.h"

namespace engine::ui {

/// Model pictures are made at twice the size a card shows them, to stay sharp on phones.
constexpr glm::ivec2 kThumbnailSize{512, 256};

// Each string is spelled like its enumerator. An enumerator added to one of these types needs a
// row here as well to have a name in the registry.
void registerUiEnums(Registry& r) {
  r.enumeration<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                           {"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial360", FillMethod::Radial360}});
  r.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  r.enumeration<LayoutDirection>("LayoutDirection",
                                 {{"Vertical", LayoutDirection::Vertical}, {"Horizontal", LayoutDirection::Horizontal}});
  r.enumeration<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                     {"RightToLeft", SliderDirection::RightToLeft},
                                                     {"BottomToTop", SliderDirection::BottomToTop},
                                                     {"TopToBottom", SliderDirection::TopToBottom}});
  r.enumeration<Ease>("Ease", {{"Linear", Ease::Linear},
                               {"EaseOutBack", Ease::EaseOutBack},
                               {"EaseInBack", Ease::EaseInBack},
                               {"EaseOutQuad", Ease::EaseOutQuad},
                               {"EaseInQuad", Ease::EaseInQuad},
                               {"EaseInOutQuad", Ease::EaseInOutQuad}});
}

// The enumerations go in first, so they are known by the time the components are added. installUi
// runs this before it adds its first system.
void registerUiTypes(Registry& r) {
  registerUiEnums(r);
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<RectMask>("RectMask");
  r.add<Image>("Image");
  r.add<Label>("Label");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<Toggle>("Toggle");
  r.add<Joystick>("Joystick");
  r.add<TouchPad>("TouchPad");
  r.add<LayoutGroup>("LayoutGroup");
  r.add<WorldAnchor>("WorldAnchor");
  r.add<Localize>("Localize");
  r.add<MiniMap>("MiniMap");
  r.add<MiniMapMarker>("MiniMapMarker");
}

namespace {
// Counts up from the mouse's finger number past every finger that is down, so a click does not
// take over a finger an earlier touch step still holds. With kMouseFinger and the next number both
// down, the result is kMouseFinger + 2.
int freeFinger(const Input& input) {
  int finger = kMouseFinger;
  while (input.fingerDown(finger)) ++finger;
  return finger;
}

// Fails when the address does not resolve, the object has no Button or there is no UiSystem.
// Whether the button reacted is not reported: a covered or disabled one still gives true.
bool click(World& world, const UiHost& host, const std::string& address, std::string& error) {
  GameObject* o = host.findObject(address, error);
  if (!o) return false;
  if (!o->getComponent<Button>()) {
    error = address + ": \"" + o->name() + "\" has no Button";
    return false;
  }
  UiSystem* ui = world.system<UiSystem>();
  if (!ui) {
    error = "the UI layer is not installed";
    return false;
  }
  // A hidden button (or one off every canvas, or scaled to nothing) is not there to touch.
  const std::optional<Rect> rect = ui->rectOf(*o);
  // Not an error: the step succeeds with nothing queued and no frame run. rectOf makes a fresh
  // layout pass, so the answer fits the scene as it is now.
  if (!o->activeInHierarchy() || !rect || rect->size.x <= 0 || rect->size.y <= 0) return true;
  Input& input = ui->input();
  const int finger = freeFinger(input);
  input.queueTouch(finger, TouchAction::Down, rect->center());
  host.runFrame();
  // The centre is the one measured before the press. If the first frame moved the button, the
  // finger still lifts at the old place, and it is over the button only if that is what is hit
  // there.
  input.queueTouch(finger, TouchAction::Up, rect->center());
  host.runFrame();
  return true;
}

// Without a "finger" the step uses finger 0. The keys are tried in the order down, move, up, so a
// step holding both "move" and "up" only moves. Every check comes before the queueing, so a failed
// step queues nothing and runs no frame.
bool touch(Input& input, const UiHost& host, const Json& t, std::string& error) {
  const auto fail = [&error](std::string message) {
    error = std::move(message);
    return false;
  };
  // Reads t[key] as a point: [100, 50] gives (100, 50), while [100] or a text entry gives false.
  // The reason from jsonReal is dropped because the callers put their own message in its place.
  // They also check that the key exists before calling.
  const auto point = [&t](const char* key, glm::vec2& out) {
    const Json& p = t[key];
    std::string ignored;
    return p.is_array() && p.size() == 2 && jsonReal(p[0], out.x, ignored) && jsonReal(p[1], out.y, ignored);
  };
  int finger = 0;
  if (t.contains("finger") && (!jsonInteger(t["finger"], finger, error) || finger < 0))
    return fail("a finger is a whole number 0 or more");
  glm::vec2 p{0.0f};
  if (t.contains("down")) {
    if (!point("down", p)) return fail("a touch position is [x, y]");
    input.queueTouch(finger, TouchAction::Down, p);
  } else if (t.contains("move") || t.contains("up")) {
    if (!input.fingerDown(finger)) return fail("finger " + std::to_string(finger) + " is not down");
    if (t.contains("move")) {
      if (!point("move", p)) return fail("a touch position is [x, y]");
      input.queueTouch(finger, TouchAction::Move, p);
    } else {
      input.queueTouch(finger, TouchAction::Up);
    }
  } else {
    return fail("a touch needs down, move or up");
  }
  host.runFrame();
  return true;
}
}  // namespace

// The hooks and UiSystem keep references to the world and to Input, so the hooks may be called
// only while the world lives.
void installUi(World& world, ScenarioHooks& hooks, UiHost host) {
  registerUiTypes(world.registry());
  // The same table feeds the asset names here and the sizes given to UiSystem below, so a new row
  // reaches both.
  for (const UiSprite& s : kUiSprites) world.assets().addGenerated("sprite", s.name);

  Input& input = world.addSystem(std::make_unique<Input>(world));
  world.addSystem(std::make_unique<Tweener>(world));
  UiSystem& ui = world.addSystem(std::make_unique<UiSystem>(world, input));
  for (const UiSprite& s : kUiSprites) ui.registerSprite(s.name, {s.width, s.height});
  // "sprite:thumb/<template>": a picture of the template's model (a shop's gun cards).
  world.assets().addDerived("sprite", "thumb/", "template");
  // The prefix has to match the one given to addDerived above, or the names listed as assets would
  // have no maker.
  world.addSystem(std::make_unique<SpriteSources>(ui)).add("thumb/", [&world](const std::string& templateName) {
    return renderTemplateThumbnail(world, templateName, kThumbnailSize);
  });
  world.addSystem(std::make_unique<ModalQueue>());
  Localization& text = world.addSystem(std::make_unique<Localization>(world));
  if (std::filesystem::exists(world.assets().root() / "text" / "en.json")) text.setLanguage("en");

  // A host lacking either callback still gets all the systems, but its hooks are left as they came
  // in.
  if (!host.runFrame || !host.findObject) return;
  // The host is copied into each hook, since the parameter is gone once installUi returns.
  hooks.click = [&world, host](const std::string& address, std::string& error) {
    return click(world, host, address, error);
  };
  hooks.touch = [&input, host](const Json& t, std::string& error) { return touch(input, host, t, error); };
  // The key name is passed on unchecked and the step always succeeds.
  hooks.key = [&input, host](const std::string& key, bool down, std::string&) {
    input.queueKey(key, down);
    host.runFrame();
    return true;
  };
}

}  // namespace engine::ui
