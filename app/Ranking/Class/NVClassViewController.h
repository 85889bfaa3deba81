// The novel class screen: the books of one tag over the tabs 人气, 更新 and
// 完结; viewControllerTitle is the tag's name.
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Shared/ThreeTabPagerController.h"

class NVClassViewController : public ThreeTabPagerController {
 public:
  static std::shared_ptr<NVClassViewController> create();

  const std::string& viewControllerTitle() const { return _viewControllerTitle; }
  void setViewControllerTitle(std::string viewControllerTitle) {
    _viewControllerTitle = std::move(viewControllerTitle);
  }
  const std::string& tagID() const { return _tagID; }
  void setTagID(std::string tagID) { _tagID = std::move(tagID); }

 protected:
  NVClassViewController() = default;

  std::string screenTitle() const override { return _viewControllerTitle; }
  std::array<std::string, 3> tabTitles() const override { return {"人气", "更新", "完结"}; }
  std::vector<std::shared_ptr<ui::ViewController>> makePages() override;

 private:
  std::string _viewControllerTitle;
  std::string _tagID;
};
