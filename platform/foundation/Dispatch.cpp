/*
 * Runs blocks on queues, after delays and on timers, and lets threads wait for them. Main-queue
 * work goes to the main run loop; other asynchronous work ends at whatever globalExecutor()
 * returns, directly for a global queue, or through an item list that takeRunnable() admits from
 * for a private one. Semaphore and Group waits and inline runs on private queues share
 * waitHelping(), which runs blocks of the executor before it sleeps. State that pool threads,
 * queued blocks or timer callbacks need is held by shared_ptr, so it outlives the object that made
 * it.
 */
#include "platform/foundation/Dispatch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace foundation::dispatch {

namespace {

using Steady = std::chrono::steady_clock;

// A negative timeout means no deadline. Zero gives a deadline that has already come, so the wait
// tests its condition and returns; 0.25 gives 250 ms on the steady clock, which changes of the
// wall clock do not move.
std::optional<Steady::time_point> deadlineAfter(TimeInterval timeout) {
  if (timeout < 0) return std::nullopt;
  return Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(timeout));
}

// Waits for ready() under lock. Runs blocks of a manual executor meanwhile, so
// a test waiting on the main thread for background work does not hang.
template <class Ready>
bool waitHelping(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, Ready ready,
                 std::optional<Steady::time_point> deadline) {
  // Held for the whole wait, so replacing the global executor meanwhile does not destroy the one
  // being helped.
  std::shared_ptr<Executor> executor = globalExecutor();
  while (!ready()) {
    // Let go while a block runs: the block may need this very mutex, for example to signal the
    // semaphore being waited on.
    lock.unlock();
    bool ran = executor->runOneOnCaller();
    lock.lock();
    // ready() is tested again before another block is taken, since this one may have been what the
    // caller waits for.
    if (ran) continue;
    if (!deadline) {
      condition.wait(lock, ready);
      return true;
    }
    // Reached only when the executor had nothing to run. The result is ready()'s last value, so a
    // condition met right at the deadline still counts as success.
    return condition.wait_until(lock, *deadline, ready);
  }
  return true;
}

struct ExecutorHolder {
  std::mutex mutex;
  std::shared_ptr<Executor> testing;
  // Made by the first globalExecutor() call that finds no testing executor, then kept.
  std::shared_ptr<ThreadPool> pool;
};

// Never destroyed: its threads may still be running while the process exits.
ExecutorHolder& executorHolder() {
  static auto* holder = new ExecutorHolder;
  return *holder;
}

std::size_t defaultPoolSize() {
  // hardware_concurrency() may return 0 when the number is unknown; the clamp turns that into 2,
  // and 16 cores into 4.
  unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores, 2, 4);
}

std::size_t priorityIndex(Priority priority) {
  // A value past Background shares the last queue, so the index fits the arrays of four.
  return std::min<std::size_t>(static_cast<std::size_t>(priority), 3);
}

}  // namespace

// Executors.

struct ThreadPool::State {
  std::mutex mutex;
  std::condition_variable wake;
  // Indexed by priorityIndex(): 0 is High, 3 is Background.
  std::deque<Block> pending[4];
  bool stopping = false;
  std::size_t running = 0;
  std::vector<std::thread> threads;

  bool hasPending() const {
    return std::any_of(std::begin(pending), std::end(pending), [](const auto& q) { return !q.empty(); });
  }

  // The loop of a pool thread: take the front of the first deque that is not empty, run it
  // unlocked, hand it over, start again. With one Low and two Default blocks waiting, the two
  // Default ones are taken first.
  void work() {
    while (true) {
      Block block;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || hasPending(); });
        // Tested before the deques, so blocks still waiting at shutdown are not run.
        if (stopping) return;
        for (auto& queue : pending) {
          if (queue.empty()) continue;
          block = std::move(queue.front());
          queue.pop_front();
          // Counted under the same lock as the pop, so blocksInFlight() cannot look while the
          // block is in neither place.
          ++running;
          break;
        }
      }
      if (!block) continue;
      block();
      // What the block holds may be the last hold on a view, a timer or an
      // observer: it goes on the main thread, handed over before the block
      // counts as finished.
      MainThread::release(std::move(block));
      std::lock_guard lock(mutex);
      --running;
    }
  }
};

