/*
 * Adds a count badge beside the tab button titled "热门" and keeps its text, width and colour
 * current. The tab buttons have to exist first, because the badge is found a place from the frame
 * of the matching one. The view tree owns the badge and the bar refers to it weakly, so with no
 * matching title the setters find no badge and leave it at that.
 */
#include "app/Comments/KPComments/NormalCommentBar.h"

#include <cstdio>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kNormalCommentBarHotTitle = "热门";

}  // namespace

std::shared_ptr<NormalCommentBar> NormalCommentBar::initWithTitles(const std::vector<std::string>& titles) {
  std::shared_ptr<NormalCommentBar> bar(
      new NormalCommentBar({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight}));
  bar->createSubViewsWithTitles(titles);
  bar->createToolBarWithTitles(titles);
  return bar;
}

void NormalCommentBar::createToolBarWithTitles(const std::vector<std::string>& /*titles*/) {
  for (const auto& button : toolBarBtns()) {
    if (button->titleLabel()->text() != kNormalCommentBarHotTitle) continue;
    _hotCommentBtn = button;
    auto badge = ui::Label::create();
    badge->setText("0");
    badge->setFont(graphics::Font::systemFont(10));
    badge->setTextAlignment(graphics::TextAlignment::center);
    addSubview(badge);
    _hotCommentNumLabel = badge;
    const ui::Rect hot = button->frame();
    // The width stays 0 until setHotCommentNum measures the first count.
    badge->setFrame({hot.maxX() + 4, hot.midY() - kBadgeHeight / 2, 0, kBadgeHeight});
    badge->layer()->setCornerRadius(kBadgeHeight * 0.5);
    badge->layer()->setMasksToBounds(true);
    badge->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  }
}

std::string NormalCommentBar::badgeTextForCount(const std::string& count) {
  if (foundation::intValue(foundation::Value(count)) < 10000) return count;
  const double tenThousands = static_cast<double>(foundation::floatValue(foundation::Value(count))) / 10000;
  char text[64];
  // No decimals are printed: 16000 gives 1.6 and shows "2万", 25000 gives exactly 2.5 and shows
  // "2万" too.
  std::snprintf(text, sizeof text, "%.f万", tenThousands);
  return text;
}

void NormalCommentBar::setHotCommentNum(const std::string& count) {
  auto badge = hotCommentNumLabel();
  if (!badge) return;
  badge->setHidden(foundation::intValue(foundation::Value(count)) == 0);
  const std::string shown = badgeTextForCount(count);
  badge->setText(shown);
  // Fitted on one line, whatever width the previous count left.
  ui::Rect frame = badge->frame();
  frame.size.width = badge->sizeThatFits({1e6, 1e6}).width;
  frame.size.height = kBadgeHeight;
  // A single digit gets more padding so the badge does not become too narrow for its rounded ends:
  // a "5" measured 7 wide gives 22, a "12" measured 14 wide gives 24.
  frame.size.width += foundation::intValue(foundation::Value(shown)) <= 9 ? 15 : 10;
  badge->setFrame(frame);
}

void NormalCommentBar::setSelectIndex(long index) {
  KPNaviBar::setSelectIndex(index);
  auto badge = hotCommentNumLabel();
  if (!badge) return;
  const auto color = UIColorUtilitys::changeColorToRGB(index == 1 ? "ffc107" : "999999");
  badge->setTextColor(color);
  badge->layer()->setBorderColor(color);
}
