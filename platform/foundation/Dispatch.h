// Work queues: the main queue (the main run loop), the global queues (a small
// thread pool, by priority), private serial and concurrent queues, delayed
// blocks, semaphores, groups and timer sources.
//
//   dispatch::global().async([weak] { auto data = load(); dispatch::main().async(guard(weak, ...)); });
//
// - main().async posts to the main run loop: the block runs on a later turn.
// - global(priority).async hands the block to the global executor: the
//   thread pool, or in tests a ManualExecutor that runs blocks only when told,
//   so background work is deterministic (setGlobalExecutorForTesting).
// - sync runs the block on the calling thread once the queue lets it (global
//   queues at once; the main queue at once on the main thread, else through
//   the loop). A sync onto the serial queue that is running the caller waits
//   forever, as it would anywhere.
// - Waiting calls (sync, Semaphore::wait, Group::wait) run blocks of a
//   ManualExecutor on the waiting thread while they wait, so a test can wait
//   for background work without threads.
// - Delays (after, TimerSource) are timers of the main run loop in every mode,
//   so a manual clock drives them.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Clock.h"

namespace foundation::dispatch {

using Block = std::function<void()>;

enum class Priority { High, Default, Low, Background };

// Runs the blocks of the global queues.
class Executor {
 public:
  virtual ~Executor() = default;
  virtual void execute(Block block, Priority priority) = 0;
  // Runs one waiting block on the calling thread, for executors that keep
  // blocks until told to run them; false when there was none to run.
  virtual bool runOneOnCaller() { return false; }
  // Blocks handed over and not yet finished (waiting or running).
  virtual std::size_t blocksInFlight() const = 0;
};

// Higher priorities first, then submission order.
class ThreadPool final : public Executor {
 public:
  explicit ThreadPool(std::size_t threads);
  // Lets running blocks finish, drops waiting ones, joins the threads.
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void execute(Block block, Priority priority) override;
  std::size_t blocksInFlight() const override;

 private:
  struct State;
  std::shared_ptr<State> _state;  // shared with the threads
};

// Keeps blocks until runOne()/runAll(); thread safe.
class ManualExecutor final : public Executor {
 public:
  void execute(Block block, Priority priority) override;
  bool runOneOnCaller() override { return runOne(); }

  // The highest-priority, oldest block; false when there is none.
  bool runOne();
  // Until none is left, including blocks added meanwhile; returns how many ran.
  std::size_t runAll();
  std::size_t pendingCount() const;
  std::size_t blocksInFlight() const override { return pendingCount(); }

 private:
  mutable std::mutex _mutex;
  std::deque<Block> _pending[4];  // by Priority
};

// nullptr goes back to the shared thread pool.
void setGlobalExecutorForTesting(std::shared_ptr<Executor> executor);
std::shared_ptr<Executor> globalExecutor();

// A block waiting for its time; cancel() keeps it from running. Copies share
// the block; dropping them does not cancel it.
class DelayedBlock {
 public:
  DelayedBlock() = default;
  void cancel();
  bool isCancelled() const;

 private:
  friend class Queue;
  explicit DelayedBlock(std::shared_ptr<std::atomic<bool>> cancelled) : _cancelled(std::move(cancelled)) {}
  std::shared_ptr<std::atomic<bool>> _cancelled;
};

class Queue {
 public:
  Queue();  // the main queue

  void async(Block block) const;
  void sync(const Block& block) const;
  // On a concurrent queue: waits for the blocks before it, runs alone, and
  // holds back the blocks after it. Elsewhere the same as async/sync.
  void barrierAsync(Block block) const;
  void barrierSync(const Block& block) const;
  // Runs block on this queue after delay seconds of the main loop's clock.
  DelayedBlock after(TimeInterval delay, Block block) const;

  const std::string& label() const;
  bool isMain() const;
  friend bool operator==(const Queue& left, const Queue& right) { return left._impl == right._impl; }

 private:
  struct Impl;
  explicit Queue(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> _impl;
  friend Queue main();
  friend Queue global(Priority priority);
  friend Queue makeSerialQueue(std::string label, Priority priority);
  friend Queue makeConcurrentQueue(std::string label, Priority priority);
};

Queue main();
Queue global(Priority priority = Priority::Default);
// Blocks run one at a time, in order, on the global executor.
Queue makeSerialQueue(std::string label, Priority priority = Priority::Default);
// Blocks run side by side on the global executor; barriers run alone.
Queue makeConcurrentQueue(std::string label, Priority priority = Priority::Default);

// Runs block on the main queue after delay seconds.
DelayedBlock after(TimeInterval delay, Block block);

// Runs block the first time only, whichever thread gets there first.
using OnceFlag = std::once_flag;
void once(OnceFlag& flag, const Block& block);

class Semaphore {
 public:
  explicit Semaphore(long value = 0);
  ~Semaphore();
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  void signal();
  void wait();
  // False when timeout seconds of real time passed first.
  bool wait(TimeInterval timeout);

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// Tracks a set of blocks; notify() runs a block once all of them are done.
class Group {
 public:
  Group();
  void enter();
  void leave();
  void async(const Queue& queue, Block block);
  // Runs block on queue when the group is empty (now, if it is).
  void notify(const Queue& queue, Block block);
  // Negative: no time-out. False when the time-out passed first.
  bool wait(TimeInterval timeout = -1);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

// A named repeating (or one-shot) timer whose handler runs on a queue.
// It does nothing until start(); destroying it cancels it, and a cancelled
// source's handler never starts again, even one already handed to its queue.
// Control it from the main thread; the handler runs on the queue.
class TimerSource {
 public:
  explicit TimerSource(std::string name, Queue queue = Queue());
  ~TimerSource();
  TimerSource(TimerSource&& other) noexcept;
  TimerSource& operator=(TimerSource&& other) noexcept;
  TimerSource(const TimerSource&) = delete;
  TimerSource& operator=(const TimerSource&) = delete;

  // First fire delay seconds after start() (or after this call when already
  // started), then every interval seconds (0: only once). The leeway is the
  // timer's tolerance.
  void setTimer(TimeInterval delay, TimeInterval interval, TimeInterval leeway = 0);
  void setEventHandler(Block handler);
  void start();
  // While suspended nothing fires; resume() fires once at once when a fire
  // was missed, then keeps the interval.
  void suspend();
  void resume();
  void cancel();

  const std::string& name() const;
  TimeInterval leeway() const;
  bool isRunning() const;  // started, not suspended, not cancelled
  bool isCancelled() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace foundation::dispatch