ThreadPool::ThreadPool(std::size_t threads) : _state(std::make_shared<State>()) {
  // With no thread at all, execute() would queue blocks that nothing takes.
  threads = std::max<std::size_t>(threads, 1);
  for (std::size_t i = 0; i < threads; ++i) {
    // The thread holds the state and not the pool, so the mutex and the deques stay valid for a
    // thread that the destructor has to detach.
    _state->threads.emplace_back([state = _state] { state->work(); });
  }
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(_state->mutex);
    // Set under the mutex, so a thread that has just tested its wait condition but is not asleep
    // yet cannot miss it.
    _state->stopping = true;
  }
  _state->wake.notify_all();
  for (std::thread& thread : _state->threads) {
    // A block may drop the last reference to the pool; its own thread cannot
    // join itself, and it ends on its own once the block returns.
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();
    } else {
      thread.join();
    }
  }
}

void ThreadPool::execute(Block block, Priority priority) {
  {
    std::lock_guard lock(_state->mutex);
    // The block is dropped unrun. For an item of a private queue this destroys its Turn, which
    // frees the queue.
    if (_state->stopping) return;
    _state->pending[priorityIndex(priority)].push_back(std::move(block));
  }
  _state->wake.notify_one();
}

std::size_t ThreadPool::blocksInFlight() const {
  std::lock_guard lock(_state->mutex);
  std::size_t count = _state->running;
  for (const auto& queue : _state->pending) count += queue.size();
  return count;
}

void ManualExecutor::execute(Block block, Priority priority) {
  std::lock_guard lock(_mutex);
  _pending[priorityIndex(priority)].push_back(std::move(block));
}

// Pops under the lock but runs without it, so the block may call execute() on this same executor;
// runAll() then picks up the new block as well.
bool ManualExecutor::runOne() {
  Block block;
  {
    std::lock_guard lock(_mutex);
    for (auto& queue : _pending) {
      if (queue.empty()) continue;
      block = std::move(queue.front());
      queue.pop_front();
      break;
    }
    if (!block) return false;
  }
  block();
  MainThread::release(std::move(block));  // a waiting worker may run it
  return true;
}

std::size_t ManualExecutor::runAll() {
  std::size_t count = 0;
  while (runOne()) ++count;
  return count;
}

std::size_t ManualExecutor::pendingCount() const {
  std::lock_guard lock(_mutex);
  std::size_t count = 0;
  for (const auto& queue : _pending) count += queue.size();
  return count;
}

void setGlobalExecutorForTesting(std::shared_ptr<Executor> executor) {
  ExecutorHolder& holder = executorHolder();
  // Declared before the lock and so destroyed after it: what the old executor's blocks hold may
  // call globalExecutor() on its way out, which would deadlock on holder.mutex.
  std::shared_ptr<Executor> old;
  std::lock_guard lock(holder.mutex);
  old = std::exchange(holder.testing, std::move(executor));
  // old's blocks are dropped with it once the last user lets go.
}

std::shared_ptr<Executor> globalExecutor() {
  ExecutorHolder& holder = executorHolder();
  std::lock_guard lock(holder.mutex);
  // A pool that exists stays alive beside the testing executor, so going back to nullptr finds the
  // same threads.
  if (holder.testing) return holder.testing;
  if (!holder.pool) holder.pool = std::make_shared<ThreadPool>(defaultPoolSize());
  return holder.pool;
}

// Delayed blocks.

void DelayedBlock::cancel() {
  // Only sets a flag; the timer still fires, and its callback then finds the flag set. A
  // default-constructed DelayedBlock has no flag: cancel() does nothing and isCancelled() stays
  // false.
  if (_cancelled) _cancelled->store(true);
}

bool DelayedBlock::isCancelled() const { return _cancelled && _cancelled->load(); }

// Queues.

struct Queue::Impl : std::enable_shared_from_this<Queue::Impl> {
  // Only Serial and Concurrent use the item list and the counters below. A serial queue is the
  // same machine as a concurrent one with every item exclusive.
  enum class Kind { Main, Global, Serial, Concurrent };

  Impl(Kind k, std::string l, Priority p) : kind(k), label(std::move(l)), priority(p) {}

  Kind kind;
  std::string label;
  Priority priority;

