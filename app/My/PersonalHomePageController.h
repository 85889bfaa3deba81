// A user's personal home page; personalID is the user.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class PersonalHomePageController : public FatherViewController {
 public:
  static std::shared_ptr<PersonalHomePageController> create();

  const std::string& personalID() const { return _personalID; }
  void setPersonalID(std::string personalID) { _personalID = std::move(personalID); }

  void viewDidLoad() override;

 protected:
  PersonalHomePageController() = default;

 private:
  std::string _personalID;
};
