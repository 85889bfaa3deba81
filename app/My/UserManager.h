// The shared holder of the logged-in user's record.
#pragma once

#include <memory>
#include <string>

class UserDataModel;

class UserManager {
 public:
  static UserManager& sharedManager();
  // The logged-in user's id, "0" when nobody is logged in.
  static std::string userid();

  std::shared_ptr<UserDataModel> userModel() const { return _userModel; }
  void setUserModel(std::shared_ptr<UserDataModel> model) { _userModel = std::move(model); }

 private:
  std::shared_ptr<UserDataModel> _userModel;
};
