/*
 * Puts a looping picture, a message label and a progress bar on a white view and moves the label
 * between a waiting text and a failure message that can be tapped. Creation builds the subviews,
 * then starts a one-shot timer; the timer and showTimeOutImageView() lead to the same failure
 * state, while nearly complete progress cancels the timer. The subviews belong to the view tree
 * and are held here as weak pointers, so each use locks one and checks it for null.
 */
#include "app/General/Views/CMAnimationView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

// build() and configTimeOutTimer() take weak pointers from sharedView(), which needs a shared_ptr
// that already owns the object, so neither can run from the constructor.
std::shared_ptr<CMAnimationView> CMAnimationView::create() {
  std::shared_ptr<CMAnimationView> view(new CMAnimationView());
  view->build();
  view->configTimeOutTimer();
  return view;
}

CMAnimationView::CMAnimationView() : ui::ScrollView(ui::Rect{}) {}

// Defined here because the timer is a unique_ptr to a type the header only forward-declares, and
// destroying it needs the complete type.
CMAnimationView::~CMAnimationView() = default;

void CMAnimationView::build() {
  setScrollEnabled(false);
  setBackgroundColor(graphics::Color::whiteColor());
  setUserInteractionEnabled(true);
  auto self = std::static_pointer_cast<CMAnimationView>(sharedView());
  std::weak_ptr<CMAnimationView> weak = self;

  auto animation = ui::ImageView::create(ui::Rect{});
  std::vector<ui::ImageView::ImagePtr> frames;
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* name : {"anim_loading_dark_01", "anim_loading_dark_02", "anim_loading_dark_03"}) {
      frames.push_back(graphics::Image::named(name));
    }
  }
  animation->setAnimationImages(std::move(frames));
  // The three pictures went in twice, so six frames share one second: each stays about 0.17 s. A
  // repeat count of 0 loops until stopAnimating().
  animation->setAnimationDuration(1.0);
  animation->setAnimationRepeatCount(0);
  animation->setUserInteractionEnabled(false);
  addSubview(animation);
  animation->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{200, 225});
    make.center().equalTo(self);
  });
  _animatingImageView = animation;

  auto back = ui::Button::create(ui::ButtonType::custom);
  back->setImage(graphics::Image::named("icon_returnb"));
  back->setAccessibilityIdentifier("loadingBackButton");
  UIButtonEnlargeEdge::setEnlargeEdge(*back, 50);
  // The handler pairs a bare this with a weak pointer, so the button, which the view owns, doesn't
  // own the view in return.
  back->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                    indicatorBackBtnDidClicked(static_cast<ui::Button&>(sender));
                  }));
  addSubview(back);
  back->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{13, 25});
    make.left().equalTo(self).offset(20);
    make.top().equalTo(self).offset(30);
  });
  _indicatorBackBtn = back;

  auto label = ui::Label::create();
  label->setTextColor(graphics::Color::black());
  label->setFont(graphics::Font::systemFont(13));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setNumberOfLines(0);
  // The tap recognizer is attached from the start but gets no touches until showTimeOutImageView()
  // turns interaction on.
  label->setUserInteractionEnabled(false);
  label->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer&) { timeOutTap(); })));
  addSubview(label);
  label->makeConstraints([&](ui::ConstraintMaker& make) {
    make.width().equalTo(animation);
    make.height().equalTo(40);
    make.top().equalTo(animation, ui::LayoutAttribute::bottom);
    make.centerX().equalTo(animation);
  });
  _indicatorLabel = label;

  auto track = ui::View::create();
  track->setBackgroundColor(graphics::Color::white(0.667));
  track->layer()->setCornerRadius(2.5);
  track->setClipsToBounds(true);
  track->setHidden(true);
  addSubview(track);
  track->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(ui::Size{kTrackWidth, 5});
    make.top().equalTo(label, ui::LayoutAttribute::bottom).offset(5);
    make.centerX().equalTo(animation);
  });
  _indicatorProgressView = track;

  auto fill = ui::View::create();
  fill->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  track->addSubview(fill);
  // The fill is pinned to three edges of the clipping track, so its width alone shows the
  // progress; setFillWidth() later updates the width constraint made here.
  fill->makeConstraints([&](ui::ConstraintMaker& make) {
    make.width().equalTo(1);
    make.left().top().bottom().equalTo(track);
  });
  _currentProgressView = fill;

  resetLabelText();
}

