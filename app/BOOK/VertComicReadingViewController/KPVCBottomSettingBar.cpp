/*
 * Builds the reader's bottom bar, slides it between the screen's lower edge and the space just
 * above it, and passes its taps on. showWithFrame creates the subviews first, because the badge
 * text and the collect state are set on them afterwards. The view tree owns the subviews and the
 * bar keeps weak references, so code that uses them locks them first. A tap goes from a button
 * through a closure with a weak bar to a handler, and from there to the delegate. Layout depends
 * on the badge text, so a new count asks for a new layout.
 */
#include "app/BOOK/VertComicReadingViewController/KPVCBottomSettingBar.h"

#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kVCBarIconWidth = 23;
constexpr double kVCBarIconHeight = 22;
// The three icons' widths together.
constexpr double kVCBarIconsWidth = 69;
// The free width is split into 2.77 parts. Two of them are the gaps between the three icons, and
// the remaining 0.77 separates the share icon from the previous-chapter button.
constexpr double kVCBarGapDivisor = 2.77;

double vcBarScreenHeight() { return ui::Screen::mainScreen().bounds().height(); }

}  // namespace

std::shared_ptr<KPVCBottomSettingBar> KPVCBottomSettingBar::showWithFrame(
    const foundation::Rect& frame, const std::shared_ptr<ui::View>& parent, bool collection, long commentCount,
    std::weak_ptr<KPVCBottomSettingBarDelegate> delegate) {
  // The constructor is protected, so std::make_shared could not call it from outside the class; a
  // plain new inside this member can.
  std::shared_ptr<KPVCBottomSettingBar> bar(new KPVCBottomSettingBar(frame));
  // This recogniser has no action of its own; it is there so that taps between the buttons stay on
  // the bar.
  bar->addGestureRecognizer(ui::TapGestureRecognizer::create());
  // Parks the bar just below the visible area before it joins the parent, so it is not seen at its
  // final place ahead of the animation.
  UIViewFrame::setTop(*bar, vcBarScreenHeight());
  bar->setDelegate(std::move(delegate));
  // createUI asks for sharedView, so it runs here, once a shared pointer owns the bar, and not in
  // the constructor.
  bar->createUI();
  bar->refreshCommentCount(commentCount);
  bar->collectionBtn()->setSelected(collection);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  if (parent) parent->addSubview(bar);
  std::weak_ptr<KPVCBottomSettingBar> weak = bar;
  ui::View::animate(kAnimationDuration, [weak] {
    if (auto self = weak.lock()) UIViewFrame::setBottom(*self, vcBarScreenHeight());
  });
  return bar;
}

std::string KPVCBottomSettingBar::commentCountText(long count) {
  // Negative counts are treated like 0. A count of 99 is printed as "99", and 100 is the first to
  // become "99+".
  if (count <= 0) return "";
  if (count >= 100) return "99+";
  return foundation::StringFormat::format("%ld", {count});
}

KPVCBottomSettingBar::KPVCBottomSettingBar(const foundation::Rect& frame) : ui::View(frame) {}

void KPVCBottomSettingBar::createUI() {
  std::weak_ptr<KPVCBottomSettingBar> weak = std::static_pointer_cast<KPVCBottomSettingBar>(sharedView());
  using Handler = void (KPVCBottomSettingBar::*)(ui::Button&);
  // Shared recipe for the three icons. The handler is a pointer to a member function, called only
  // if the bar still exists when the tap comes. The touch area reaches 20 points past the small
  // icon on each side.
  auto makeIcon = [this, weak](const char* image, const char* identifier, Handler handler) {
    auto button = ui::Button::create({0, 0, kVCBarIconWidth, kVCBarIconHeight}, ui::ButtonType::custom);
    button->setImage(graphics::Image::named(image));
    button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
    button->setAccessibilityIdentifier(identifier);
    UIButtonEnlargeEdge::setEnlargeEdge(*button, 20);
    button->addTarget(ui::ControlEvents::touchUpInside, [weak, handler](ui::Control& sender) {
      if (auto self = weak.lock()) ((*self).*handler)(static_cast<ui::Button&>(sender));
    });
    addSubview(button);
    return button;
  };
  auto makeSwitch = [this, weak](const char* title, const char* identifier, Handler handler) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setTitle(title);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
    button->titleLabel()->setFont(graphics::Font::systemFont(14));
    button->setAccessibilityIdentifier(identifier);
    // The touch area grows only upwards and downwards. The two chapter buttons sit about 22 points
    // apart, so 20 more on each side would make their areas overlap.
    UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*button, 20, 0, 20, 0);
    button->addTarget(ui::ControlEvents::touchUpInside, [weak, handler](ui::Control& sender) {
      if (auto self = weak.lock()) ((*self).*handler)(static_cast<ui::Button&>(sender));
    });
    addSubview(button);
    return button;
  };

  auto collect = makeIcon("icon_KP_VC_colletion", "vertReaderCollectButton", &KPVCBottomSettingBar::colletionBtnHandler);
  // The collect button alone gets a second image, so changing its selected flag is enough to
  // change its look.
  collect->setImage(graphics::Image::named("icon_KP_VC_colletion_selected"), ui::ControlState::selected);
  _collectionBtn = collect;
  _commentBtn = makeIcon("icon_KP_VC_comment", "vertReaderCommentButton", &KPVCBottomSettingBar::commentBtnHandler);

  auto badge = ui::Label::create();
  badge->setTextColor(graphics::Color::whiteColor());
  badge->setTextAlignment(graphics::TextAlignment::center);
  badge->setFont(graphics::Font::systemFont(10));
  badge->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff5050"));
  badge->setAccessibilityIdentifier("vertReaderCommentCount");
  // Added after the comment button, so the badge is drawn on top of the icon it overlaps.
  addSubview(badge);
  _commentCountLabel = badge;

  _shareBtn = makeIcon("icon_KP_VC_share", "vertReaderShareButton", &KPVCBottomSettingBar::shareBtnHandler);
  _preBtn = makeSwitch("< 上一话", "vertReaderPreButton", &KPVCBottomSettingBar::preBtnHandler);
  _nextBtn = makeSwitch("下一话 >", "vertReaderNextButton", &KPVCBottomSettingBar::nextBtnHandler);

  auto divider = ui::View::create();
  divider->setBackgroundColor(graphics::Color::black());
  addSubview(divider);
  _divider = divider;

  auto line = ui::View::create();
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  addSubview(line);
  _line = line;
}

