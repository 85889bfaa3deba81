/*
 * Builds the reader's top bar, slides it in from above the screen and reports its two buttons to a
 * delegate. showWithFrame makes the subviews before it sets the title, then adds the bar to the
 * parent and starts the slide. The subviews belong to the view tree and are held weakly here, and
 * the button closures hold the bar weakly, so neither keeps the other alive in a cycle. Layout
 * gives the title what the two buttons leave free.
 */
#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"

#include "app/BOOK/ReaderPanelSlide.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

// Grows in proportion to the screen width: 320 points give 10.24. The bottom bar uses it too, so a
// change here moves the outer buttons of both bars.
double KPVCTopBar::sideMargin() { return ui::Screen::mainScreen().bounds().width() / 375.0 * 12.0; }

std::shared_ptr<KPVCTopBar> KPVCTopBar::showWithFrame(const foundation::Rect& frame,
                                                      const std::shared_ptr<ui::View>& parent,
                                                      const std::string& title,
                                                      std::weak_ptr<KPVCTopBarDelegate> delegate) {
  std::shared_ptr<KPVCTopBar> bar(new KPVCTopBar(frame));
  // Taps on the bar stay on the bar.
  bar->addGestureRecognizer(ui::TapGestureRecognizer::create());
  // A bottom edge at 0 puts the whole bar above the parent's top, ready to slide down to a top of
  // 0.
  UIViewFrame::setBottom(*bar, 0);
  bar->setDelegate(std::move(delegate));
  bar->createUI();
  bar->titleLabel()->setText(title);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  if (parent) parent->addSubview(bar);
  std::weak_ptr<KPVCTopBar> weak = bar;
  ui::View::animate(kAnimationDuration, [weak] {
    if (auto self = weak.lock()) UIViewFrame::setTop(*self, 0);
  });
  return bar;
}

KPVCTopBar::KPVCTopBar(const foundation::Rect& frame) : ui::View(frame) {}

void KPVCTopBar::createUI() {
  // Both button closures use this weak reference; a strong one would form a cycle, since the bar
  // owns the buttons and they own the closures.
  std::weak_ptr<KPVCTopBar> weak = std::static_pointer_cast<KPVCTopBar>(sharedView());

  auto back = ui::Button::create(ui::ButtonType::custom);
  back->setImage(graphics::Image::named("icon_KP_VC_back"));
  back->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  back->setAccessibilityIdentifier("vertReaderBackButton");
  UIButtonEnlargeEdge::setEnlargeEdge(*back, 20);
  back->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->backBtnHandler(static_cast<ui::Button&>(sender));
  });
  addSubview(back);
  _backBtn = back;

  auto chapters = ui::Button::create(ui::ButtonType::custom);
  chapters->setTitle("全集");
  chapters->setTitleColor(graphics::Color::black());
  chapters->titleLabel()->setFont(graphics::Font::systemFont(13));
  chapters->setAccessibilityIdentifier("vertReaderChaptersButton");
  UIButtonEnlargeEdge::setEnlargeEdge(*chapters, 20);
  chapters->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->chapterBtnHandler(static_cast<ui::Button&>(sender));
  });
  addSubview(chapters);
  _chapterBtn = chapters;

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(16));
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setAdjustsFontSizeToFitWidth(true);
  title->setAccessibilityIdentifier("vertReaderBarTitle");
  addSubview(title);
  _titleLabel = title;

  auto line = ui::View::create();
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  addSubview(line);
  _line = line;
}

void KPVCTopBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  const double height = bounds().height();
  const double margin = sideMargin();
  // The content sits 11 points below the middle: at a height of 64 its centre is 43. The 7.5 below
  // is half the back icon's height of 15.
  const double centreY = height / 2 + 11;
  if (auto back = backBtn()) {
    back->setFrame({margin, centreY - 7.5, 17, 15});
  }
  auto chapters = chapterBtn();
  if (chapters) {
    chapters->sizeToFit();
    UIViewFrame::setRight(*chapters, width - margin);
    UIViewFrame::setCenterY(*chapters, centreY);
  }
  // The title is placed last, because its width comes from the frames just given to both buttons.
  if (auto title = titleLabel(); title && chapters && backBtn()) {
    title->sizeToFit();
    // If back ends at 29 and the chapters button starts at 337, the title gets 337 - 29 - 10 = 298
    // points. It is centred on the bar, not on that space, and longer text shrinks to fit.
    UIViewFrame::setWidth(*title, UIViewFrame::left(*chapters) - UIViewFrame::right(*backBtn()) - 10);
    UIViewFrame::setCenterX(*title, width / 2);
    UIViewFrame::setCenterY(*title, centreY);
  }
  if (auto line = _line.lock()) {
    const double hairline = 1.0 / ui::Screen::mainScreen().scale();
    // Placed one pixel inside the lower edge, so the line lies within the bar's bounds.
    line->setFrame({0, height - hairline, width, hairline});
  }
}

void KPVCTopBar::animationHide(bool /*animated*/) {
  ReaderPanelSlide::slideUpAndRemove(sharedView(), kAnimationDuration);
}

void KPVCTopBar::backBtnHandler(ui::Button& button) {
  // Going back may well remove this bar, so the reference holds it until the delegate's call has
  // returned.
  auto keep = sharedView();
  if (auto owner = delegate()) owner->backBtnClicked(button);
}

void KPVCTopBar::chapterBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->chapterBtnClicked(button);
}