  // Serial and concurrent queues.
  struct Ticket {
    // Set under the queue's mutex by takeRunnable(), once the sync caller has its place on the
    // queue.
    bool ready = false;
  };
  struct Item {
    Block block;
    // An exclusive item starts only when nothing else runs, and holds back the items behind it
    // until it has finished.
    bool exclusive = false;
    std::shared_ptr<Ticket> ticket;  // a sync caller waiting to run inline
  };
  std::mutex mutex;
  std::condition_variable ticketReady;
  std::deque<Item> items;
  // Items admitted as not exclusive and not finished yet. It is 0 whenever exclusiveRunning is
  // true, since neither kind is admitted while the other runs.
  std::size_t running = 0;
  bool exclusiveRunning = false;

  // With the lock held: the items that may start now.
  std::vector<Item> takeRunnable() {
    // Takes from the front only, so the order holds. With a, b, a barrier and c waiting on an idle
    // concurrent queue, a and b are admitted and running becomes 2; the barrier stops the loop and
    // keeps c back. Once both have finished the barrier goes alone, and c after it.
    std::vector<Item> runnable;
    while (!items.empty() && !exclusiveRunning) {
      Item& front = items.front();
      if (front.exclusive) {
        if (running > 0) break;
        exclusiveRunning = true;
      } else {
        ++running;
      }
      // The place is already counted when the caller wakes, so nothing that conflicts with it can
      // start in between.
      if (front.ticket) front.ticket->ready = true;
      runnable.push_back(std::move(front));
      items.pop_front();
    }
    return runnable;
  }

  // Without the lock.
  void start(std::vector<Item> runnable) {
    // The items are already counted as running, so each must lead to one finished() call: Turn
    // makes it for items given to the executor, runInline() for tickets.
    bool wokeTicket = false;
    std::shared_ptr<Executor> executor;
    for (Item& item : runnable) {
      if (item.ticket) {
        wokeTicket = true;
        continue;
      }
      if (!executor) executor = globalExecutor();
      // Shared because std::function needs a callable that can be copied, while a Turn must exist
      // once. The last copy also goes when the executor destroys the callable unrun, and that is
      // how a drop is noticed.
      auto turn = std::make_shared<Turn>(shared_from_this(), item.exclusive);
      executor->execute(
          [turn, block = std::move(item.block)] {
            if (block) block();
            turn->finish();
          },
          priority);
    }
    // All sync callers of the queue sleep on the one condition, so all are woken and each tests
    // its own ticket.
    if (wokeTicket) ticketReady.notify_all();
  }

  // A dropped item takes the unrun work queued behind it along.
  enum class Ending { ran, dropped };

  // One item's hold on the queue. An executor that drops the item unrun (a
  // test replacing the executor) frees the queue and drops what waits behind
  // it, so later work on the queue is not stuck behind it.
  class Turn {
   public:
    Turn(std::shared_ptr<Impl> queue, bool exclusive) : _queue(std::move(queue)), _exclusive(exclusive) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
      // _queue is still set only when finish() was not called.
      if (_queue) _queue->finished(_exclusive, Ending::dropped);
    }
    // Empties _queue first, so the destructor does not give the same place back a second time.
    void finish() { std::exchange(_queue, nullptr)->finished(_exclusive, Ending::ran); }

