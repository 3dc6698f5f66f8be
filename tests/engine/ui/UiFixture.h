/*
 * Gives each test a fresh world with the UI installed, builders that grow a widget tree in it, and
 * helpers that touch that tree. The constructor passes the installer two callbacks into the world,
 * one that steps it and one that finds objects, and then looks up the input and UI systems. The
 * builders stack: a button is an image, and an image is a widget under a given parent. Touches are
 * queued rather than acted on, so a test that uses the single touch helpers has to run a frame
 * itself.
 */
#pragma once
// A world with the input and UI layers installed, and small builders for widget trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiSystem.h"

namespace fieldfire_test {

inline const std::filesystem::path kUiContent = std::filesystem::path(FIELDFIRE_SOURCE_DIR) / "tests/engine/ui/content";

struct UiWorld : ::testing::Test {
  // Declared before the system pointers and built first, because the constructor body installs
  // into it and looks both systems up from it.
  engine::World world{engine::WorldOptions{kUiContent, {}, 1}};
  engine::ScenarioHooks hooks;
  engine::Input* input = nullptr;
  engine::ui::UiSystem* ui = nullptr;

  UiWorld() {
    engine::ui::UiHost host;
    host.runFrame = [this] { frame(); };
    host.findObject = [this](const std::string& path, std::string& error) -> engine::GameObject* {
      engine::GameObject* o = world.find(path, true);
      // Only a failed lookup writes the error; on success the caller's string is left untouched.
      if (!o) error = "no object \"" + path + "\"";
      return o;
    };
    engine::ui::installUi(world, hooks, host);
    input = world.system<engine::Input>();
    ui = world.system<engine::ui::UiSystem>();
  }

  void frame() { world.runFrame(1.f / 60); }

  engine::GameObject& canvas(const std::string& name = "Canvas") {
    engine::GameObject& o = world.createObject(name);
    o.addComponent<engine::ui::Canvas>();
    return o;
  }
  /// A widget anchored at the parent's centre, its centre at `center` from there.
  engine::GameObject& widget(engine::GameObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    engine::GameObject& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<engine::ui::RectTransform>();
    rt.sizeDelta = size;
    rt.setAnchoredPosition(center);
    return o;
  }
  engine::GameObject& image(engine::GameObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    engine::GameObject& o = widget(parent, name, center, size);
    o.addComponent<engine::ui::Image>();
    return o;
  }
  /// A button with an image that counts its clicks.
  engine::ui::Button& button(engine::GameObject& parent, const std::string& name, glm::vec2 center, int* clicks) {
    engine::GameObject& o = image(parent, name, center, {120, 120});
    auto& b = o.addComponent<engine::ui::Button>();
    // The listener keeps the raw pointer, so the counter must not be null at a click and must
    // outlive the last one.
    b.onClick.addListener([clicks] { ++*clicks; });
    return b;
  }

  // Canvas point (640, 360) is the centre of the screen and of a default canvas.
  void down(glm::vec2 p, int finger = 0) { input->queueTouch(finger, engine::TouchAction::Down, p); }
  void move(glm::vec2 p, int finger = 0) { input->queueTouch(finger, engine::TouchAction::Move, p); }
  void up(int finger = 0) { input->queueTouch(finger, engine::TouchAction::Up); }
  void tap(glm::vec2 p, int finger = 0) {
    // Press and release go into separate frames, so one tap moves the world on by two frames, 1/30
    // s.
    down(p, finger);
    frame();
    up(finger);
    frame();
  }
};

}  // namespace fieldfire_test
