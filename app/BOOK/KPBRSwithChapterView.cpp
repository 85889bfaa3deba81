/*
 * Builds the bar once, in createUI, and passes its taps on. The two buttons are placed from the
 * divider in the middle, which therefore has to be made and centred first. A tap runs from the
 * button's target block to a handler and from there to the delegate. The bar holds its buttons and
 * its delegate weakly: the view tree keeps the buttons, and a tap without a delegate does nothing.
 */
#include "app/BOOK/KPBRSwithChapterView.h"

#include "app/BOOK/KPBRSwithChapterButton.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kSwitchButtonWidth = 90;
constexpr double kSwitchButtonHeight = 25;
constexpr double kSwitchDividerGap = 48;
constexpr double kSwitchDividerHeight = 30;

}  // namespace

std::shared_ptr<KPBRSwithChapterView> KPBRSwithChapterView::initWithFrame(const foundation::Rect& frame) {
  std::shared_ptr<KPBRSwithChapterView> bar(new KPBRSwithChapterView(frame));
  // createUI asks the bar for a shared pointer to itself, which the constructor could not give, so
  // it runs once the bar is owned.
  bar->createUI();
  return bar;
}

void KPBRSwithChapterView::createUI() {
  const double width = bounds().width();
  const double height = bounds().height();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // One device pixel: a third of a point at scale 3.
  const double hairline = 1.0 / ui::Screen::mainScreen().scale();
  // The target blocks live in buttons the bar owns; a strong pointer there would keep the bar
  // alive for good.
  std::weak_ptr<KPBRSwithChapterView> weak = std::static_pointer_cast<KPBRSwithChapterView>(sharedView());

  auto top = ui::View::create({0, 0, screenWidth, hairline});
  top->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ececec"));
  addSubview(top);

  auto divider = ui::View::create({width / 2, 0, hairline, kSwitchDividerHeight});
  divider->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  UIViewFrame::setCenterY(*divider, height / 2);
  addSubview(divider);

  // The style picks both the picture's side and the title's alignment, so the text sits against
  // the picture on either side.
  auto makeButton = [&](unsigned long style, const char* picture, const char* title, const char* identifier) {
    auto button = KPBRSwithChapterButton::create({0, 0, kSwitchButtonWidth, kSwitchButtonHeight}, style);
    button->setImage(graphics::Image::named(picture));
    button->setTitle(title);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
    button->titleLabel()->setTextAlignment(style == 0 ? graphics::TextAlignment::left : graphics::TextAlignment::right);
    button->setAccessibilityIdentifier(identifier);
    UIButtonEnlargeEdge::setEnlargeEdge(*button, 30);
    UIViewFrame::setCenterY(*button, UIViewFrame::centerY(*divider));
    addSubview(button);
    return button;
  };
  auto previous = makeButton(0, "iconTM_markStar_previous", "上一话", "footerPreviousChapter");
  // On a 375 wide bar the divider starts at 187.5, so this button's right edge lands at 139.5.
  UIViewFrame::setRight(*previous, UIViewFrame::left(*divider) - kSwitchDividerGap);
  previous->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->preBtnHandler(static_cast<ui::Button&>(sender));
  });
  _preBtn = previous;

  auto next = makeButton(1, "iconTM_markStar_next", "下一话", "footerNextChapter");
  UIViewFrame::setLeft(*next, UIViewFrame::right(*divider) + kSwitchDividerGap);
  next->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->nextBtnHandler(static_cast<ui::Button&>(sender));
  });
  _nextBtn = next;

  auto bottom = ui::View::create({0, height - hairline, screenWidth, hairline});
  bottom->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ececec"));
  addSubview(bottom);
}

void KPBRSwithChapterView::preBtnHandler(ui::Button& button) {
  // The delegate may take the bar off the screen while it handles the tap; this pointer keeps the
  // bar alive until the call returns.
  auto keep = sharedView();
  if (auto owner = delegate()) owner->preBtnDidClicked(button);
}

void KPBRSwithChapterView::nextBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->nextBtnDidClicked(button);
}
