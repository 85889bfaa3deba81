/*
 * Lays out the three tab buttons, a hairline and the sliding indicator, and keeps button states,
 * indicator and badge colour in step with the chosen tab. A tap runs through btnHandler to
 * selectBtnWithButtomIndex, which finds the button by its tag, recolours through changeBtnsStatus
 * and starts the slide; only then is the delegate told. Code that calls selectBtnWithButtomIndex
 * itself gets the same change without the delegate call. The tags thus serve both as lookup key
 * and as the index reported outward.
 */
#include "app/BOOK/BookDetail/VerticalComic/TMContentHeaderView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kContentTabTitleAlpha = 0.5;
constexpr double kContentIndicatorWidth = 65;
constexpr double kContentIndicatorHeight = 3;
constexpr double kContentBadgeHeight = 17;

graphics::Color contentHeaderHex(std::string_view text, double alpha = 1) {
  return UIColorUtilitys::changeColorToRGB(text, alpha);
}

}  // namespace

std::shared_ptr<TMContentHeaderView> TMContentHeaderView::create(const ui::Rect& frame) {
  std::shared_ptr<TMContentHeaderView> view(new TMContentHeaderView(frame));
  // Runs after the shared_ptr exists because btnWithText asks sharedView() for a handle to this
  // view, which a constructor could not yet provide.
  view->createUI();
  view->setBackgroundColor(graphics::Color::whiteColor());
  return view;
}

std::shared_ptr<ui::Button> TMContentHeaderView::btnWithText(const std::string& text) {
  auto button = ui::Button::create();
  button->setTitle(text);
  button->titleLabel()->setFont(graphics::Font::systemFont(16));
  button->setTitleColor(contentHeaderHex("333333", kContentTabTitleAlpha), ui::ControlState::normal);
  button->setTitleColor(contentHeaderHex("333333"), ui::ControlState::selected);
  button->sizeToFit();
  // The button is owned by this view, so its handler holds the view weakly; a strong capture would
  // form a cycle and keep both alive.
  std::weak_ptr<TMContentHeaderView> weakSelf = std::static_pointer_cast<TMContentHeaderView>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](ui::Control& sender) {
    if (auto self = weakSelf.lock()) self->btnHandler(static_cast<ui::Button&>(sender));
  });
  return button;
}

void TMContentHeaderView::createUI() {
  const double w = bounds().width();
  const double h = bounds().height();

  _descripBtn = btnWithText("简介");
  _descripBtn->setTag(kDescripTag);
  const double b = _descripBtn->bounds().width();
  // Four equal gaps around three tabs, taking the first title's width for all of them. With w =
  // 390 and b = 30 the gap is 75, so the tabs span 75-105, 180-210 and 285-315.
  const double gap = (w - 3 * b) / 4;
  ui::Rect frame = _descripBtn->frame();
  _descripBtn->setFrame({gap, h / 2 - frame.height() / 2, frame.width(), frame.height()});
  addSubview(_descripBtn);

  _contentBtn = btnWithText("内容");
  _contentBtn->setTag(kContentTag);
  _contentBtn->setCenter({w / 2, h / 2});
  // Set directly, as changeBtnsStatus dereferences all three buttons and the comment button does
  // not exist yet.
  _contentBtn->setSelected(true);
  addSubview(_contentBtn);

  _commentBtn = btnWithText("评论");
  _commentBtn->setTag(kCommentTag);
  frame = _commentBtn->frame();
  _commentBtn->setFrame({w - gap - frame.width(), h / 2 - frame.height() / 2, frame.width(), frame.height()});
  addSubview(_commentBtn);

  const double pixel = 1 / ui::Screen::mainScreen().scale();
  auto separator = ui::View::create({0, h - pixel, w, pixel});
  separator->setBackgroundColor(contentHeaderHex("dfdfdf"));
  addSubview(separator);

  // Half the space between neighbours, so that enlarged edges meet midway without overlapping. In
  // the 390-point example this is (180 - 105) / 2 = 37.5.
  const double leftGap = (_contentBtn->frame().minX() - _descripBtn->frame().maxX()) / 2;
  const double rightGap = (_commentBtn->frame().minX() - _contentBtn->frame().maxX()) / 2;
  UIButtonEnlargeEdge::setEnlargeEdge(*_descripBtn, leftGap);
  UIButtonEnlargeEdge::setEnlargeEdge(*_contentBtn, leftGap);
  UIButtonEnlargeEdge::setEnlargeEdge(*_commentBtn, rightGap);

  _bottomLineView = ui::View::create({0, 0, kContentIndicatorWidth, kContentIndicatorHeight});
  _bottomLineView->setBackgroundColor(contentHeaderHex("ffc107"));
  _bottomLineView->layer()->setCornerRadius(kContentIndicatorHeight / 2);
  _bottomLineView->setClipsToBounds(true);
  // The indicator's lower edge rests on the hairline. At h = 44 and scale 2 the hairline starts at
  // 43.5, the centre is 42 and the bar covers 40.5-43.5.
  _bottomLineView->setCenter({_contentBtn->center().x, separator->frame().minY() - kContentIndicatorHeight / 2});
  _bottomLineView->setAccessibilityIdentifier("tabIndicator");
  addSubview(_bottomLineView);
}

