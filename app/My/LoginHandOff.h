// A screen the older login screen can hand a finished login back to: after
// a login it asks the screens below it on its navigation stack, nearest
// first, and goes back to the first that takes it (a comment screen waiting
// for a login, the My page).
#pragma once

#include "platform/foundation/Value.h"

class LoginHandOff {
 public:
  virtual ~LoginHandOff() = default;
  // data is the login reply's "data"; true when the screen takes the user
  // back to itself.
  virtual bool takeLoginHandOff(const foundation::Value& data) = 0;
};
