/*
 * Draws the level card: the current badge, an experience bar and the next level with its reward
 * lines. The caller creates the view and then passes the data to
 * layoutSubviewsWithCurrentLevelInfo, which rebuilds the contents through setUpUI. That method
 * works from top to bottom, carrying the lower edge of the last item along, and finally sets the
 * height of card and header from it. The shadow is applied in the layout pass.
 */
#include "app/Rewards/KPTaskListViewHeaderView.h"

#include <algorithm>
#include <string>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kKPTLCardInset = 4;
constexpr double kKPTLLeft = 20;
constexpr double kKPTLRightMargin = 13;
constexpr double kKPTLBadgeWidth = 45;
constexpr double kKPTLBadgeHeight = 16;
constexpr double kKPTLBarHeight = 10;

// Sizes the label to its text, so callers can read its width and height before they place it.
std::shared_ptr<ui::Label> taskHeaderLabel(const std::string& text, double size, const char* colour) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  label->sizeToFit();
  return label;
}

// The badge has a fixed size whatever the image measures, so the rows below it do not shift from
// level to level.
std::shared_ptr<ui::ImageView> levelBadge(const foundation::Value& level, double y) {
  auto badge = ui::ImageView::create(graphics::Image::named(foundation::stringValue(level, KPTaskListViewHeaderView::kIconImageNameKey)));
  badge->setFrame({kKPTLLeft, y, kKPTLBadgeWidth, kKPTLBadgeHeight});
  return badge;
}

// Moves a view and keeps its size, so the view must have been sized before.
void placeAt(ui::View& view, double x, double y) {
  view.setFrame({x, y, view.frame().width(), view.frame().height()});
}

}  // namespace

std::shared_ptr<KPTaskListViewHeaderView> KPTaskListViewHeaderView::create(const ui::Rect& frame) {
  std::shared_ptr<KPTaskListViewHeaderView> header(new KPTaskListViewHeaderView(frame));
  header->setBackgroundColor(graphics::Color::clear());
  return header;
}

void KPTaskListViewHeaderView::layoutSubviewsWithCurrentLevelInfo(const foundation::Value& currentLevel,
                                                                   long long curExp, long long nextExp,
                                                                   const foundation::Value& nextLevel) {
  _currentLevel = currentLevel;
  _curExp = curExp;
  _nextExp = nextExp;
  _nextLevel = nextLevel;
  // setUpUI makes new views on each call; without this the old card would stay beneath the new
  // one.
  for (const auto& subview : subviews()) subview->removeFromSuperview();
  setUpUI();
}

void KPTaskListViewHeaderView::setUpUI() {
  const double width = bounds().width();
  // The height is provisional, taken from the frame given to create(); the end of this method
  // replaces it.
  _bgView = ui::View::create({0, kKPTLCardInset, width, bounds().height() - 2 * kKPTLCardInset});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bgView);

  auto current = taskHeaderLabel("当前", 17, "6b6b6b");
  placeAt(*current, kKPTLLeft, 13);
  _bgView->addSubview(current);
  auto currentBadge = levelBadge(_currentLevel, current->frame().maxY() + 5);
  currentBadge->setAccessibilityIdentifier("taskCurrentLevel");
  _bgView->addSubview(currentBadge);
  double bottom = currentBadge->frame().maxY();

  // A span of 0 or less leaves out the whole bar, which also keeps the division below from having
  // a zero divisor.
  if (_nextExp > 0) {
    auto count = taskHeaderLabel(std::to_string(_curExp) + "/" + std::to_string(_nextExp), 12, "eb4103");
    placeAt(*count, width - kKPTLRightMargin - count->frame().width(), currentBadge->frame().maxY() + 7);
    count->setAccessibilityIdentifier("taskExpCount");
    auto exp = ui::Label::create();
    exp->setText("EXP");
    exp->setFont(graphics::Font::systemFont(10));
    exp->setTextColor(graphics::Color::whiteColor());
    exp->setTextAlignment(graphics::TextAlignment::center);
    exp->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff5000"));
    // The tag is placed from the count's left edge and centred on it; 13 / 2.0 keeps the half
    // point that whole-number division would lose.
    exp->setFrame({count->frame().x() - 3 - 20, count->frame().midY() - 13 / 2.0, 20, 13});
    // The track fills what the count and tag leave free. At width 320 with a count 40 wide, the
    // count starts at 267, the tag at 244 and the track gets 244 - 13 - 20 = 211; a very long
    // count gives 0 instead of a negative width.
    const double trackWidth = std::max(0.0, exp->frame().x() - 13 - kKPTLLeft);
    const double barY = exp->frame().midY() - kKPTLBarHeight / 2;
    auto track = ui::ImageView::create(graphics::Image::named("bg_task_level_progress_gray"));
    track->setFrame({kKPTLLeft, barY, trackWidth, kKPTLBarHeight});
    track->setAccessibilityIdentifier("taskExpTrack");
    // The casts matter: 50 / 200 in whole numbers would be 0 instead of 0.25. The cap keeps the
    // fill inside the track when the experience exceeds the span.
    const double ratio = std::min(1.0, static_cast<double>(_curExp) / static_cast<double>(_nextExp));
    auto fill = ui::ImageView::create(graphics::Image::named("bg_task_level_progress_yeollow"));
    fill->setFrame({kKPTLLeft, barY, trackWidth * ratio, kKPTLBarHeight});
    fill->setAccessibilityIdentifier("taskExpFill");
    for (const auto& part : {std::shared_ptr<ui::View>(count), std::shared_ptr<ui::View>(exp),
                             std::shared_ptr<ui::View>(track), std::shared_ptr<ui::View>(fill)}) {
      _bgView->addSubview(part);
    }
    bottom = fill->frame().maxY();
  }

  if (!_nextLevel.is_null()) {
    auto next = taskHeaderLabel("下一级", 17, "6b6b6b");
    placeAt(*next, kKPTLLeft, bottom + 11);
    _bgView->addSubview(next);
    auto nextBadge = levelBadge(_nextLevel, next->frame().maxY() + 5);
    nextBadge->setAccessibilityIdentifier("taskNextLevel");
    _bgView->addSubview(nextBadge);
    bottom = nextBadge->frame().maxY();
    std::shared_ptr<ui::Label> previous;
    for (const foundation::Value& reward : foundation::arrayValue(_nextLevel, "reward")) {
      auto line = taskHeaderLabel(foundation::stringValue(reward, "description"), 12, "b9b9b9");
      if (!previous) {
        double x = kKPTLLeft;
        if (x + line->frame().width() > width / 2) x = width / 2 - line->frame().width();
        placeAt(*line, x, bottom + 11);
      } else {
        placeAt(*line, previous->frame().x(), previous->frame().maxY() + 3);
      }
      _bgView->addSubview(line);
      previous = line;
      bottom = line->frame().maxY();
    }
  }

  // The card starts 4 below the header's top, so its contents sit that much lower.
  const double height = kKPTLCardInset + bottom + 17;
  setFrame({frame().x(), frame().y(), width, height});
  _bgView->setFrame({0, kKPTLCardInset, width, height - 2 * kKPTLCardInset});
}

void KPTaskListViewHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  // There is no card until the level info has been passed in, so an earlier layout pass must skip
  // this.
  if (_bgView) CALayerShadow::createShadow(*_bgView->layer());
}
