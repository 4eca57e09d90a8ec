// Timed routines as C++20 coroutines. A component method returning Routine may
//   co_await WaitForSeconds{t};   // game seconds
//   co_await NextFrame{};         // the routine step of the next frame
//   co_await EndOfFrame{};        // after this frame's drawing
//   co_await WaitRoutine{id};     // until another routine has finished
// StartCoroutine runs it at once up to its first wait. The engine resumes it in the routine step of
// the frame whose time has come; cancelling destroys its frame without resuming it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace moffles {

using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  RoutineId routine = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() { return std::exchange(_h, {}); }

 private:
  Handle _h;
};

namespace detail {
template <WaitKind K>
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds : detail::WaitAwaiter<WaitKind::Seconds> {
  explicit WaitForSeconds(float s) : WaitAwaiter{{WaitKind::Seconds, s, 0}} {}
};
struct NextFrame : detail::WaitAwaiter<WaitKind::NextFrame> {
  NextFrame() : WaitAwaiter{{WaitKind::NextFrame, 0, 0}} {}
};
struct EndOfFrame : detail::WaitAwaiter<WaitKind::EndOfFrame> {
  EndOfFrame() : WaitAwaiter{{WaitKind::EndOfFrame, 0, 0}} {}
};
struct WaitRoutine : detail::WaitAwaiter<WaitKind::Routine> {
  explicit WaitRoutine(RoutineId id) : WaitAwaiter{{WaitKind::Routine, 0, id}} {}
};

}  // namespace moffles