void TMContentHeaderView::btnHandler(ui::Button& button) {
  // Keeps the view alive to the end of the method even if the delegate drops the last other
  // reference to it.
  auto protector = sharedView();
  selectBtnWithButtomIndex(button.tag());
  if (auto delegate = _delegate.lock()) delegate->didSelectButton(button.tag());
}

void TMContentHeaderView::changeBtnsStatus(const std::shared_ptr<ui::Button>& selected) {
  for (const auto& button : {_descripBtn, _contentBtn, _commentBtn}) button->setSelected(button == selected);
  // Creates the badge if no count has come in yet; it then has zero width until
  // refreshCommentCount gives it a frame.
  auto badge = commentCountLabel();
  const graphics::Color color =
      selected == _commentBtn ? contentHeaderHex("ffc107") : contentHeaderHex("333333", kContentTabTitleAlpha);
  badge->layer()->setBorderColor(color);
  badge->setTextColor(color);
}

void TMContentHeaderView::selectBtnWithButtomIndex(long index) {
  // A tag that finds no view, or a view that is not a button, leaves the selection as it was. Any
  // new subview must avoid tags 1 to 3, or this lookup could find it instead of the tab.
  auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(index));
  if (!button) return;
  changeBtnsStatus(button);
  const double centerX = button->center().x;
  std::weak_ptr<ui::View> indicator = _bottomLineView;
  ui::View::animate(kIndicatorDuration, [indicator, centerX] {
    if (auto line = indicator.lock()) line->setCenter({centerX, line->center().y});
  });
}

std::shared_ptr<ui::Label> TMContentHeaderView::commentCountLabel() {
  if (_commentCountLabel) return _commentCountLabel;
  _commentCountLabel = ui::Label::create({0, 0, 0, kContentBadgeHeight});
  _commentCountLabel->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  _commentCountLabel->layer()->setBorderColor(contentHeaderHex("333333", kContentTabTitleAlpha));
  _commentCountLabel->layer()->setCornerRadius(kContentBadgeHeight / 2);
  _commentCountLabel->setClipsToBounds(true);
  _commentCountLabel->setTextColor(contentHeaderHex("333333", kContentTabTitleAlpha));
  _commentCountLabel->setFont(graphics::Font::systemFont(10));
  _commentCountLabel->setTextAlignment(graphics::TextAlignment::center);
  _commentCountLabel->setAccessibilityIdentifier("commentCountBadge");
  addSubview(_commentCountLabel);
  return _commentCountLabel;
}

void TMContentHeaderView::refreshCommentCount(long count) {
  auto badge = commentCountLabel();
  // Division drops the remainder: 9999 stays "9999", 10000 becomes "1万" and 25999 becomes "2万".
  badge->setText(count > 9999 ? std::to_string(count / 10000) + "万" : std::to_string(count));
  // The text is centred, so the extra 10 points leave 5 on each side, clear of the rounded ends.
  // The width must be measured after the text is set.
  const double width = badge->sizeThatFits({0, 0}).width + 10;
  badge->setFrame({_commentBtn->frame().maxX() + 5, _commentBtn->center().y - kContentBadgeHeight / 2, width, kContentBadgeHeight});
}
