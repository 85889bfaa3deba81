#include "platform/graphics/PicturePreparation.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace graphics {

namespace {

thread_local PicturePreparation* gatheringOnThread = nullptr;

// Threads that filter pictures, started on first use and kept for the process.
class PaintingWorkers {
 public:
  static PaintingWorkers& shared() {
    static PaintingWorkers* workers = new PaintingWorkers;  // its threads live as long as the process
    return *workers;
  }

  std::size_t size() const { return _threads; }

  // Runs every task, some on the workers and the rest on the calling thread.
  void runAll(std::vector<std::function<void()>>& tasks) {
    auto batch = std::make_shared<Batch>();
    batch->tasks = &tasks;
    batch->count = tasks.size();
    const std::size_t helpers = std::min(_threads, tasks.size() - 1);
    {
      std::lock_guard lock(_mutex);
      for (std::size_t i = 0; i < helpers; ++i) _queue.push_back(batch);
    }
    _wake.notify_all();
    batch->work();
    std::unique_lock lock(batch->mutex);
    batch->finished.wait(lock, [&] { return batch->done == batch->count; });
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
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    _threads = std::min<std::size_t>(cores - 1, 7);
    for (std::size_t i = 0; i < _threads; ++i) std::thread([this] { serve(); }).detach();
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

  std::size_t _threads = 0;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<Batch>> _queue;
};

}  // namespace

PicturePreparation::PicturePreparation() : _previous(gatheringOnThread) { gatheringOnThread = this; }

PicturePreparation::~PicturePreparation() {
  if (_gathering) gatheringOnThread = _previous;
}

PicturePreparation* PicturePreparation::gathering() { return gatheringOnThread; }

void PicturePreparation::add(const ScaledImageCache::Key& key, std::function<void()> work) {
  if (_keys.insert(key).second) _work.push_back(std::move(work));
}

void PicturePreparation::run() {
  if (_gathering) {
    gatheringOnThread = _previous;
    _gathering = false;
  }
  if (_work.empty()) return;
  if (_work.size() == 1 || PaintingWorkers::shared().size() == 0) {
    for (auto& work : _work) work();
  } else {
    PaintingWorkers::shared().runAll(_work);
  }
  _work.clear();
  _keys.clear();
}

}  // namespace graphics
