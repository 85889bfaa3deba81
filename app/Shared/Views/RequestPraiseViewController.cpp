/*
 * Decides whether the user should be asked for a store rating, and shows a card with the question
 * over the current screen. showRequestPraiseViewOnVC asks isDue first, records the app version in
 * the user defaults and then presents the overlay. The defaults and the settings store are the
 * state behind that decision. A button on the card runs the caller's matching block and then
 * dismisses the overlay.
 */
#include "app/Shared/Views/RequestPraiseViewController.h"

#include "app/AppServices/AppShellSettings.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;
constexpr double kCardWidth = 280;
constexpr double kCardHeight = 200;

foundation::UserDefaults& defaults() { return foundation::UserDefaults::standardUserDefaults(); }

std::shared_ptr<ui::Button> makeButton(const std::string& title, const std::string& identifier,
                                       const graphics::Color& background, const graphics::Color& text) {
  auto button = ui::Button::create();
  button->setTitle(title);
  button->setTitleColor(text);
  button->setBackgroundColor(background);
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  button->layer()->setCornerRadius(4);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

bool RequestPraiseViewController::isDue() {
  const std::string version = foundation::Device::current().bundleShortVersion();
  // A recorded version equal to the running one means the question was already shown, so an app
  // update makes it possible again.
  if (defaults().stringForKey(kVersionKey) == version) return false;
  const foundation::Value firstOpen = defaults().objectForKey(kFirstTimeOpenAppKey);
  // Without a recorded first launch there is nothing to count the days from, so the overlay is not
  // due.
  if (firstOpen.is_null()) return false;
  int days = APPSetManager::sharedAPPSetManager().appSetRequestPraiseAfterDay();
  if (days == 0) days = kDefaultDays;
  // Due from the exact second on. With the default of 3 days the span is 259200 seconds, so a
  // first launch at 1000 makes it due at 260200.
  return foundation::RunLoop::main().now() - foundation::doubleValue(firstOpen) >= days * kSecondsPerDay;
}

std::shared_ptr<RequestPraiseViewController> RequestPraiseViewController::showRequestPraiseViewOnVC(
    const std::shared_ptr<ui::ViewController>& screen, const std::optional<std::string>& mainTitle,
    const std::optional<std::string>& /*secondaryTitle*/, Block complete, Block cancel) {
  if (!screen || !isDue()) return nullptr;
  std::string title = mainTitle && !mainTitle->empty() ? *mainTitle : "新版本求好评";
  std::shared_ptr<RequestPraiseViewController> overlay(
      new RequestPraiseViewController(std::move(title), std::move(complete), std::move(cancel)));
  overlay->setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
  overlay->setModalTransitionStyle(ui::ModalTransitionStyle::crossDissolve);
  // The version is recorded when the overlay is shown, not when it is answered, so a second call
  // in the same version returns nullptr whatever the user does.
  defaults().setString(kVersionKey, foundation::Device::current().bundleShortVersion());
  defaults().synchronize();
  screen->presentViewController(overlay, true);
  return overlay;
}

void RequestPraiseViewController::showAfterComment(const std::shared_ptr<ui::ViewController>& screen) {
  // The cancel block keeps only a weak pointer, so the overlay does not prolong the life of the
  // screen it lies on.
  std::weak_ptr<ui::ViewController> declinedOn = screen;
  showRequestPraiseViewOnVC(screen, std::nullopt, std::nullopt, nullptr, [declinedOn] {
    if (auto shown = declinedOn.lock()) UIViewControllerKP_helper::showMessage(*shown, "Zibb娘好像生气了，脸更红了");
  });
}

RequestPraiseViewController::RequestPraiseViewController(std::string title, Block complete, Block cancel)
    : _mainTitle(std::move(title)), _complete(std::move(complete)), _cancel(std::move(cancel)) {}

void RequestPraiseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  // Black at half opacity. Together with the overFullScreen style it leaves the screen below
  // visible but dimmed.
  root->setBackgroundColor(graphics::Color::white(0, 0.5));
  const ui::Rect bounds = root->bounds();

  // Centred in the bounds as they are at load time: a width of 375 puts the left edge at 47.5.
  auto card = ui::View::create({(bounds.width() - kCardWidth) / 2, (bounds.height() - kCardHeight) / 2, kCardWidth,
                                kCardHeight});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(8);
  card->setAccessibilityIdentifier("requestPraiseCard");
  root->addSubview(card);

  auto titleLabel = ui::Label::create({20, 24, kCardWidth - 40, 24});
  titleLabel->setText(_mainTitle);
  titleLabel->setFont(graphics::Font::boldSystemFont(17));
  titleLabel->setTextAlignment(graphics::TextAlignment::center);
  titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  card->addSubview(titleLabel);

  auto message = ui::Label::create({20, 56, kCardWidth - 40, 44});
  message->setText("喜欢我们的话，去商店给个好评吧");
  message->setFont(graphics::Font::systemFont(14));
  message->setNumberOfLines(0);
  message->setTextAlignment(graphics::TextAlignment::center);
  message->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  card->addSubview(message);

  // The two main buttons are stacked: this one ends at 144, the next runs from 152 to 184, which
  // leaves 16 points to the card's lower edge.
  auto rateButton = makeButton("去好评", "requestPraiseRate", UIColorUtilitys::changeColorToRGB("ffc107"),
                               graphics::Color::whiteColor());
  rateButton->setFrame({20, 112, kCardWidth - 40, 32});
  // Guarded by a weak pointer, because the controller owns the views and so this handler. A strong
  // one would keep the controller alive.
  rateButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { rate(); });
  card->addSubview(rateButton);

  auto declineButton = makeButton("残忍拒绝", "requestPraiseDecline", graphics::Color::whiteColor(),
                                  UIColorUtilitys::changeColorToRGB("999999"));
  declineButton->setFrame({20, 152, kCardWidth - 40, 32});
  declineButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { decline(); });
  card->addSubview(declineButton);

  auto closeButton = makeButton("×", "requestPraiseClose", graphics::Color::clear(),
                                UIColorUtilitys::changeColorToRGB("999999"));
  closeButton->setFrame({kCardWidth - 36, 4, 32, 32});
  // Closing counts as declining, so the caller's cancel block runs here too.
  closeButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { decline(); });
  card->addSubview(closeButton);
}

void RequestPraiseViewController::rate() {
  // The completion block is the caller's code and may release the last other reference to this
  // controller. The local pointer keeps it alive up to the dismissal.
  auto protector = sharedController();
  if (_complete) _complete();
  ui::Application::shared()->openURL(AppShellSettings::shared().storeReviewURL());
  dismissViewController(true);
}

void RequestPraiseViewController::decline() {
  // Held for the same reason as in rate(): dismissViewController still needs the object after the
  // cancel block has run.
  auto protector = sharedController();
  if (_cancel) _cancel();
  dismissViewController(true);
}
