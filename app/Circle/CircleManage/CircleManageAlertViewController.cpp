/*
 * Shows a confirmation card over a dimmed full screen and reports the answer through two
 * callbacks. The static entry point picks the texts by type, then prepareShow() puts the view into
 * a window, settles who owns the card, fades it in and lays it out. Confirming runs the completion
 * callback and closes after a short delay; the cancel button and the close image close at once.
 * All these ways end in dismissTipsViewController() and dismissVC(), with isShowing() as the gate
 * against closing twice.
 */
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

graphics::Color cardHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

// Shared look of the card's three labels: centred, on a single line, differing in size and colour.
std::shared_ptr<ui::Label> cardLabel(double fontSize, std::string_view color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(cardHex(color));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setNumberOfLines(1);
  return label;
}

}  // namespace

std::string CircleManageAlertViewController::titleForType(unsigned long type) {
  switch (type) {
    case kRevokeAssistant: return "撤销小圈主";
    case kLiftBan: return "解除禁言";
    case kPassApplication: return "通过申请";
    case kRefuseApplication: return "拒绝申请";
    case kDeleteComment: return "删除评论";
    // Any type without a case gets the delete-post wording, here and in questionForType(), so a
    // new type needs a case in both.
    default: return "删除帖子";
  }
}

std::string CircleManageAlertViewController::questionForType(unsigned long type, const std::string& username) {
  switch (type) {
    case kRevokeAssistant: return "确定要撤销" + username + "的小圈主职务吗？";
    case kLiftBan: return "确定要解除用户" + username + "的禁言吗？";
    case kPassApplication: return "确定要通过" + username + "的小圈主申请吗？";
    case kRefuseApplication: return "确定要拒绝" + username + "的小圈主申请吗？";
    case kDeleteComment: return "确定要删除该评论吗？";
    default: return "确定要删除该帖子吗？";
  }
}

// An empty result is meaningful: layoutSubviews() then hides the tips label and uses the lower
// card height.
std::string CircleManageAlertViewController::tipsForType(unsigned long type) {
  return type == kRevokeAssistant ? "该操作不可撤回" : "";
}

std::string CircleManageAlertViewController::shortenedUserName(const std::string& name) {
  // Only names shorter than kShownNameLength UTF-16 units come back unchanged; from that length on
  // the name is cut and gets the ellipsis.
  if (foundation::text::utf16Length(name) < kShownNameLength) return name;
  return foundation::text::prefix(name, kShownNameLength) + "…";
}

std::shared_ptr<CircleManageAlertViewController> CircleManageAlertViewController::showCircleManageAlertViewOn(
    const std::shared_ptr<ui::ViewController>& screen, unsigned long type, const std::string&,
    const std::string& username, const std::string&, std::function<void()> complete, std::function<void()> cancel) {
  auto card = std::shared_ptr<CircleManageAlertViewController>(new CircleManageAlertViewController());
  // An empty callback is not stored, so the member keeps its initial value.
  if (complete) card->_completionBlock = std::move(complete);
  if (cancel) card->_cancelBlock = std::move(cancel);
  card->_handleVC = screen;
  // The label getters create their labels on first use, so texts can be set before the card is
  // laid out. prepareShow() must come after them, because the layout depends on whether the tips
  // text is empty.
  card->titleLabel()->setText(titleForType(type));
  card->secondaryTitleLabel()->setText(questionForType(type, username));
  card->tipsLabel()->setText(tipsForType(type));
  card->prepareShow();
  return card;
}

// Tries the application delegate's window, then the opener's, then the key window.
std::shared_ptr<ui::Window> CircleManageAlertViewController::hostWindow() const {
  const auto delegate = ui::Application::shared()->delegate();
  if (auto window = delegate ? delegate->window() : nullptr) return window;
  if (auto opener = _handleVC.lock()) {
    // Asking first avoids loading the opener's view just to find a window.
    if (opener->isViewLoaded()) {
      if (auto window = std::dynamic_pointer_cast<ui::Window>(opener->view()->window())) return window;
    }
  }
  return ui::Application::shared()->keyWindow();
}