   private:
    std::shared_ptr<Impl> _queue;
    bool _exclusive;
  };

  void finished(bool exclusive, Ending ending) {
    std::vector<Item> runnable;
    {
      std::lock_guard lock(mutex);
      if (exclusive) {
        exclusiveRunning = false;
      } else if (running > 0) {
        --running;
      }
      // Items with a ticket stay: a sync caller is blocked on each, and would not wake if its item
      // vanished.
      if (ending == Ending::dropped) std::erase_if(items, [](const Item& item) { return !item.ticket; });
      runnable = takeRunnable();
    }
    start(std::move(runnable));
  }

  void enqueue(Block block, bool barrier) {
    std::vector<Item> runnable;
    {
      std::lock_guard lock(mutex);
      items.push_back(Item{std::move(block), barrier || kind == Kind::Serial, nullptr});
      runnable = takeRunnable();
    }
    start(std::move(runnable));
  }

  void runInline(const Block& block, bool barrier) {
    // Queues a placeholder without a block, so the caller waits its turn in the same order as the
    // asynchronous items, and then runs the block on its own thread.
    auto ticket = std::make_shared<Ticket>();
    bool exclusive = barrier || kind == Kind::Serial;
    std::vector<Item> runnable;
    {
      std::lock_guard lock(mutex);
      items.push_back(Item{nullptr, exclusive, ticket});
      runnable = takeRunnable();
    }
    start(std::move(runnable));
    {
      std::unique_lock lock(mutex);
      // On an idle queue the ticket became ready in takeRunnable() above, and this returns at
      // once.
      waitHelping(lock, ticketReady, [&] { return ticket->ready; }, std::nullopt);
    }
    if (block) block();
    // Does for the ticket what Turn::finish() does for an executor item; without it the place
    // would stay taken and an exclusive item behind it could not start.
    finished(exclusive, Ending::ran);
  }

  void async(Block block, bool barrier) {
    switch (kind) {
      case Kind::Main:
        RunLoop::postToMain(std::move(block));
        break;
      case Kind::Global:
        globalExecutor()->execute(std::move(block), priority);
        break;
      case Kind::Serial:
      case Kind::Concurrent:
        enqueue(std::move(block), barrier);
        break;
    }
  }

  void sync(const Block& block, bool barrier) {
    switch (kind) {
      case Kind::Main:
        // Posting and then waiting here would block the very loop that has to run the block.
        if (RunLoop::isMainThread()) {
          if (block) block();
        } else {
          Semaphore done;
          // Capturing by reference works because done.wait() keeps this frame alive until the
          // block has run and signalled.
          RunLoop::postToMain([&] {
            if (block) block();
            done.signal();
          });
          done.wait();
        }
        break;
      case Kind::Global:
        if (block) block();
        break;
      case Kind::Serial:
      case Kind::Concurrent:
        runInline(block, barrier);
        break;
    }
  }
};

Queue::Queue() : Queue(main()) {}

Queue::Queue(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}

void Queue::async(Block block) const { _impl->async(std::move(block), false); }

void Queue::sync(const Block& block) const { _impl->sync(block, false); }

void Queue::barrierAsync(Block block) const { _impl->async(std::move(block), true); }

void Queue::barrierSync(const Block& block) const { _impl->sync(block, true); }

DelayedBlock Queue::after(TimeInterval delay, Block block) const {
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  Timer::Callback fire;
  if (isMain()) {
    // The timer fires on the main thread already, so the block runs straight from the callback
    // rather than on one more turn of the loop.
    fire = [cancelled, block = std::move(block)] {
      if (!cancelled->load() && block) block();
    };
  } else {
    fire = [cancelled, queue = *this, block = std::move(block)] {
      if (cancelled->load()) return;
      queue.async([cancelled, block] {
        // Tested a second time because cancel() may come after the timer fired but before the
        // queue reaches the block.
        if (!cancelled->load() && block) block();
      });
    };
  }
  auto schedule = [delay](Timer::Callback callback) {
    Timer::once(delay, std::move(callback), RunLoopMode::Common).detach();
  };
  if (RunLoop::isMainThread()) {
    schedule(std::move(fire));
  } else {
    // Timers belong to the loop's thread; the delay counts from there.
    RunLoop::postToMain([schedule, fire = std::move(fire)]() mutable { schedule(std::move(fire)); });
  }
  return DelayedBlock(std::move(cancelled));
}

const std::string& Queue::label() const { return _impl->label; }

bool Queue::isMain() const { return _impl->kind == Impl::Kind::Main; }

Queue main() {
  // Never destroyed, so the queue stays usable while the process exits. Each call wraps the same
  // Impl, which makes the results compare equal.
  static const auto* impl = new std::shared_ptr<Queue::Impl>(
      std::make_shared<Queue::Impl>(Queue::Impl::Kind::Main, "main", Priority::High));
  return Queue(*impl);
}

Queue global(Priority priority) {
  static const auto* impls = [] {
    auto* all = new std::vector<std::shared_ptr<Queue::Impl>>;
    const char* labels[] = {"global.high", "global.default", "global.low", "global.background"};
    // The index is also the priority, so labels must follow the order of the Priority enumerators.
    for (std::size_t i = 0; i < 4; ++i) {
      all->push_back(std::make_shared<Queue::Impl>(Queue::Impl::Kind::Global, labels[i], static_cast<Priority>(i)));
    }
    return all;
  }();
  return Queue((*impls)[priorityIndex(priority)]);
}

Queue makeSerialQueue(std::string label, Priority priority) {
  return Queue(std::make_shared<Queue::Impl>(Queue::Impl::Kind::Serial, std::move(label), priority));
}

Queue makeConcurrentQueue(std::string label, Priority priority) {
  return Queue(std::make_shared<Queue::Impl>(Queue::Impl::Kind::Concurrent, std::move(label), priority));
}

