/*
 * Answers questions about the running game as JSON text: the value at an address, or where a UI
 * object sits on the page. A failure comes back as an object with an error field instead. In an
 * Emscripten build the page's script calls the exported functions, which reach the game through
 * pointers that exposeToPage must have set; before that, they answer with an error.
 */
#include "engine/app/PageProbe.h"

#include "engine/app/Address.h"
#include "engine/app/ScenarioHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::string failure(const std::string& message) { return Json{{"error", message}}.dump(); }

}  // namespace

std::string probeRead(World& world, const std::string& address) {
  Resolved resolved;
  std::string error;
  if (!resolveAddress(world, address, resolved, error)) return failure(error);
  if (!resolved.get) return failure(address + ": names no value");
  return Json{{"value", resolved.get()}}.dump();
}

std::string probeLocate(World& world, const std::string& path) {
  Resolved resolved;
  std::string error;
  if (!resolveAddress(world, path, resolved, error)) return failure(error);
  ui::UiSystem* ui = world.system<ui::UiSystem>();
  if (!ui || !resolved.object) return failure(path + ": no UI object");
  const std::optional<ui::Rect> rect = ui->rectOf(*resolved.object);
  if (!rect) return failure(path + ": not on a canvas");
  const ScreenSpace& screen = ui->input().screen();
  // With 2 points per unit and a window 600 high, a centre at (100, 50) units becomes (200, 100),
  // and then y = 600 - 100 = 500.
  const float scale = screen.pointsPerUnit();
  // Canvas units count from the bottom-left; a page counts from the top-left.
  const glm::vec2 centre = rect->center() * scale;
  return Json{{"x", centre.x},
              {"y", screen.windowSize.y - centre.y},
              {"width", rect->size.x * scale},
              {"height", rect->size.y * scale},
              {"shown", resolved.object->activeInHierarchy()}}
      .dump();
}

#if defined(__EMSCRIPTEN__)
namespace {
// The page has one game; its script can only reach it through free functions.
World* pageWorld = nullptr;
ScenarioHooks* pageHooks = nullptr;
// Owns the text behind the last returned pointer; the next exported call replaces it, so the
// script must copy an answer first.
std::string pageAnswer;

const char* answer(std::string text) {
  pageAnswer = std::move(text);
  return pageAnswer.c_str();
}
}  // namespace

// Only the addresses are kept, so both objects must outlive every later call from the page.
void exposeToPage(World& world, ScenarioHooks& hooks) {
  pageWorld = &world;
  pageHooks = &hooks;
}

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* fieldfire_read(const char* address) {
  return answer(pageWorld ? probeRead(*pageWorld, address) : failure("the game is not running"));
}
EMSCRIPTEN_KEEPALIVE const char* fieldfire_locate(const char* path) {
  return answer(pageWorld ? probeLocate(*pageWorld, path) : failure("the game is not running"));
}
EMSCRIPTEN_KEEPALIVE const char* fieldfire_autoplay(int on) {
  if (!pageHooks || !pageHooks->autoplay) return answer(failure("no built-in player in this run"));
  pageHooks->autoplay(on != 0);
  // Echoes the requested state; whatever the hook returns is not looked at.
  return answer(Json{{"value", on != 0}}.dump());
}
EMSCRIPTEN_KEEPALIVE const char* fieldfire_scene() {
  return answer(pageWorld ? Json{{"value", pageWorld->scenes().activeName()}}.dump()
                          : failure("the game is not running"));
}
}
#else
// Lets other builds make the same call without an #if of their own.
void exposeToPage(World&, ScenarioHooks&) {}
#endif

}  // namespace engine
