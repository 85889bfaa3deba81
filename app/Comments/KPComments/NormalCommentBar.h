// The all / hot tab bar of the comment lists: a KPNaviBar with a small
// rounded badge beside the "热门" title that counts the hot comments and
// turns yellow while the hot tab is chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/Views/KPNaviBar.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class NormalCommentBar : public KPNaviBar {
 public:
  static constexpr double kBadgeHeight = 15;

  static std::shared_ptr<NormalCommentBar> initWithTitles(const std::vector<std::string>& titles);

  // count as the server sent it: hidden at 0, "%.f万" from 10000.
  void setHotCommentNum(const std::string& count);
  void setSelectIndex(long index) override;

  std::shared_ptr<ui::Label> hotCommentNumLabel() const { return _hotCommentNumLabel.lock(); }
  std::shared_ptr<ui::Button> hotCommentBtn() const { return _hotCommentBtn.lock(); }
  std::shared_ptr<ui::Button> ZHCommentBtn() const { return _ZHCommentBtn.lock(); }

  // The text the badge shows for a count: the count itself below 10000,
  // else the count in ten-thousands rounded half to even, with "万".
  static std::string badgeTextForCount(const std::string& count);

 protected:
  using KPNaviBar::KPNaviBar;
  void createToolBarWithTitles(const std::vector<std::string>& titles);

 private:
  std::weak_ptr<ui::Button> _ZHCommentBtn;
  std::weak_ptr<ui::Label> _hotCommentNumLabel;
  std::weak_ptr<ui::Button> _hotCommentBtn;
};
