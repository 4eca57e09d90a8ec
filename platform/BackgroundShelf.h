// Things made ahead on background threads, by key, for the one thread that later asks for them
// (the house's sounds and animation controllers). A key that no worker has begun when it is asked
// for is left to the asker, and then no worker starts it; one being made is waited for; a failure
// is thrown again to the asker, as making it there would have thrown.
// Workers stay for the run and take keys as they are queued, the most wanted first.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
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

// The background work of the whole process can be held back while the first frame is made: on a
// two-core tablet a worker making sounds takes half of what the intro's pictures would get, for
// sounds not wanted before that frame. Held, workers begin nothing new (a key asked for meanwhile
// is made by the asker); open (as it is unless held), they go on. The first frame drawn opens it.
class BackgroundGate {
 public:
  static void Hold() { Flag().store(false); }
  static void Open() { Flag().store(true); }
  static bool open() { return Flag().load(std::memory_order_relaxed); }

 private:
  static std::atomic<bool>& Flag() {
    static std::atomic<bool> open{true};
    return open;
  }
};

template <class T>
class BackgroundShelf {
 public:
  using Make = std::function<T(const std::string& key)>;
  enum class Order { Last, First };

  // `heldByGate` false: work the first frame itself waits for, begun at once.
  explicit BackgroundShelf(bool heldByGate = true) : _heldByGate(heldByGate) {}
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
    _work.notify_all();
    for (auto& t : _workers) t.join();
    _workers.clear();
  }

  // Queues `keys` in this order, after the keys waiting (or before them, with Order::First: what
  // a scene being loaded asks for is wanted sooner than the rest of the house), and starts workers
  // until there are `threads`; the `make` of the first Start serves every key. How many workers
  // there are: none where the platform has no threads. Workers of a positive `niceness` give way
  // to the rest of the process where cores are short (Linux).
  unsigned Start(std::vector<std::string> keys, unsigned threads, Make make, int niceness = 0,
                 Order order = Order::Last) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_make) _make = std::move(make);
    std::vector<size_t> queued;
    for (auto& k : keys) {
      auto [it, added] = _byKey.emplace(k, _slots.size());
      if (added) {
        _slots.emplace_back();
        _slots.back().key = std::move(k);
      } else if (_slots[it->second].state != State::Waiting || order == Order::Last) {
        continue;  // begun, made or taken; or already in the queue
      } else {
        _queue.erase(std::find(_queue.begin(), _queue.end(), it->second));  // wanted sooner
      }
      queued.push_back(it->second);
    }
    if (order == Order::First)
      _queue.insert(_queue.begin(), queued.begin(), queued.end());
    else
      _queue.insert(_queue.end(), queued.begin(), queued.end());
    while (_workers.size() < threads) {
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
    if (!queued.empty()) _work.notify_all();
    return static_cast<unsigned>(_workers.size());
  }

  // What was made for `key`, or nothing when the caller has to make it itself.
  std::optional<T> Take(const std::string& key) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return std::nullopt;
    Slot& s = _slots[it->second];
    _done.wait(lock, [&] { return s.state != State::Making; });
    State was = s.state;
    s.state = State::Taken;  // a waiting one stays in the queue, skipped
    if (was == State::Failed) std::rethrow_exception(std::exchange(s.error, nullptr));
    std::optional<T> out = was == State::Ready ? std::move(s.value) : std::nullopt;
    s.value.reset();
    return out;
  }

  // Forgets `key`: what was made for it and not taken is freed (once made, if a worker is at it),
  // it is no longer made if it waits, and a later Start queues it afresh.
  void Forget(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return;
    Slot& s = _slots[it->second];
    if (s.state == State::Making) {
      s.forgotten = true;
    } else {
      s.state = State::Taken;  // a waiting one stays in the queue, skipped
      s.value.reset();
      s.error = nullptr;
    }
    _byKey.erase(it);
  }

  // Whether `key` is made and waits to be taken (a Take would not wait).
  bool Ready(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _byKey.find(key);
    return it != _byKey.end() && _slots[it->second].state == State::Ready;
  }

  // Whether a worker is making `key`, or will: queued, with workers not held back.
  bool Coming(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return false;
    State s = _slots[it->second].state;
    return s == State::Making ||
           (s == State::Waiting && !_workers.empty() && (!_heldByGate || BackgroundGate::open()));
  }

 private:
  enum class State { Waiting, Making, Ready, Failed, Taken };
  struct Slot {
    std::string key;
    State state = State::Waiting;
    std::optional<T> value;
    std::exception_ptr error;
    bool forgotten = false;  // while being made: dropped when made
  };

  void Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
      while (!_queue.empty() && _slots[_queue.front()].state != State::Waiting) _queue.pop_front();
      const bool open = !_heldByGate || BackgroundGate::open();
      if (_queue.empty() || !open) {
        // The gate is not told who waits on it: a held worker looks again now and then.
        if (open)
          _work.wait(lock);
        else
          _work.wait_for(lock, std::chrono::milliseconds(4));
        continue;
      }
      Slot& s = _slots[_queue.front()];  // a deque: later keys never move it
      _queue.pop_front();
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
      if (s.forgotten) {
        value.reset();
        error = nullptr;
        s.state = State::Taken;
      } else {
        s.value = std::move(value);
        s.error = error;
        s.state = error ? State::Failed : State::Ready;
      }
      _done.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _done, _work;
  std::deque<Slot> _slots;
  std::deque<size_t> _queue;  // the slots waiting, in the order they are to be made
  std::map<std::string, size_t> _byKey;
  bool _stop = false;
  const bool _heldByGate;
  Make _make;
  std::vector<std::thread> _workers;
};

}  // namespace moffles
