// A screen of the login flow (login, registration, password recovery): a
// finished login goes back past all of them.
#pragma once

class LoginFlowScreen {
 public:
  virtual ~LoginFlowScreen() = default;
};
