#include "platform/graphics/PicturePreparation.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <sched.h>

namespace graphics {

namespace {

thread_local PicturePreparation* gatheringOnThread = nullptr;
thread_local PicturePreparation* currentOnThread = nullptr;

// Threads that filter pictures, started on first use and kept for the process.
class PaintingWorkers {
 public:
  static PaintingWorkers& shared() {
    static PaintingWorkers* workers = new PaintingWorkers;  // its threads live as long as the process
    return *workers;
  }

  // Runs every task on the calling thread, helped by helpers workers.
  void runAll(std::vector<std::function<void()>>& tasks, std::size_t helpers) {
    auto batch = std::make_shared<Batch>();
    batch->tasks = &tasks;
    batch->count = tasks.size();
    {
      std::lock_guard lock(_mutex);
      for (std::size_t i = 0; i < helpers; ++i) _queue.push_back(batch);
    }
    // Only as many workers wake as there are shares: the others stay parked
    // and cannot take the drawing thread's core.
    for (std::size_t i = 0; i < helpers; ++i) _wake.notify_one();
    batch->work();
    {
      std::unique_lock lock(batch->mutex);
      batch->finished.wait(lock, [&] { return batch->done == batch->count; });
    }
    // Shares no worker took in time are taken back, so the next batch's
    // wake calls go to its own shares.
    std::lock_guard lock(_mutex);
    std::erase(_queue, batch);
  }

 private:
  struct Batch {
    std::vector<std::function<void()>>* tasks = nullptr;  // read only while tasks are left
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;

    void work() {
      for (std::size_t index = next++; index < count; index = next++) {
        (*tasks)[index]();
        std::lock_guard lock(mutex);
        if (++done == count) finished.notify_all();
      }
    }
  };

  PaintingWorkers() {
    for (std::size_t i = 0; i < PicturePreparation::workerCount(); ++i) std::thread([this] { serve(); }).detach();
  }

  void serve() {
    while (true) {
      std::shared_ptr<Batch> batch;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [&] { return !_queue.empty(); });
        batch = std::move(_queue.front());
        _queue.pop_front();
      }
      batch->work();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<Batch>> _queue;
};

}  // namespace

PicturePreparation::PicturePreparation(Timing timing)
    : _timing(timing), _previous(gatheringOnThread), _previousCurrent(currentOnThread) {
  gatheringOnThread = this;
  currentOnThread = this;
}

PicturePreparation::~PicturePreparation() {
  if (_gathering) gatheringOnThread = _previous;
  currentOnThread = _previousCurrent;
}

PicturePreparation* PicturePreparation::gathering() { return gatheringOnThread; }

PicturePreparation* PicturePreparation::current() { return currentOnThread; }

void PicturePreparation::noteProvisional(const Rect& deviceArea) {
  _provisional = _provisional ? _provisional->unionWith(deviceArea) : deviceArea;
  ++_provisionalCount;
}

void PicturePreparation::add(const ScaledImageCache::Key& key, std::size_t pixels, std::function<void()> work) {
  if (!_keys.insert(key).second) return;
  _work.push_back(std::move(work));
  _pixels += pixels;
}

std::size_t PicturePreparation::helpersFor(std::size_t pixels, std::size_t pieces, std::size_t workers) {
  if (pieces < 2) return 0;
  return std::min({workers, pieces - 1, pixels / kPixelsPerHelper});
}

std::size_t PicturePreparation::workerCount() {
  static const std::size_t count = [] {
    // The cores this process may run on, which may be fewer than the machine's.
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) cores = std::max(1, CPU_COUNT(&allowed));
    return std::min<std::size_t>(cores - 1, 7);
  }();
  return count;
}

void PicturePreparation::run() {
  if (_gathering) {
    gatheringOnThread = _previous;
    _gathering = false;
  }
  if (_work.empty()) return;
  const std::size_t helpers = helpersFor(_pixels, _work.size(), workerCount());
  if (helpers == 0) {
    for (auto& work : _work) work();
  } else {
    PaintingWorkers::shared().runAll(_work, helpers);
  }
  _work.clear();
  _keys.clear();
  _pixels = 0;
}

}  // namespace graphics
