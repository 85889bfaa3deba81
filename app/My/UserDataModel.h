// The logged-in user's record, filled from the login reply.
#pragma once

#include <memory>
#include <string>

class UserDataModel {
 public:
  static std::shared_ptr<UserDataModel> create() { return std::make_shared<UserDataModel>(); }

  const std::string& userid() const { return _userid; }
  void setUserid(std::string userid) { _userid = std::move(userid); }

 private:
  std::string _userid;
};
