/*
 * Wraps each observer's block in a closure that checks name and sender, and keeps these closures
 * in one shared list. A post runs that list directly on the main thread, while postAsync queues a
 * main loop task that runs it later and refers to it only weakly. The default center sits in a
 * holder whose mutex covers creating and swapping it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <mutex>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"

namespace foundation {

namespace {

struct DefaultHolder {
  std::mutex mutex;
  std::unique_ptr<NotificationCenter> center;
};

// Never destroyed: background threads may still post while the process exits.
DefaultHolder& defaultHolder() {
  static auto* holder = new DefaultHolder;
  return *holder;
}

}  // namespace

NotificationCenter::NotificationCenter() : _observers(std::make_shared<Observers>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
  DefaultHolder& holder = defaultHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.center) holder.center = std::make_unique<NotificationCenter>();
  return *holder.center;
}

void NotificationCenter::resetDefaultForTesting() {
  // The new center is built before the lock is taken, and the old one dies after it is dropped.
  // Destroying observers can run their captures' destructors, and one that called defaultCenter()
  // under the lock would deadlock.
  auto fresh = std::make_unique<NotificationCenter>();
  std::unique_ptr<NotificationCenter> old;
  {
    DefaultHolder& holder = defaultHolder();
    std::lock_guard lock(holder.mutex);
    old = std::exchange(holder.center, std::move(fresh));
  }
}

Subscription NotificationCenter::addObserver(std::string name, Block block) {
  return addObserver(std::move(name), nullptr, std::move(block));
}

Subscription NotificationCenter::addObserver(std::string name, const void* sender, Block block) {
  return _observers->add([name = std::move(name), sender, block = std::move(block)](const Notification& n) {
    if (!name.empty() && name != n.name) return;
    if (sender && sender != n.sender) return;
    if (block) block(n);
  });
}

void NotificationCenter::post(std::string name) {
  Notification notification;
  notification.name = std::move(name);
  post(notification);
}

void NotificationCenter::post(const Notification& notification) {
  // Checked here as well as in the list, so the abort message names post rather than
  // ObserverList::notify.
  MainThread::require("NotificationCenter::post");
  _observers->notify(notification);
}

void NotificationCenter::postAsync(std::string name) {
  Notification notification;
  notification.name = std::move(name);
  postAsync(std::move(notification));
}

void NotificationCenter::postAsync(Notification notification) {
  // Weakly: once the center is gone (a test reset it), nothing is delivered.
  std::weak_ptr<Observers> weak = _observers;
  RunLoop::postToMain([weak, notification = std::move(notification)] {
    if (std::shared_ptr<Observers> observers = weak.lock()) observers->notify(notification);
  });
}

}  // namespace foundation
