// The comic class screen: the books of one tag over the tabs 人气, 更新 and
// 完结. viewControllerTitle is the tag's name; isNotFromClassfication (a
// paged comic's tag opened it) makes every list ask with label_type "1".
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Shared/ThreeTabPagerController.h"

class KPClassViewController : public ThreeTabPagerController {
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

 protected:
  KPClassViewController() = default;

  std::string screenTitle() const override { return _viewControllerTitle; }
  std::array<std::string, 3> tabTitles() const override { return {"人气", "更新", "完结"}; }
  std::vector<std::shared_ptr<ui::ViewController>> makePages() override;

 private:
  std::string _viewControllerTitle;
  std::string _tagID;
  bool _isNotFromClassfication = false;
};
