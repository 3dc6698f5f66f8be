#pragma once
// Everything that waits: routines, delayed calls by name and delayed destruction. Scaled waits
// and delayed calls share one queue, run in due-time order and then in the order they were
// scheduled; an entry scheduled while the queue runs waits for the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

struct RoutineState {
  Routine::Handle handle;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;  // the owner's address, counted in the scheduler's owners
  RoutineScheduler* scheduler = nullptr;
  std::shared_ptr<RoutineState> parent;
  bool stopped = false;
  bool running = false;
  bool finished = false;
  bool awaitingChild = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine at once up to its first wait. Null owner or an owner on an inactive object
  /// is refused (the routine is dropped with a log line).
  RoutineHandle start(Routine routine, Component& owner);
  /// Runs a routine that another one awaits; the parent resumes when it ends.
  void startChild(Routine routine, const std::shared_ptr<RoutineState>& parent);
  void stop(const RoutineHandle& handle);
  void stopAll(const Component& owner);
  bool hasRoutines(const Component& owner) const;
  void suspend(const std::shared_ptr<RoutineState>& state, WaitKind kind, double seconds);

  /// Calls f after the given scaled seconds.
  void after(double seconds, std::function<void()> f);
  /// A delayed call by name; rate > 0 repeats it.
  void invoke(Component& owner, const std::string& name, double delay, double rate,
              std::function<void()> call);
  /// Cancels the owner's calls of that name, or all of them when name is null.
  void cancelInvoke(const Component& owner, const std::string* name);
  bool isInvoking(const Component& owner, const std::string* name) const;

  /// The frame's pass after the updates: next-frame routines, scaled queue, realtime queue.
  void runDue();
  /// After each physics step.
  void runFixedStepWaits();
  /// Frees the frames of stopped routines and of routines whose owner is gone.
  void sweep();

 private:
  struct Invoke {
    Ref<Component> owner;
    std::string name;
    double rate = 0;
    std::function<void()> call;
    bool cancelled = false;
  };
  struct Entry {
    std::shared_ptr<RoutineState> routine;
    std::shared_ptr<Invoke> invoke;
    std::function<void()> call;
  };
  using Queue = std::map<std::pair<double, std::uint64_t>, Entry>;

  void resume(const std::shared_ptr<RoutineState>& state);
  void finish(const std::shared_ptr<RoutineState>& state);
  void kill(const std::shared_ptr<RoutineState>& state);
  void runQueue(Queue& queue, double now);
  void run(Entry& entry);
  void scheduleInvoke(const std::shared_ptr<Invoke>& inv, double delay);

  const Time& time_;
  std::uint64_t nextSeq_ = 0;
  Queue scaled_, realtime_;
  std::vector<std::shared_ptr<RoutineState>> nextFrame_, fixedStep_;
  std::vector<std::shared_ptr<RoutineState>> live_;
  // How many live routines each owner has: hiding an object stops its components' routines,
  // and most components own none, so they need no walk over every routine.
  std::unordered_map<const Component*, std::uint32_t> owners_;
  std::vector<std::shared_ptr<Invoke>> invokes_;
};

}  // namespace engine
