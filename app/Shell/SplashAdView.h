// The view laid over the window at launch (tag 1150): the stored start-up
// advert for its display time, then a fade of kFadeSeconds; or, without an
// advert, the launch mascot for kMascotSeconds. The skip button ends the
// advert at once; a tap on the picture ends it and opens its route. The view
// removes itself when it ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/Routes/AppRoute.h"
#include "app/Shell/SplashAdvertStore.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

class SplashAdView : public ui::View {
 public:
  static constexpr long kTag = 1150;
  static constexpr double kFadeSeconds = 1;
  static constexpr double kMascotSeconds = 2;

  // advert: the stored advert, or nullopt for the mascot.
  static std::shared_ptr<SplashAdView> create(const ui::Rect& frame,
                                              std::optional<SplashAdvertStore::Advert> advert);

  bool showsAdvert() const { return _advert.has_value(); }
  // Called with the advert's route when the user taps the picture.
  std::function<void(const AppRoute& route)> onOpenRoute;
  // Called once the view has left the window.
  std::function<void()> onFinish;

  // Starts the timers (when put on the window).
  void start();
  // Ends now, without the fade.
  void finish();

  void layoutSubviews() override;

 protected:
  SplashAdView(const ui::Rect& frame, std::optional<SplashAdvertStore::Advert> advert);

 private:
  // picture: the advert's decoded picture (unused for the mascot).
  void setup(std::shared_ptr<const graphics::Image> picture);
  void fadeOut();
  void openAdvert();

  std::optional<SplashAdvertStore::Advert> _advert;
  std::shared_ptr<ui::ImageView> _pictureView;
  std::shared_ptr<ui::Button> _skipButton;
  std::shared_ptr<ui::Label> _mascotLabel;
  foundation::Timer _timer;
  bool _finished = false;
};