DelayedBlock after(TimeInterval delay, Block block) { return main().after(delay, std::move(block)); }

void once(OnceFlag& flag, const Block& block) {
  // An empty block uses up the flag as well. If block throws, the flag stays unset and the next
  // caller tries again.
  std::call_once(flag, [&] {
    if (block) block();
  });
}

// Semaphores.

struct Semaphore::State {
  std::mutex mutex;
  std::condition_variable signalled;
  long value = 0;
};

// A start value of 2 lets two waits through before the first signal().
Semaphore::Semaphore(long value) : _state(std::make_unique<State>()) { _state->value = value; }

Semaphore::~Semaphore() = default;

void Semaphore::signal() {
  // Notified under the lock: a waiter that returns may destroy the semaphore
  // at once.
  std::lock_guard lock(_state->mutex);
  ++_state->value;
  _state->signalled.notify_one();
}

// Any negative number means no time limit to deadlineAfter().
void Semaphore::wait() { wait(-1); }

bool Semaphore::wait(TimeInterval timeout) {
  std::unique_lock lock(_state->mutex);
  bool got = waitHelping(lock, _state->signalled, [this] { return _state->value > 0; }, deadlineAfter(timeout));
  // Still under the lock with which waitHelping() saw the value above 0, so two waiters cannot
  // take the same signal.
  if (got) --_state->value;
  return got;
}

// Groups.

struct Group::State {
  std::mutex mutex;
  std::condition_variable empty;
  long count = 0;
  // Blocks of notify() calls made while count was above 0. They are swapped out together when it
  // reaches 0, so each is queued once.
  std::vector<std::pair<Queue, Block>> notifications;

  void leave() {
    std::vector<std::pair<Queue, Block>> due;
    {
      std::lock_guard lock(mutex);
      // Keeps an extra leave() from making count negative, where wait() and the swap below would
      // no longer see 0.
      if (count > 0) --count;
      if (count == 0) due.swap(notifications);
    }
    empty.notify_all();
    for (auto& [queue, block] : due) queue.async(std::move(block));
  }
};

Group::Group() : _state(std::make_shared<State>()) {}

void Group::enter() {
  std::lock_guard lock(_state->mutex);
  ++_state->count;
}

void Group::leave() { _state->leave(); }

void Group::async(const Queue& queue, Block block) {
  // Entered before the block is queued, so a notify() or wait() right after this call already
  // takes it into account.
  enter();
  // The callable holds the state itself, so the Group may be destroyed before the work is done.
  queue.async([state = _state, block = std::move(block)] {
    if (block) block();
    state->leave();
  });
}

void Group::notify(const Queue& queue, Block block) {
  {
    std::lock_guard lock(_state->mutex);
    if (_state->count > 0) {
      _state->notifications.emplace_back(queue, std::move(block));
      return;
    }
  }
  queue.async(std::move(block));
}

bool Group::wait(TimeInterval timeout) {
  std::unique_lock lock(_state->mutex);
  return waitHelping(lock, _state->empty, [this] { return _state->count == 0; }, deadlineAfter(timeout));
}

// Timer sources.

struct TimerSource::Impl {
  // Idle lasts until start(); suspend() and resume() switch between Running and Suspended;
  // Cancelled is final.
  enum class Phase { Idle, Running, Suspended, Cancelled };

  // The part the timer's callback holds. A fire already handed to the queue may come up after the
  // TimerSource is gone, and then finds cancelled set.
  struct Shared {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    Block handler;

    Block currentHandler() {
      std::lock_guard lock(mutex);
      return handler;
    }
  };

  Impl(std::string n, Queue q) : name(std::move(n)), queue(std::move(q)) {}

  std::string name;
  Queue queue;
  TimeInterval delay = 0;
  TimeInterval interval = 0;
  TimeInterval leeway = 0;
  Phase phase = Phase::Idle;
  // A time on the main loop's clock, with a meaning only in the phase Suspended.
  TimeInterval suspendedFireDate = 0;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  Timer timer;