void CMAnimationView::configTimeOutTimer() {
  // The flag is never cleared, so a view gets one watchdog in its life and showing it again
  // doesn't start another.
  if (_watchdogMade) return;
  _watchdogMade = true;
  _timeOutTimer = std::make_unique<foundation::dispatch::TimerSource>("CMAnimationView.timeOut");
  _timeOutTimer->setTimer(kTimeOut, 0, 2e-9);
  std::weak_ptr<CMAnimationView> weak = std::static_pointer_cast<CMAnimationView>(sharedView());
  _timeOutTimer->setEventHandler(foundation::guard(weak, [this] {
    // A hidden view lets the time pass without a message. nullopt means no error description,
    // which selects the fixed failure text.
    if (!isHidden()) showTimeOutImageView(std::nullopt);
    cancelTimeOutTimer();
  }));
  _timeOutTimer->start();
}

void CMAnimationView::cancelTimeOutTimer() {
  if (_timeOutTimer) _timeOutTimer->cancel();
}

void CMAnimationView::setBackButtonBlock(BackButtonBlock block) {
  _backButtonBlock = std::move(block);
  if (auto back = indicatorBackBtn()) back->setHidden(!_backButtonBlock);
}

void CMAnimationView::setTimeOutBlock(TimeOutBlock timeOutBlock, TapBlock tapBlock) {
  _timeOutBlock = std::move(timeOutBlock);
  _tapBlock = std::move(tapBlock);
}

void CMAnimationView::setFillWidth(double width) {
  auto fill = currentProgressView();
  if (!fill) return;
  fill->updateConstraints([&](ui::ConstraintMaker& make) { make.width().equalTo(width); });
  layoutIfNeeded();
}

void CMAnimationView::startAnimating() {
  setFillWidth(1);
  if (auto animation = animatingImageView()) animation->startAnimating();
}

void CMAnimationView::stopAnimating() {
  setFillWidth(1);
  if (auto animation = animatingImageView()) animation->stopAnimating();
}

bool CMAnimationView::isAnimating() const {
  auto animation = animatingImageView();
  return animation && animation->isAnimating();
}

void CMAnimationView::refreshVithProgress(double progress, const CompleteBlock& compeleteBlock) {
  if (auto track = indicatorProgressView(); track && track->isHidden()) track->setHidden(false);
  // Half progress gives 0.5 × 240 = 120 points. The value isn't clamped: 1.2 asks for 288 points,
  // and the track clips what lies beyond its 240.
  setFillWidth(progress * kTrackWidth);
  bool complete = progress >= 0.99;
  if (complete) cancelTimeOutTimer();
  // Runs on each refresh, with false below 0.99, and after the timer has been cancelled.
  if (compeleteBlock) compeleteBlock(complete);
}

void CMAnimationView::setContent(const std::string& text) {
  if (auto label = indicatorLabel()) label->setText(text);
}

void CMAnimationView::resetLabelText() {
  std::string sentence;
  if (auto path = foundation::Bundle::pathForResource("RandomSentences", "plist")) {
    // Without a filled array the sentence stays empty and replaces the old text; the empty() test
    // also keeps the modulo from dividing by zero. A draw of 10 over 4 sentences picks index 2.
    if (auto list = foundation::PropertyList::readFile(*path); list && list->is_array() && !list->empty()) {
      auto draw = static_cast<std::uint32_t>(foundation::Random::nextUInt64());
      sentence = foundation::stringValue((*list)[draw % list->size()]);
    }
  }
  setContent(sentence);
}

void CMAnimationView::showTimeOutImageView(const std::optional<std::string>& errorDescription) {
  // The owner's callback comes before the label is written, so a text it sets through setContent()
  // is replaced by the failure message.
  if (_timeOutBlock) _timeOutBlock(errorDescription);
  cancelTimeOutTimer();
  // The server's words when it gave some, then the way to ask again.
  const bool hasWords = errorDescription && !errorDescription->empty();
  setContent(hasWords ? *errorDescription + kRetryText : std::string(kFailureText));
  if (auto animation = animatingImageView()) animation->setUserInteractionEnabled(true);
  if (auto label = indicatorLabel()) label->setUserInteractionEnabled(true);
}

void CMAnimationView::timeOutTap() {
  // The callback may drop the last outside reference to the view, and the lines after it still use
  // members; this copy keeps the object alive until the return.
  auto protector = sharedView();
  if (_tapBlock) _tapBlock();
  if (auto animation = animatingImageView()) animation->setUserInteractionEnabled(false);
  if (auto label = indicatorLabel()) label->setUserInteractionEnabled(false);
}

void CMAnimationView::indicatorBackBtnDidClicked(ui::Button& button) {
  auto protector = sharedView();
  if (_backButtonBlock) _backButtonBlock(button);
}

// Showing replaces a failure message with a new sentence but doesn't set the pictures moving; that
// takes a call to startAnimating().
void CMAnimationView::setHidden(bool hidden) {
  if (hidden) {
    stopAnimating();
  } else {
    resetLabelText();
  }
  ui::View::setHidden(hidden);
}
