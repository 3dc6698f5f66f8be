#pragma once
// A tap on a HUD control where it is drawn, as a thumb gives it: the finger goes down on one frame
// and is lifted on a later one, so the control sees a real press and release.
namespace engine {
class GameObject;
class World;
}  // namespace engine

class ScreenTap {
 public:
  explicit ScreenTap(int finger) : finger_(finger) {}
  /// Puts the finger down on the control's centre; false while a tap is down or the control is
  /// not on screen.
  bool press(engine::World& world, engine::GameObject& control);
  /// Lifts the finger, if it is down.
  void lift(engine::World& world);
  bool down() const { return down_; }

 private:
  int finger_;
  bool down_ = false;
};