void CircleManageAlertViewController::prepareShow() {
  _shown = true;
  auto dimming = view();
  dimming->setAccessibilityIdentifier("circleManageAlert");
  dimming->setFrame(ui::Screen::mainScreen().bounds());
  dimming->setBackgroundColor(graphics::Color::black().withAlpha(0.6));
  // The view goes straight into the window, so it covers the whole screen and not just the
  // opener's area.
  if (auto window = hostWindow()) window->addSubview(dimming);
  // The opener keeps its child card; a card without one keeps itself until closed.
  if (auto opener = _handleVC.lock()) {
    // The usual container order: add the child first, then tell it that the move is complete.
    opener->addChildViewController(sharedController());
    didMoveToParentViewController(opener.get());
  } else {
    _showing = std::static_pointer_cast<CircleManageAlertViewController>(sharedController());
  }
  // Starts transparent so that the animation has something to fade from. The block holds the view
  // weakly, so it does not prolong the view's life if the card closes early.
  dimming->setAlpha(0);
  std::weak_ptr<ui::View> weakDimming = dimming;
  ui::View::animate(kShowDuration, [weakDimming] {
    if (auto shown = weakDimming.lock()) shown->setAlpha(1);
  });
  layoutSubviews();
}

// Calls each getter for its side effect of creating the part. layoutSubviews() uses the members
// directly and would meet null pointers without this.
void CircleManageAlertViewController::createTipsView() {
  backgroundView();
  titleImageView();
  cancelImageView();
  titleLabel();
  secondaryTitleLabel();
  tipsLabel();
  confirmButton();
  cancelButton();
}

void CircleManageAlertViewController::layoutSubviews() {
  createTipsView();
  auto dimming = view();
  dimming->addSubview(_backgroundView);
  // The close image is a sibling of the card, not a child, so its frame is in the dimming view's
  // coordinates.
  dimming->addSubview(_cancelImageView);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
           _titleImageView, _titleLabel, _secondaryTitleLabel, _tipsLabel, _confirmButton, _cancelButton}) {
    _backgroundView->addSubview(part);
  }
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const bool hasTips = !_tipsLabel->text().empty();
  const double height = hasTips ? kCardHeightWithTips : kCardHeight;
  _backgroundView->setFrame({(screen.width() - kCardWidth) / 2, (screen.height() - height) / 2, kCardWidth, height});
  const ui::Rect card = _backgroundView->frame();
  // The top is at 6 - 70 = -64: the picture rises 64 above the card and overlaps it by 6.
  _titleImageView->setFrame({(kCardWidth - 149) / 2, 6 - 70, 149, 70});
  // Stands on the card's top edge, its right side 25 in from the card's right side.
  _cancelImageView->setFrame({card.maxX() - 25 - 22, card.y() - 47, 22, 47});
  // The texts stack downwards: title 16 to 32, question 44 to 59, tips 71 to 84 when there are
  // any.
  _titleLabel->setFrame({8, 16, kCardWidth - 16, 16});
  _secondaryTitleLabel->setFrame({8, _titleLabel->frame().maxY() + 12, kCardWidth - 16, 15});
  _tipsLabel->setFrame({8, _secondaryTitleLabel->frame().maxY() + 12, kCardWidth - 16, hasTips ? 13.0 : 0.0});
  _tipsLabel->setHidden(!hasTips);
  // Both buttons are 90 wide and sit 15 from the card's middle, which leaves a gap of 30, and they
  // end 16 above its bottom edge.
  _confirmButton->setFrame({kCardWidth / 2 - 15 - 90, height - 16 - 30, 90, 30});
  _cancelButton->setFrame({kCardWidth / 2 + 15, height - 16 - 30, 90, 30});
}

void CircleManageAlertViewController::confirmButtonDidClick() {
  // One confirmation per card: the opener sends its request once.
  if (_confirmed || !isShowing()) return;
  // Set before the callback runs, so a second tap during the callback or the closing delay is
  // ignored.
  _confirmed = true;
  // The callback may release the card's last owner; this keeps it alive to the end of the method.
  auto protector = shared_from_this();
  if (_completionBlock) _completionBlock();
  // The handle is kept so that closing by hand during the delay can cancel the timer. The timer
  // itself holds the card only weakly.
  _closeAfterConfirm = foundation::dispatch::after(
      kCloseDelay, foundation::guard(weak_from_this(), [this] { dismissTipsViewController(); }));
}

void CircleManageAlertViewController::dismissTipsViewController() {
  if (!isShowing()) return;
  auto protector = shared_from_this();
  _closeAfterConfirm.cancel();
  // Runs on every close through this method, including the delayed one after a confirmation, so
  // the callback must not assume that the user declined. The card still counts as showing at this
  // point.
  if (_cancelBlock) _cancelBlock();
  dismissVC();
}

