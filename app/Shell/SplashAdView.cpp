/*
 * Covers the app at start-up with an advert picture and a skip button, or with a plain mascot
 * label when there is no usable advert. create settles which of the two it is and builds the
 * views; the owner then calls start, which sets the timer that ends the display. The timer, the
 * skip button and a tap on the picture all lead to finish, which takes the view away and calls
 * onFinish once.
 */
#include "app/Shell/SplashAdView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kSkipWidth = 60;
constexpr double kSkipHeight = 30;
constexpr double kSkipMargin = 20;

}  // namespace

std::shared_ptr<SplashAdView> SplashAdView::create(const ui::Rect& frame,
                                                   std::optional<SplashAdvertStore::Advert> advert) {
  std::shared_ptr<const graphics::Image> picture;
  if (advert) {
    picture = graphics::Image::fromFile(advert->picture);
    // A picture that is missing or empty drops the advert here, before the view exists, so the
    // rest of the class can take an advert to mean there is a picture to show.
    if (!picture || picture->isEmpty()) advert.reset();
  }
  // Building takes two steps because setup hands out weak_from_this(), which is still empty inside
  // the constructor.
  std::shared_ptr<SplashAdView> view(new SplashAdView(frame, std::move(advert)));
  view->setup(std::move(picture));
  return view;
}

SplashAdView::SplashAdView(const ui::Rect& frame, std::optional<SplashAdvertStore::Advert> advert)
    : ui::View(frame), _advert(std::move(advert)) {}

void SplashAdView::setup(std::shared_ptr<const graphics::Image> picture) {
  setTag(kTag);
  setAccessibilityIdentifier("splashView");
  setBackgroundColor(graphics::Color::whiteColor());
  if (_advert) {
    _pictureView = ui::ImageView::create(std::move(picture));
    _pictureView->setAccessibilityIdentifier("splashPicture");
    _pictureView->setContentMode(ui::ContentMode::scaleAspectFill);
    _pictureView->setClipsToBounds(true);
    _pictureView->setUserInteractionEnabled(true);
    _pictureView->addGestureRecognizer(
        ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](auto&) { openAdvert(); })));
    addSubview(_pictureView);

    _skipButton = ui::Button::create();
    _skipButton->setAccessibilityIdentifier("splashSkip");
    _skipButton->setTitle("跳过");
    _skipButton->setTitleColor(graphics::Color::whiteColor());
    _skipButton->titleLabel()->setFont(graphics::Font::systemFont(14));
    _skipButton->setBackgroundColor(graphics::Color::white(0, 0.5));
    // Half of the height of 30 gives a radius of 15, which makes the ends of the button round.
    _skipButton->layer()->setCornerRadius(kSkipHeight / 2);
    _skipButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { finish(); });
    addSubview(_skipButton);
  } else {
    setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
    _mascotLabel = ui::Label::create();
    _mascotLabel->setAccessibilityIdentifier("splashMascot");
    _mascotLabel->setText("Brimel");
    _mascotLabel->setFont(graphics::Font::boldSystemFont(36));
    _mascotLabel->setTextColor(graphics::Color::whiteColor());
    _mascotLabel->setTextAlignment(graphics::TextAlignment::center);
    addSubview(_mascotLabel);
  }
}

void SplashAdView::layoutSubviews() {
  const ui::Rect area = bounds();
  if (_pictureView) _pictureView->setFrame(area);
  if (_skipButton) {
    // Placed from the right edge: in a view 375 wide, x is 375 - 60 - 20 = 295 and y is 40.
    _skipButton->setFrame({area.width() - kSkipWidth - kSkipMargin, kSkipMargin + 20, kSkipWidth, kSkipHeight});
  }
  if (_mascotLabel) _mascotLabel->setFrame({0, area.height() / 2 - 30, area.width(), 60});
}

// An advert fades out after its own time, while the mascot is taken away at once after its fixed
// time.
void SplashAdView::start() {
  if (_advert) {
    _timer = foundation::Timer::once(_advert->displaySeconds, foundation::guard(weak_from_this(), [this] { fadeOut(); }));
  } else {
    _timer = foundation::Timer::once(kMascotSeconds, foundation::guard(weak_from_this(), [this] { finish(); }));
  }
}

void SplashAdView::fadeOut() {
  // Skip or a tap can still end the display during the fade; the finish at the end of the
  // animation then does nothing.
  if (_finished) return;
  ui::View::animate(kFadeSeconds, foundation::guard(weak_from_this(), [this] { setAlpha(0); }),
                    foundation::guard(weak_from_this(), [this](bool) { finish(); }));
}

void SplashAdView::openAdvert() {
  if (_finished || !_advert) return;
  // The route is copied and the view kept alive first, because finish takes the view from its
  // parent, which may hold the last reference. onFinish therefore runs before onOpenRoute, so the
  // splash is gone when the route opens.
  AppRoute route = _advert->route;
  auto protector = sharedView();
  finish();
  if (route && onOpenRoute) onOpenRoute(route);
}

void SplashAdView::finish() {
  if (_finished) return;
  // Set before the callbacks, so that a call to finish from within them returns at once.
  _finished = true;
  _timer.invalidate();
  // Leaving the parent may release the last owner; the protector keeps onFinish valid until it has
  // run.
  auto protector = sharedView();
  removeFromSuperview();
  if (onFinish) onFinish();
}
