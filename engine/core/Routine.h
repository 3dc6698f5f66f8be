#pragma once
// Routines: C++20 coroutines that a component owns and the world resumes.
//
//   Routine Door::open() {
//     co_await wait(0.5f);        // scaled seconds
//     co_await nextFrame();
//     co_await slide();           // another routine, run to its end
//   }
//   startRoutine(open());
//
// Starting runs the routine at once up to its first wait. A stopped routine is dropped at its
// next suspension, never resumed again.
#include <coroutine>
#include <memory>

namespace engine {

class RoutineScheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // Awaiting a routine from another routine runs it, owned by the same component, to its end.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Names one started routine so it can be stopped; empty once it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { Scaled, Realtime, NextFrame, FixedStep };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Scaled seconds: frozen while the time scale is 0.
inline WaitAwaiter wait(double seconds) { return {WaitKind::Scaled, seconds}; }
inline WaitAwaiter waitRealtime(double seconds) { return {WaitKind::Realtime, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }
/// Resumes after the next physics step.
inline WaitAwaiter fixedStep() { return {WaitKind::FixedStep, 0}; }

}  // namespace engine