void CircleManageAlertViewController::dismissVC() {
  if (!isShowing()) return;
  // Dropping _showing or leaving the parent can remove the last owner, and the lines after them
  // still use members.
  auto protector = shared_from_this();
  _showing.reset();
  _shown = false;
  auto dimming = view();
  dimming->setAlpha(0.9);
  if (_backgroundView) {
    _backgroundView->setAlpha(0);
    _backgroundView->removeFromSuperview();
  }
  dimming->removeFromSuperview();
  // Skipped when a removal is already under way, which would otherwise be started a second time.
  // The notice with nullptr goes before the removal, as container controllers expect.
  if (!isMovingFromParentViewController() && parentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}

// Like the getters below, creates its part on the first call and returns the same object
// afterwards, so repeated layouts add no duplicates.
std::shared_ptr<ui::View> CircleManageAlertViewController::backgroundView() {
  if (!_backgroundView) {
    _backgroundView = ui::View::create();
    _backgroundView->setAccessibilityIdentifier("circleManageAlertCard");
    _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
    _backgroundView->layer()->setCornerRadius(10);
  }
  return _backgroundView;
}

std::shared_ptr<ui::ImageView> CircleManageAlertViewController::titleImageView() {
  if (!_titleImageView) {
    _titleImageView = ui::ImageView::create();
    _titleImageView->setImage(graphics::Image::named("icon_autoUnlock_attention_tip"));
  }
  return _titleImageView;
}

std::shared_ptr<ui::ImageView> CircleManageAlertViewController::cancelImageView() {
  if (!_cancelImageView) {
    _cancelImageView = ui::ImageView::create();
    _cancelImageView->setAccessibilityIdentifier("circleManageAlertClose");
    _cancelImageView->setImage(graphics::Image::named("icon_unlock_cancel"));
    // Switched on so that the image view can receive the tap.
    _cancelImageView->setUserInteractionEnabled(true);
    _cancelImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { dismissTipsViewController(); })));
  }
  return _cancelImageView;
}

std::shared_ptr<ui::Label> CircleManageAlertViewController::titleLabel() {
  if (!_titleLabel) _titleLabel = cardLabel(14, "333333");
  return _titleLabel;
}

std::shared_ptr<ui::Label> CircleManageAlertViewController::secondaryTitleLabel() {
  if (!_secondaryTitleLabel) _secondaryTitleLabel = cardLabel(13, "333333");
  return _secondaryTitleLabel;
}

std::shared_ptr<ui::Label> CircleManageAlertViewController::tipsLabel() {
  if (!_tipsLabel) _tipsLabel = cardLabel(11, "ff6446");
  return _tipsLabel;
}

std::shared_ptr<ui::Button> CircleManageAlertViewController::confirmButton() {
  if (!_confirmButton) {
    _confirmButton = ui::Button::create();
    _confirmButton->setAccessibilityIdentifier("circleManageAlertConfirm");
    _confirmButton->setBackgroundColor(cardHex("ffc107"));
    _confirmButton->layer()->setCornerRadius(4);
    _confirmButton->setTitle(std::string("确定"));
    _confirmButton->setTitleColor(cardHex("5b4912"));
    _confirmButton->titleLabel()->setFont(graphics::Font::systemFont(12));
    _confirmButton->addTarget(ui::ControlEvents::touchUpInside,
                              foundation::guard(weak_from_this(), [this](ui::Control&) { confirmButtonDidClick(); }));
  }
  return _confirmButton;
}

// Takes the same closing path as the close image, so both run the cancel callback.
std::shared_ptr<ui::Button> CircleManageAlertViewController::cancelButton() {
  if (!_cancelButton) {
    _cancelButton = ui::Button::create();
    _cancelButton->setAccessibilityIdentifier("circleManageAlertCancel");
    _cancelButton->setBackgroundColor(graphics::Color::clear());
    _cancelButton->layer()->setBorderWidth(0.5);
    _cancelButton->layer()->setBorderColor(cardHex("bfbfbf"));
    _cancelButton->layer()->setCornerRadius(4);
    _cancelButton->setTitle(std::string("取消"));
    _cancelButton->setTitleColor(cardHex("666666"));
    _cancelButton->titleLabel()->setFont(graphics::Font::systemFont(12));
    _cancelButton->addTarget(ui::ControlEvents::touchUpInside,
                             foundation::guard(weak_from_this(), [this](ui::Control&) { dismissTipsViewController(); }));
  }
  return _cancelButton;
}
