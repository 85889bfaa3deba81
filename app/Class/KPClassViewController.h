// The class page listing the books of one tag; viewControllerTitle is the
// tag's name, isNotFromClassfication YES when a book's tag opened it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class KPClassViewController : public FatherViewController {
 public:
  static std::shared_ptr<KPClassViewController> create();

  const std::string& viewControllerTitle() const { return _viewControllerTitle; }
  void setViewControllerTitle(std::string viewControllerTitle) {
    _viewControllerTitle = std::move(viewControllerTitle);
  }
  const std::string& tagID() const { return _tagID; }
  void setTagID(std::string tagID) { _tagID = std::move(tagID); }
  bool isNotFromClassfication() const { return _isNotFromClassfication; }
  void setIsNotFromClassfication(bool isNotFromClassfication) { _isNotFromClassfication = isNotFromClassfication; }

  void viewDidLoad() override;

 protected:
  KPClassViewController() = default;

 private:
  std::string _viewControllerTitle;
  std::string _tagID;
  bool _isNotFromClassfication = false;
};
