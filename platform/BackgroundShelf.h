// Things made ahead on background threads, by key, for the one thread that later asks for them
// (the start-up's sounds and animation controllers). A key that no worker has begun when it is
// asked for is left to the asker, and then no worker starts it; one being made is waited for; a
// failure is thrown again to the asker, as making it there would have thrown.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace moffles {

template <class T>
class BackgroundShelf {
 public:
  using Make = std::function<T(const std::string& key)>;

  BackgroundShelf() = default;
  BackgroundShelf(const BackgroundShelf&) = delete;
  BackgroundShelf& operator=(const BackgroundShelf&) = delete;
  ~BackgroundShelf() { Stop(); }

  // Each worker finishes the thing in hand and starts nothing more; returns when all have ended.
  // What was not begun is left to the asker. The process stops its shelves before it ends: a
  // worker still making something while the program's statics are torn down would use them freed.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stop = true;
    }
    for (auto& t : _workers) t.join();
    _workers.clear();
  }

  // Queues `keys` in this order and starts up to `threads` workers; the `make` of the first Start
  // serves every key. How many workers started: none where the platform has no threads. Workers
  // of a positive `niceness` give way to the rest of the process where cores are short (Linux).
  unsigned Start(std::vector<std::string> keys, unsigned threads, Make make, int niceness = 0) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_make) _make = std::move(make);
    for (auto& k : keys)
      if (_byKey.emplace(k, _slots.size()).second) {
        _slots.emplace_back();
        _slots.back().key = std::move(k);
      }
    unsigned started = 0;
    for (; started < threads; ++started) {
      try {
        _workers.emplace_back([this, niceness] {
#if defined(__linux__)
          if (niceness > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), niceness);
#else
          (void)niceness;
#endif
          Work();
        });
      } catch (const std::system_error&) {
        break;  // no threads here: each thing is made when it is asked for
      }
    }
    return started;
  }

  // What was made for `key`, or nothing when the caller has to make it itself.
  std::optional<T> Take(const std::string& key) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return std::nullopt;
    Slot& s = _slots[it->second];
    _done.wait(lock, [&] { return s.state != State::Making; });
    State was = s.state;
    s.state = State::Taken;
    if (was == State::Failed) std::rethrow_exception(std::exchange(s.error, nullptr));
    std::optional<T> out = was == State::Ready ? std::move(s.value) : std::nullopt;
    s.value.reset();
    return out;
  }

 private:
  enum class State { Waiting, Making, Ready, Failed, Taken };
  struct Slot {
    std::string key;
    State state = State::Waiting;
    std::optional<T> value;
    std::exception_ptr error;
  };

  void Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
      while (_next < _slots.size() && _slots[_next].state != State::Waiting) ++_next;
      if (_next == _slots.size()) return;
      Slot& s = _slots[_next++];  // a deque: later keys never move it
      s.state = State::Making;
      lock.unlock();
      std::optional<T> value;
      std::exception_ptr error;
      try {
        value = _make(s.key);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      s.value = std::move(value);
      s.error = error;
      s.state = error ? State::Failed : State::Ready;
      _done.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _done;
  std::deque<Slot> _slots;  // in the order they are made
  std::map<std::string, size_t> _byKey;
  size_t _next = 0;
  bool _stop = false;
  Make _make;
  std::vector<std::thread> _workers;
};

}  // namespace moffles
