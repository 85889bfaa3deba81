// The tab bar of the vertical-comic comment screen: a KPNaviBar whose
// "热门" and "作者" titles carry a small pill badge with their counts. The
// badge of the selected tab is yellow, the others grey.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/Views/KPNaviBar.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class TMCommentToolBar : public KPNaviBar {
 public:
  static constexpr double kBadgeHeight = 15;
  static constexpr double kBadgeGap = 4;

  static std::shared_ptr<TMCommentToolBar> initWithTitles(const std::vector<std::string>& titles);

  // A count as text: hidden at 0, "%.f万" from 10000 on.
  void setHotCommentNum(const std::string& count);
  void setAuthorCommentNum(const std::string& count);
  // The base's selection, then the badge colours.
  void setSelectIndex(long index) override;

  std::shared_ptr<ui::Button> hotCommentBtn() const { return _hotCommentBtn.lock(); }
  std::shared_ptr<ui::Label> hotCommentNumLabel() const { return _hotCommentNumLabel.lock(); }
  std::shared_ptr<ui::Button> authorCommentBtn() const { return _authorCommentBtn.lock(); }
  std::shared_ptr<ui::Label> authorCommentNumLabel() const { return _authorCommentNumLabel.lock(); }

  // The text a badge shows for a count ("1万" for 12345).
  static std::string badgeText(const std::string& count);

 protected:
  explicit TMCommentToolBar(const ui::Rect& frame) : KPNaviBar(frame) {}

 private:
  void createToolBarWithTitles();
  std::shared_ptr<ui::Label> makeBadge(const ui::Button& button);
  static void showCount(ui::Label* badge, const std::string& count);

  std::weak_ptr<ui::Button> _hotCommentBtn;
  std::weak_ptr<ui::Label> _hotCommentNumLabel;
  std::weak_ptr<ui::Button> _authorCommentBtn;
  std::weak_ptr<ui::Label> _authorCommentNumLabel;
};
