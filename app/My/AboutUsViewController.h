// An older about page: the app's logo, name and version, and the contacts
// below them; the site and the micro-blog account open their web pages.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"

class AboutUsViewController : public FatherViewController {
 public:
  static std::shared_ptr<AboutUsViewController> create();

  void viewDidLoad() override;

 protected:
  AboutUsViewController() = default;

 private:
  void addContactRow(std::size_t row, const std::string& label, const std::string& value);
};
