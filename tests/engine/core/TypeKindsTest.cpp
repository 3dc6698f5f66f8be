// The look-ups on an object's components answer "is it a T" once per concrete type and keep the
// answer; they must give what a dynamic_cast over every component gives, for a base class, a
// subclass, an interface that is no component, and types first met after the answers were kept.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace fieldfire_test;

namespace {

class Shaped {
 public:
  virtual ~Shaped() = default;
};
class LouderRecorder : public Recorder {};
class ShapedMarker : public Marker, public Shaped {};

template <class T>
std::vector<T*> scan(const GameObject& o, bool children) {
  std::vector<T*> out;
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
  if (children)
    for (GameObject* child : o.children())
      for (T* t : scan<T>(*child, true)) out.push_back(t);
  return out;
}

template <class T>
void expectSameAsScan(const GameObject& o, const char* type) {
  const std::vector<T*> own = scan<T>(o, false), all = scan<T>(o, true);
  EXPECT_EQ(o.getComponents<T>(), own) << o.name() << " / " << type;
  EXPECT_EQ(o.getComponent<T>(), own.empty() ? nullptr : own.front()) << o.name() << " / " << type;
  EXPECT_EQ(o.getComponentsInChildren<T>(), all) << o.name() << " / " << type;
  EXPECT_EQ(o.getComponentInChildren<T>(), all.empty() ? nullptr : all.front()) << o.name() << " / " << type;
  T* above = nullptr;
  for (const GameObject* p = &o; p && !above; p = p->parent()) {
    const std::vector<T*> at = scan<T>(*p, false);
    if (!at.empty()) above = at.front();
  }
  EXPECT_EQ(o.getComponentInParent<T>(), above) << o.name() << " / " << type;
}

void expectAllSameAsScan(World& world) {
  for (auto& o : world.objects()) {
    expectSameAsScan<Component>(*o, "Component");
    expectSameAsScan<Recorder>(*o, "Recorder");
    expectSameAsScan<LouderRecorder>(*o, "LouderRecorder");
    expectSameAsScan<Marker>(*o, "Marker");
    expectSameAsScan<ShapedMarker>(*o, "ShapedMarker");
    expectSameAsScan<Shaped>(*o, "Shaped");
  }
}

TEST(TypeKinds, LookUpsOnComponentsAnswerAsADynamicCastDoes) {
  World world;
  GameObject& a = world.createObject("A");
  GameObject& a1 = world.createObject("A1", &a);
  GameObject& b = world.createObject("B");
  a.addComponent<Recorder>();
  a1.addComponent<LouderRecorder>();
  a1.addComponent<Marker>();
  expectAllSameAsScan(world);  // the answers for these types are kept now
  // Types first met afterwards, and more of the known ones, beside and below.
  a.addComponent<ShapedMarker>();
  b.addComponent<LouderRecorder>();
  world.createObject("A2", &a).addComponent<ShapedMarker>();
  a1.addComponent<Recorder>();
  expectAllSameAsScan(world);
  world.destroy(*a.getComponent<Recorder>());
  expectAllSameAsScan(world);
}

}  // namespace
