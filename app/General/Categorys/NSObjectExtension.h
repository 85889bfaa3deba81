// Two extra values any object can carry: userInfo and baseURL.
//
//   NSObjectExtension::setUserInfo(button, {{"commentid", id}});
//   std::string id = foundation::stringValue(NSObjectExtension::userInfo(button), "commentid");
//
// A class with its own userInfo() (every view) keeps the value there, so
// both ways of reading it agree. Other objects keep theirs in a table keyed
// by the object, held until the object is gone. A value never set is null.
// Thread-safe.
#pragma once

#include <memory>
#include <utility>

#include "platform/foundation/Value.h"

class NSObjectExtension {
 public:
  template <class T>
  static foundation::Value userInfo(const std::shared_ptr<T>& object) {
    if (!object) return {};
    if constexpr (requires(T& value) { value.userInfo() = foundation::Value(); }) {
      return object->userInfo();
    } else {
      return associatedValue(object, Slot::userInfo);
    }
  }

  template <class T>
  static void setUserInfo(const std::shared_ptr<T>& object, foundation::Value userInfo) {
    if (!object) return;
    if constexpr (requires(T& value) { value.userInfo() = foundation::Value(); }) {
      object->userInfo() = std::move(userInfo);
    } else {
      setAssociatedValue(object, Slot::userInfo, std::move(userInfo));
    }
  }

  template <class T>
  static foundation::Value baseURL(const std::shared_ptr<T>& object) {
    if (!object) return {};
    return associatedValue(object, Slot::baseURL);
  }

  template <class T>
  static void setBaseURL(const std::shared_ptr<T>& object, foundation::Value baseURL) {
    if (!object) return;
    setAssociatedValue(object, Slot::baseURL, std::move(baseURL));
  }

  // Entries kept in the table for objects still alive (drops the others).
  static std::size_t liveEntryCountForTesting();

 private:
  enum class Slot { userInfo, baseURL };
  static foundation::Value associatedValue(const std::shared_ptr<const void>& object, Slot slot);
  static void setAssociatedValue(const std::shared_ptr<const void>& object, Slot slot, foundation::Value value);
};