void KPVCBottomSettingBar::refreshCommentCount(long count) {
  auto badge = commentCountLabel();
  if (!badge) return;
  badge->setText(commentCountText(count));
  badge->setHidden(count <= 0);
  // The badge is sized to its text in layoutSubviews, so a change from "9" to "99+" needs a new
  // pass.
  setNeedsLayout();
}

void KPVCBottomSettingBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  const double centreY = bounds().height() / 2;
  const double margin = KPVCTopBar::sideMargin();
  // One physical pixel in points: a scale of 3 gives 0.33.
  const double hairline = 1.0 / ui::Screen::mainScreen().scale();
  auto next = nextBtn();
  auto pre = preBtn();
  auto divider = _divider.lock();
  auto collect = collectionBtn();
  auto comment = commentBtn();
  auto share = shareBtn();
  // The positions depend on each other, so if one of these views is missing the whole pass is
  // skipped, badge and line included.
  if (!next || !pre || !divider || !collect || !comment || !share) return;

  // Works from the right edge inwards. Each view is sized before it is aligned, and the divider
  // and the previous button both start from the left edge of the view placed before them.
  next->sizeToFit();
  UIViewFrame::setRight(*next, width - margin);
  UIViewFrame::setCenterY(*next, centreY);
  divider->setFrame({0, 0, hairline, 20});
  UIViewFrame::setRight(*divider, UIViewFrame::left(*next) - 11);
  UIViewFrame::setCenterY(*divider, centreY);
  pre->sizeToFit();
  UIViewFrame::setRight(*pre, UIViewFrame::left(*divider) - 11);
  UIViewFrame::setCenterY(*pre, centreY);

  UIViewFrame::setLeft(*collect, margin);
  UIViewFrame::setCenterY(*collect, centreY);
  // With a margin of 12 and the previous button starting at 221, the gap is (221 - 69 - 12) /
  // 2.77, about 50.5. Comment then starts at 85.5 and share at 159, which leaves about 39 before
  // the previous button.
  const double gap = (UIViewFrame::left(*pre) - kVCBarIconsWidth - margin) / kVCBarGapDivisor;
  UIViewFrame::setLeft(*comment, UIViewFrame::right(*collect) + gap);
  UIViewFrame::setCenterY(*comment, centreY);
  UIViewFrame::setLeft(*share, UIViewFrame::right(*comment) + gap);
  UIViewFrame::setCenterY(*share, centreY);

  if (auto badge = commentCountLabel()) {
    badge->sizeToFit();
    // Six extra points leave 3 on each side of the centred text, and half the height as radius
    // makes the ends round.
    UIViewFrame::setWidth(*badge, UIViewFrame::width(*badge) + 6);
    badge->layer()->setCornerRadius(UIViewFrame::height(*badge) / 2);
    badge->setClipsToBounds(true);
    // The badge starts at the icon's centre and reaches 5 points below its top, covering part of
    // the upper right corner.
    UIViewFrame::setLeft(*badge, UIViewFrame::centerX(*comment));
    UIViewFrame::setBottom(*badge, UIViewFrame::top(*comment) + 5);
  }
  if (auto line = _line.lock()) line->setFrame({0, 0, width, hairline});
}

void KPVCBottomSettingBar::animationHide(bool /*animated*/) {
  std::weak_ptr<KPVCBottomSettingBar> weak = std::static_pointer_cast<KPVCBottomSettingBar>(sharedView());
  ui::View::animate(
      kAnimationDuration,
      [weak] {
        if (auto self = weak.lock()) UIViewFrame::setTop(*self, vcBarScreenHeight());
      },
      [weak](bool) {
        // Removal waits for the end of the slide, so the bar stays visible on its way down. The
        // finished flag is ignored, so an interrupted slide removes it too.
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}

void KPVCBottomSettingBar::shareBtnHandler(ui::Button& button) {
  // The delegate may hide or release the bar during the call; this reference keeps the bar alive
  // until the handler returns. The other handlers do the same.
  auto keep = sharedView();
  if (auto owner = delegate()) owner->shareBtnClicked(button);
}

void KPVCBottomSettingBar::commentBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->commentBtnClicked(button);
}

// The bar does not change the selected state itself. Collecting can fail or finish later, so that
// is left to the delegate.
void KPVCBottomSettingBar::colletionBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->collectionBtnClicked(button);
}

// Passed on without checking whether there is an earlier chapter; the bar knows nothing about the
// chapter list. The same holds for nextBtnHandler.
void KPVCBottomSettingBar::preBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->preBtnClicked(button);
}

void KPVCBottomSettingBar::nextBtnHandler(ui::Button& button) {
  auto keep = sharedView();
  if (auto owner = delegate()) owner->nextBtnClicked(button);
}
