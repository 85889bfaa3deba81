/*
 * Adds count badges to two tabs of a navigation bar. The base builds the buttons from the titles,
 * then the buttons are matched by title and each match gets a label beside it. Later counts go
 * through one routine that sets the text and refits the label, while a change of selection only
 * recolours. Buttons and labels are held weakly, so every use copes with a tab that the titles did
 * not include.
 */
#include "app/Comments/TMComments/TMCommentToolBar.h"

#include <cstdio>
#include <cstdlib>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

const char* const kToolBarHotTitle = "热门";
const char* const kToolBarAuthorTitle = "作者";

// Text and border share one colour. A null badge, from a bar without that tab, is skipped.
void colourToolBarBadge(ui::Label* badge, const char* hex) {
  if (!badge) return;
  const graphics::Color color = UIColorUtilitys::changeColorToRGB(hex);
  badge->setTextColor(color);
  badge->layer()->setBorderColor(color);
}

}  // namespace

std::shared_ptr<TMCommentToolBar> TMCommentToolBar::initWithTitles(const std::vector<std::string>& titles) {
  std::shared_ptr<TMCommentToolBar> bar(
      new TMCommentToolBar({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight}));
  // The base has to create the buttons first, since the next call searches them by title.
  bar->createSubViewsWithTitles(titles);
  bar->createToolBarWithTitles();
  return bar;
}

void TMCommentToolBar::createToolBarWithTitles() {
  for (const auto& button : toolBarBtns()) {
    const std::string title = button->title().value_or("");
    if (title == kToolBarHotTitle) {
      // The button is stored before its badge is made because makeBadge reads hotCommentBtn for
      // the vertical centre. That puts both badges on one line when the hot tab comes first;
      // otherwise a badge uses its own button's centre.
      _hotCommentBtn = button;
      _hotCommentNumLabel = makeBadge(*button);
    } else if (title == kToolBarAuthorTitle) {
      _authorCommentBtn = button;
      _authorCommentNumLabel = makeBadge(*button);
    }
  }
}

std::shared_ptr<ui::Label> TMCommentToolBar::makeBadge(const ui::Button& button) {
  auto badge = ui::Label::create();
  badge->setText("0");
  badge->setFont(graphics::Font::systemFont(10));
  badge->setTextAlignment(graphics::TextAlignment::center);
  // No width until a count arrives.
  badge->setFrame({button.frame().maxX() + kBadgeGap, 0, 0, kBadgeHeight});
  const auto hot = hotCommentBtn();
  const double centreY = hot ? hot->center().y : button.center().y;
  badge->setCenter({badge->center().x, centreY});
  // Half the height rounds the ends fully: 15 gives a radius of 7.5.
  badge->layer()->setCornerRadius(kBadgeHeight / 2);
  badge->layer()->setMasksToBounds(true);
  badge->setClipsToBounds(true);
  badge->layer()->setBorderWidth(1.0 / ui::Screen::mainScreen().scale());
  colourToolBarBadge(badge.get(), "999999");
  addSubview(badge);
  return badge;
}

std::string TMCommentToolBar::badgeText(const std::string& count) {
  const std::int64_t number = foundation::integerValue(foundation::Value(count));
  // Below 10000 the text is returned exactly as it came.
  if (number < 10000) return count;
  // The count as a single-precision float, in ten thousands, ties to even.
  const double tenThousands = static_cast<double>(foundation::floatValue(foundation::Value(count))) / 10000.0;
  char buffer[64];
  // No decimals are kept, so 25000 becomes 2.5 and shows "2万", while 35000 becomes 3.5 and shows
  // "4万".
  std::snprintf(buffer, sizeof buffer, "%.f", tenThousands);
  return std::string(buffer) + "万";
}

void TMCommentToolBar::showCount(ui::Label* badge, const std::string& count) {
  if (!badge) return;
  badge->setHidden(foundation::integerValue(foundation::Value(count)) == 0);
  const std::string shown = badgeText(count);
  // The text must be set before sizeThatFits measures it.
  badge->setText(shown);
  const ui::Point centre = badge->center();
  // Fitted to the whole text, not to the width the badge had before.
  ui::Rect frame = badge->frame();
  frame.size.width = badge->sizeThatFits({0, 0}).width;
  frame.size.height = kBadgeHeight;
  // Room around the text: a shown "12" gets 10 extra points and a shown "7" gets 15, so that a
  // single digit still makes a pill. The left edge stays put and the badge grows to the right.
  frame.size.width += foundation::integerValue(foundation::Value(shown)) > 9 ? 10 : 15;
  frame.origin.y = centre.y - kBadgeHeight / 2;
  badge->setFrame(frame);
}

void TMCommentToolBar::setHotCommentNum(const std::string& count) { showCount(hotCommentNumLabel().get(), count); }

void TMCommentToolBar::setAuthorCommentNum(const std::string& count) {
  showCount(authorCommentNumLabel().get(), count);
}

void TMCommentToolBar::setSelectIndex(long index) {
  // Tab 1 is the hot tab and tab 2 the author tab for the colours below; any other index leaves
  // both badges grey.
  KPNaviBar::setSelectIndex(index);
  colourToolBarBadge(hotCommentNumLabel().get(), index == 1 ? "ffc107" : "999999");
  colourToolBarBadge(authorCommentNumLabel().get(), index == 2 ? "ffc107" : "999999");
}
