/*
 * Runs coroutines and delayed calls from queues that are drained once per pass. A routine runs
 * until an awaiter calls suspend, which files it in a timed map or in a next-frame or physics-step
 * list; runDue and runFixedStepWaits take it out and resume it. Awaiting another routine starts a
 * child, and finishing the child resumes the parent. Stopping only sets a flag; resume or sweep
 * destroys the frame later. live_ and the counts in owners_ grow together at a start and shrink
 * together in sweep.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// --- Routine and its awaiters -------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // Called while the exception is being handled, so a bare throw raises it again to find its type.
  // The coroutine then reaches its final suspension, and an awaiting parent goes on as after a
  // normal end.
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("a routine ended with an error: ") + e.what());
  } catch (...) {
    logError("a routine ended with an unknown error");
  }
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  std::shared_ptr<RoutineState> parentState = parent.promise().state;
  // Without a state there is no scheduler to run the child; returning false lets the parent
  // continue at once.
  if (!parentState) return false;
  // Set before the start, because a child that ends immediately clears it in finish.
  parentState->awaitingChild = true;
  parentState->scheduler->startChild(Routine(release()), parentState);
  // A child that ran to its end at once lets the parent go straight on.
  if (!parentState->awaitingChild) return false;
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  const std::shared_ptr<RoutineState>& s = h.promise().state;
  if (s) s->scheduler->suspend(s, kind, seconds);
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

// --- Scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : live_)
    if (s->handle) {
      s->handle.destroy();
      s->handle = nullptr;
    }
}

RoutineHandle RoutineScheduler::start(Routine routine, Component& owner) {
  // On refusal the routine parameter destroys its frame; none of the body has run, since routines
  // begin suspended.
  if (!owner.gameObject().activeInHierarchy()) {
    logWarning("routine not started: object \"" + owner.gameObject().name() + "\" is inactive");
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.release();
  if (!state->handle) return {};
  state->owner.reset(&owner);
  // The plain address still finds the count in owners_ after the owner is destroyed and its Ref
  // reads empty.
  state->ownerKey = &owner;
  ++owners_[&owner];
  state->scheduler = this;
  // Must precede the first resume, as awaiters reach the scheduler through the promise. State and
  // frame now refer to each other, so the frame has to be destroyed explicitly for the state to be
  // freed.
  state->handle.promise().state = state;
  live_.push_back(state);
  resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::startChild(Routine routine, const std::shared_ptr<RoutineState>& parent) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.release();
  // Sharing the parent's owner lets stopAll on that component reach the child too.
  state->owner = parent->owner;
  state->ownerKey = parent->ownerKey;
  ++owners_[state->ownerKey];
  state->scheduler = this;
  state->parent = parent;
  state->handle.promise().state = state;
  live_.push_back(state);
  resume(state);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (auto s = handle.state().lock()) s->stopped = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
  if (!owners_.contains(&owner)) return;
  for (auto& s : live_)
    if (s->owner.get() == &owner) s->stopped = true;
}

bool RoutineScheduler::hasRoutines(const Component& owner) const {
  return std::any_of(live_.begin(), live_.end(), [&](const auto& s) {
    return s->owner.get() == &owner && !s->stopped && !s->finished;
  });
}

void RoutineScheduler::suspend(const std::shared_ptr<RoutineState>& state, WaitKind kind,
                               double seconds) {
  switch (kind) {
    case WaitKind::Scaled:
      // The sequence number keeps entries with equal due times apart and in order: two waits due
      // at 2.5 with numbers 7 and 8 run as 7, then 8.
      scaled_.emplace(std::make_pair(time_.time() + seconds, nextSeq_++), Entry{state, {}, {}});
      break;
    case WaitKind::Realtime:
      realtime_.emplace(std::make_pair(time_.unscaledTime() + seconds, nextSeq_++),
                        Entry{state, {}, {}});
      break;
    case WaitKind::NextFrame: nextFrame_.push_back(state); break;
    case WaitKind::FixedStep: fixedStep_.push_back(state); break;
  }
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  if (state->stopped || !state->owner) {
    kill(state);
    return;
  }
  // While this is set, kill leaves the executing frame alone and finish does not resume a parent
  // that is still inside its co_await.
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done()) finish(state);
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  state->finished = true;
  if (state->handle) {
    state->handle.destroy();
    state->handle = nullptr;
  }
  // This also runs for a killed child, so stopping a child lets its waiting parent continue.
  std::shared_ptr<RoutineState> parent = std::move(state->parent);
  if (parent && parent->awaitingChild) {
    parent->awaitingChild = false;
    // A parent still inside its own co_await goes on by itself; a suspended one is resumed.
    if (!parent->running) resume(parent);
  }
}

void RoutineScheduler::kill(const std::shared_ptr<RoutineState>& state) {
  if (state->running) return;  // dropped at its next suspension
  finish(state);
}

void RoutineScheduler::after(double seconds, std::function<void()> f) {
  scaled_.emplace(std::make_pair(time_.time() + seconds, nextSeq_++), Entry{{}, {}, std::move(f)});
}

void RoutineScheduler::invoke(Component& owner, const std::string& name, double delay, double rate,
                              std::function<void()> call) {
  auto inv = std::make_shared<Invoke>();
  inv->owner.reset(&owner);
  inv->name = name;
  inv->rate = rate;
  inv->call = std::move(call);
  invokes_.push_back(inv);
  scheduleInvoke(inv, delay);
}

void RoutineScheduler::scheduleInvoke(const std::shared_ptr<Invoke>& inv, double delay) {
  // A negative delay counts as 0, which makes the call due at the current time.
  scaled_.emplace(std::make_pair(time_.time() + std::max(0.0, delay), nextSeq_++),
                  Entry{{}, inv, {}});
}

void RoutineScheduler::cancelInvoke(const Component& owner, const std::string* name) {
  // The flag is needed besides the erase: the queue entry shares the Invoke, and run skips it when
  // it sees the flag.
  for (auto& inv : invokes_)
    if (inv->owner.get() == &owner && (!name || inv->name == *name)) inv->cancelled = true;
  std::erase_if(invokes_, [](const auto& i) { return i->cancelled; });
}

bool RoutineScheduler::isInvoking(const Component& owner, const std::string* name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& i) {
    return !i->cancelled && i->owner.get() == &owner && (!name || i->name == *name);
  });
}

void RoutineScheduler::run(Entry& e) {
  if (e.routine) {
    resume(e.routine);
  } else if (e.invoke) {
    std::shared_ptr<Invoke> inv = e.invoke;
    if (inv->cancelled || !inv->owner) {
      inv->cancelled = true;
      return;
    }
    // Rescheduled before the call, so the call can cancel its own repeats. The interval counts
    // from the current time: with rate 1, a call due at 2.0 but run at 2.1 comes next at 3.1.
    if (inv->rate > 0) scheduleInvoke(inv, inv->rate);
    else inv->cancelled = true;  // a single call is spent once it runs
    inv->call();
  } else if (e.call) {
    e.call();
  }
}

void RoutineScheduler::runQueue(Queue& queue, double now) {
  // Entries numbered from here on were added during this pass and are stepped over. With a limit
  // of 12, a zero-delay call scheduled by a running entry gets 12 or more and waits, so it cannot
  // loop forever.
  const std::uint64_t limit = nextSeq_;
  // Entries are taken one at a time: a call may schedule or cancel others.
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->first.first > now) break;
    if (it->first.second >= limit) {
      ++it;
      continue;
    }
    // Moved out and erased before it runs, since the call may change the map; the scan then
    // restarts from the beginning.
    Entry e = std::move(it->second);
    queue.erase(it);
    run(e);
    it = queue.begin();
  }
}

void RoutineScheduler::runDue() {
  std::vector<std::shared_ptr<RoutineState>> frame;
  // The swap sends routines that wait for the next frame again into a fresh list, so they are not
  // resumed twice in this pass.
  frame.swap(nextFrame_);
  for (auto& s : frame) resume(s);
  // The limit is taken after the loop above, so a routine resumed there that waits 0 seconds still
  // runs in this pass.
  runQueue(scaled_, time_.time());
  runQueue(realtime_, time_.unscaledTime());
  std::erase_if(invokes_, [](const auto& i) { return i->cancelled || !i->owner; });
}

void RoutineScheduler::runFixedStepWaits() {
  std::vector<std::shared_ptr<RoutineState>> step;
  step.swap(fixedStep_);
  for (auto& s : step) resume(s);
}

void RoutineScheduler::sweep() {
  // Walked by index with a copied pointer, because kill may resume a parent that starts routines
  // and so reallocates live_.
  for (std::size_t i = 0; i < live_.size(); ++i) {
    auto s = live_[i];
    if (!s->finished && !s->running && (s->stopped || !s->owner)) kill(s);
  }
  std::erase_if(live_, [this](const auto& s) {
    if (!s->finished) return false;
    // Each finished routine gives back the one count its start added; the owner's entry goes at
    // zero.
    if (auto it = owners_.find(s->ownerKey); it != owners_.end() && --it->second == 0) owners_.erase(it);
    return true;
  });
  // resume would ignore these finished routines anyway; removing them releases their states
  // without waiting for the due time.
  auto dead = [](const auto& s) { return s->finished; };
  std::erase_if(nextFrame_, dead);
  std::erase_if(fixedStep_, dead);
  std::erase_if(scaled_, [](const auto& kv) { return kv.second.routine && kv.second.routine->finished; });
  std::erase_if(realtime_, [](const auto& kv) { return kv.second.routine && kv.second.routine->finished; });
}

}  // namespace engine
