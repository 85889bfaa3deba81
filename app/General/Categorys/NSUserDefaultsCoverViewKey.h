// Which guide overlays the user has dismissed: the user-defaults dictionary
// "key_CoverManager" from overlay key to 1. It only grows.
#pragma once

#include <string>

class NSUserDefaultsCoverViewKey {
 public:
  static constexpr const char* kCoverManagerKey = "key_CoverManager";

  static bool whetherTheKeyHaveSeted(const std::string& key);
  // Marks the key as shown; a key already marked stores nothing.
  static void setValueForKey(const std::string& key);
};
