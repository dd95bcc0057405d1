#pragma once
// State shared between threads, checked by clang's thread-safety analysis
// (-Wthread-safety; `./dev.sh tidy` turns it on): a mutex the analysis knows,
// its scoped lock, and the annotations. Other compilers see plain std::mutex
// code.

#include <mutex>

#if defined(__clang__)
#define TORVANE_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TORVANE_THREAD_ANNOTATION(x)
#endif

// The member is read and written only while the mutex is held.
#define TORVANE_GUARDED_BY(m) TORVANE_THREAD_ANNOTATION(guarded_by(m))
// Left out of the analysis; the reason goes beside each use.
#define TORVANE_NO_THREAD_SAFETY_ANALYSIS TORVANE_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace runner {

class TORVANE_THREAD_ANNOTATION(capability("mutex")) Mutex {
 public:
  void lock() TORVANE_THREAD_ANNOTATION(acquire_capability()) { mutex_.lock(); }
  void unlock() TORVANE_THREAD_ANNOTATION(release_capability()) { mutex_.unlock(); }
  std::mutex& native() { return mutex_; }

 private:
  std::mutex mutex_;
};

// Holds a Mutex for its scope; Wait hands it to a condition variable.
class TORVANE_THREAD_ANNOTATION(scoped_lockable) MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) TORVANE_THREAD_ANNOTATION(acquire_capability(mutex)) : lock_(mutex.native()) {}
  ~MutexLock() TORVANE_THREAD_ANNOTATION(release_capability()) = default;
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  template <class Condition>
  void Wait(Condition& condition) {
    condition.wait(lock_);
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace runner
