/*
 * Components whose engine callbacks leave a trace that a test can compare. Lifecycle callbacks and
 * Ping append "label.event" to a journal, while the update callbacks only raise counters, so
 * frames add no entries. Recorders given the same journal show the order of events between them.
 */
#pragma once
// Test components that write what happens to them into a shared journal.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/reflect/EventField.h"
#include "engine/reflect/Registry.h"

namespace fieldfire_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  // The journal is borrowed and must outlive the recorder, since onDestroy still writes to it.
  // With a null journal the notes are dropped, but flags and counters still work.
  explicit Recorder(Journal* j = nullptr, std::string l = "r") : journal(j), label(std::move(l)) {}
  Journal* journal = nullptr;
  std::string label = "r";
  int updates = 0, fixedUpdates = 0, lateUpdates = 0, calls = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> peer;
  engine::EventField onPing;

  void note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
  // Nothing resets these flags, so enabledOnce stays true after a disable.
  bool created = false, enabledOnce = false, started = false;
  void onCreate() override { created = true; note("create"); }
  void onEnable() override { enabledOnce = true; note("enable"); }
  void onStart() override { started = true; note("start"); }
  void onUpdate() override { ++updates; }
  void onFixedUpdate() override { ++fixedUpdates; }
  void onLateUpdate() override { ++lateUpdates; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void Ping() { ++calls; note("ping"); }
  // Adds to the same total as Ping and Hit: one Ping, then Add(5), leaves calls at 6.
  void Add(int n) { calls += n; }
  int Twice(int n) const { return 2 * n; }
  // The cast drops the fraction, so 2.9 damage adds 2.
  void Hit(float damage, engine::Ref<engine::GameObject> from) {
    calls += static_cast<int>(damage);
    target = from;
  }

  // The journal is not reflected, so it has to be set from C++.
  static void reflect(engine::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("updates", &Recorder::updates)
        .field("calls", &Recorder::calls)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("onPing", &Recorder::onPing)
        .method("Ping", &Recorder::Ping)
        .method("Add", &Recorder::Add)
        .method("Twice", &Recorder::Twice)
        .method("Hit", &Recorder::Hit);
  }
};

/// A second type, to tell components apart by type.
class Marker : public engine::Component {
 public:
  int value = 0;
  std::vector<int> list;
  void Ping() { ++value; }
  static void reflect(engine::TypeBuilder<Marker>& t) {
    t.field("value", &Marker::value).field("list", &Marker::list).method("Ping", &Marker::Ping);
  }
};

inline void registerTestTypes(engine::World& w) {
  w.registry().add<Recorder>("Recorder");
  w.registry().add<Marker>("Marker");
}

}  // namespace fieldfire_test
