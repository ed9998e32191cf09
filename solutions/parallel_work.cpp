#include "solutions/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "solutions/progress.h"

namespace tandelo::solutions {

namespace {

// How long the calling thread waits for a piece to finish before it reports anyway, so
// that a Cancel is heard while long pieces run.
constexpr auto kReportPeriod = std::chrono::milliseconds(30);

// What the threads share: the next piece to take, how many are done, and why to stop.
class Pieces {
 public:
  Pieces(std::size_t count, const std::function<void(std::size_t)>& work) : count_(count), work_(work) {}

  // A thread's loop: takes pieces until none is left or the run stops.
  void Work() {
    while (!stop_.load(std::memory_order_relaxed)) {
      const std::size_t piece = next_.fetch_add(1, std::memory_order_relaxed);
      if (piece >= count_) return;
      try {
        work_(piece);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
      {
        const std::lock_guard lock(mutex_);
        ++done_;
      }
      finished_.notify_one();
    }
  }

  // Waits until a piece finishes or the report period passes; the pieces done then.
  std::size_t WaitForMore(std::size_t seen) {
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, kReportPeriod, [&] { return done_ != seen || failure_; });
    return done_;
  }

  bool AllDone() {
    const std::lock_guard lock(mutex_);
    return done_ == count_ || failure_;
  }

  void Stop() { stop_.store(true, std::memory_order_relaxed); }

  std::exception_ptr Failure() {
    const std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  void Fail(std::exception_ptr failure) {
    {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::move(failure);
    }
    Stop();
    finished_.notify_one();
  }

  const std::size_t count_;
  const std::function<void(std::size_t)>& work_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::size_t done_ = 0;
  std::exception_ptr failure_;
};

bool Heard(const std::function<bool(std::size_t)>& report, std::size_t done) { return !report || report(done); }

void RunHere(std::size_t count, const std::function<void(std::size_t)>& work,
             const std::function<bool(std::size_t)>& report) {
  for (std::size_t piece = 0; piece < count; ++piece) {
    work(piece);
    if (!Heard(report, piece + 1)) throw Cancelled();
  }
}

}  // namespace

unsigned ThreadsFor(unsigned asked, std::size_t pieces) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A WebAssembly build without threads can start none, however many cores the browser tells.
  static_cast<void>(asked);
  static_cast<void>(pieces);
  return 1;
#endif
  const unsigned wanted = asked != 0 ? asked : std::max(1U, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, pieces)));
}

void RunPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t piece)>& work,
               const std::function<bool(std::size_t done)>& report) {
  if (!Heard(report, 0)) throw Cancelled();
  const unsigned used = ThreadsFor(threads, count);
  if (used <= 1) {
    RunHere(count, work, report);
    return;
  }
  Pieces pieces(count, work);
  bool cancelled = false;
  std::vector<std::thread> workers;
  workers.reserve(used);
  for (unsigned t = 0; t < used; ++t) workers.emplace_back([&pieces] { pieces.Work(); });
  std::size_t seen = 0;
  while (!pieces.AllDone()) {
    seen = pieces.WaitForMore(seen);
    if (!Heard(report, seen)) {
      cancelled = true;
      pieces.Stop();
      break;
    }
  }
  for (std::thread& worker : workers) worker.join();
  if (const std::exception_ptr failure = pieces.Failure()) std::rethrow_exception(failure);
  if (cancelled || !Heard(report, count)) throw Cancelled();
}

}  // namespace tandelo::solutions
