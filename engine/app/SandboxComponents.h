#pragma once
// Two small components that show the engine at work without any game: one turns its object,
// one counts with a delayed call and with a routine. The sandbox scene and its scenario use them.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"

namespace engine {

class Spinner : public Component {
 public:
  float speed = 90;  // degrees per second about the object's up axis
  void onUpdate() override;
  void reverse() { speed = -speed; }
  static void reflect(TypeBuilder<Spinner>& t) {
    t.field("speed", &Spinner::speed).method("reverse", &Spinner::reverse);
  }
};

class Counter : public Component {
 public:
  float interval = 0.5f;
  int ticks = 0;         // counted by a repeating delayed call
  int routineTicks = 0;  // counted by a routine
  int limit = 10;        // the routine stops here
  void onStart() override;
  void Tick() { ++ticks; }
  void add(int amount) { ticks += amount; }
  void reset() { ticks = routineTicks = 0; }
  static void reflect(TypeBuilder<Counter>& t) {
    t.field("interval", &Counter::interval)
        .field("ticks", &Counter::ticks)
        .field("routineTicks", &Counter::routineTicks)
        .field("limit", &Counter::limit)
        .method("Tick", &Counter::Tick)
        .method("add", &Counter::add)
        .method("reset", &Counter::reset);
  }

 private:
  Routine countUp();
};

}  // namespace engine