  void arm() {
    // A copy of the handler runs, so the handler may replace itself or cancel.
    Timer::Callback fire = [shared = shared, queue = queue] {
      if (shared->cancelled.load()) return;
      if (queue.isMain()) {
        if (Block handler = shared->currentHandler()) handler();
        return;
      }
      queue.async([shared] {
        if (shared->cancelled.load()) return;
        if (Block handler = shared->currentHandler()) handler();
      });
    };
    if (interval > 0) {
      timer = Timer::repeating(interval, std::move(fire), RunLoopMode::Common);
      // The first fire is set apart from the interval: a delay of 5 with an interval of 60 makes
      // it due at now + 5, not now + 60.
      timer.setFireDate(RunLoop::main().now() + std::max(0.0, delay));
    } else {
      timer = Timer::once(delay, std::move(fire), RunLoopMode::Common);
    }
    timer.setTolerance(leeway);
  }

  void cancel() {
    if (phase == Phase::Cancelled) return;
    phase = Phase::Cancelled;
    // Stops a callback that already waits on the queue, which invalidating the timer alone would
    // not reach.
    shared->cancelled.store(true);
    timer.invalidate();
    std::lock_guard lock(shared->mutex);
    // Also lets go of what the handler captured, which breaks a cycle when the handler holds the
    // owner of this source.
    shared->handler = nullptr;
  }
};

TimerSource::TimerSource(std::string name, Queue queue)
    : _impl(std::make_unique<Impl>(std::move(name), std::move(queue))) {}

TimerSource::~TimerSource() {
  if (_impl) _impl->cancel();
}

// Leaves other without an _impl: it then reports itself cancelled, has an empty name and ignores
// the calls that would control it.
TimerSource::TimerSource(TimerSource&& other) noexcept = default;

TimerSource& TimerSource::operator=(TimerSource&& other) noexcept {
  if (this != &other) {
    // Without this, a fire of the replaced source that already waits on its queue would still run
    // the handler.
    if (_impl) _impl->cancel();
    _impl = std::move(other._impl);
  }
  return *this;
}

void TimerSource::setTimer(TimeInterval delay, TimeInterval interval, TimeInterval leeway) {
  if (!_impl) return;
  _impl->delay = delay > 0 ? delay : 0;
  _impl->interval = interval > 0 ? interval : 0;
  _impl->leeway = leeway > 0 ? leeway : 0;
  if (_impl->phase == Impl::Phase::Running) {
    _impl->arm();
  } else if (_impl->phase == Impl::Phase::Suspended) {
    // Arming works out the new fire date, then the timer is parked again. The delay thus counts
    // from this call: with a delay of 10, a resume() after 4 seconds leaves 6 to go, and one after
    // 12 fires at once.
    _impl->arm();
    _impl->suspendedFireDate = _impl->timer.fireDate();
    _impl->timer.park();
  }
}

void TimerSource::setEventHandler(Block handler) {
  if (!_impl || _impl->phase == Impl::Phase::Cancelled) return;
  std::lock_guard lock(_impl->shared->mutex);
  _impl->shared->handler = std::move(handler);
}

void TimerSource::start() {
  if (!_impl) return;
  if (_impl->phase == Impl::Phase::Idle) {
    _impl->phase = Impl::Phase::Running;
    _impl->arm();
  } else if (_impl->phase == Impl::Phase::Suspended) {
    resume();
  }
}

void TimerSource::suspend() {
  if (!_impl || _impl->phase != Impl::Phase::Running) return;
  _impl->phase = Impl::Phase::Suspended;
  // Saved so that resume() can tell a missed fire from one still ahead.
  _impl->suspendedFireDate = _impl->timer.fireDate();
  _impl->timer.park();
}

void TimerSource::resume() {
  if (!_impl || _impl->phase != Impl::Phase::Suspended) return;
  _impl->phase = Impl::Phase::Running;
  // Due at 100 and resumed at 130, it fires once now, however many intervals went by. Due at 150,
  // it gets 150 back as its fire date.
  if (_impl->suspendedFireDate <= RunLoop::main().now()) {
    _impl->timer.fireNow();
  } else {
    _impl->timer.setFireDate(_impl->suspendedFireDate);
  }
}

void TimerSource::cancel() {
  if (_impl) _impl->cancel();
}

const std::string& TimerSource::name() const {
  static const std::string kNone;
  return _impl ? _impl->name : kNone;
}

TimeInterval TimerSource::leeway() const { return _impl ? _impl->leeway : 0; }

bool TimerSource::isRunning() const { return _impl && _impl->phase == Impl::Phase::Running; }

bool TimerSource::isCancelled() const { return !_impl || _impl->phase == Impl::Phase::Cancelled; }

}  // namespace foundation::dispatch
