// Notifications by name, as the app broadcasts "loginFinish" and the like.
//
// Observers belong to the main thread. post() is called there and delivers at
// once to every observer that matches, in the order they were added (a post
// from another thread aborts: MainThread.h). postAsync(), from any thread,
// delivers on a later turn of the main run loop, in posting order. An observer matches when its name is
// the notification's name (an empty name matches every notification) and its
// sender is the notification's sender (nullptr matches every sender). The
// Subscription returned by addObserver() ends the observation; an ended
// observer is never called again, even in the middle of a delivery in which
// another observer ended it.
//
// The object is any copyable value: the app passes a reply Value, a
// shared_ptr to the sender, or nothing. When it is a pointer or a shared_ptr,
// its address is the sender that observers can filter on.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

namespace foundation {

class NotificationCenter {
 public:
  struct Notification {
    std::string name;
    std::any object;
    const void* sender = nullptr;  // the object's address when it is a pointer
    Value userInfo;                // a dictionary, or null

    // The object as a T, or nullptr when it holds something else.
    template <class T>
    const T* objectAs() const {
      return std::any_cast<T>(&object);
    }
  };
  using Block = std::function<void(const Notification&)>;

  NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static NotificationCenter& defaultCenter();
  // Replaces the default center with an empty one; observers of the old one
  // are never called again.
  static void resetDefaultForTesting();

  [[nodiscard]] Subscription addObserver(std::string name, Block block);
  [[nodiscard]] Subscription addObserver(std::string name, const void* sender, Block block);
  template <class T>
  [[nodiscard]] Subscription addObserver(std::string name, const std::shared_ptr<T>& sender, Block block) {
    return addObserver(std::move(name), static_cast<const void*>(sender.get()), std::move(block));
  }

  void post(std::string name);
  template <class Object>
  void post(std::string name, Object&& object, Value userInfo = Value()) {
    post(make(std::move(name), std::forward<Object>(object), std::move(userInfo)));
  }
  void post(const Notification& notification);

  void postAsync(std::string name);
  template <class Object>
  void postAsync(std::string name, Object&& object, Value userInfo = Value()) {
    postAsync(make(std::move(name), std::forward<Object>(object), std::move(userInfo)));
  }
  void postAsync(Notification notification);

  // A notification whose sender is the object's address when it has one.
  template <class Object>
  static Notification make(std::string name, Object&& object, Value userInfo = Value());

 private:
  template <class T>
  struct IsSharedPtr : std::false_type {};
  template <class T>
  struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

  using Observers = ObserverList<const Notification&>;
  std::shared_ptr<Observers> _observers;
};

using Notification = NotificationCenter::Notification;

template <class Object>
NotificationCenter::Notification NotificationCenter::make(std::string name, Object&& object, Value userInfo) {
  using Type = std::decay_t<Object>;
  Notification notification;
  notification.name = std::move(name);
  notification.userInfo = std::move(userInfo);
  if constexpr (!std::is_same_v<Type, std::nullptr_t>) {
    if constexpr (std::is_pointer_v<Type>) {
      notification.sender = static_cast<const void*>(object);
    } else if constexpr (IsSharedPtr<Type>::value) {
      notification.sender = static_cast<const void*>(object.get());
    }
    notification.object = std::forward<Object>(object);
  }
  return notification;
}

}  // namespace foundation
