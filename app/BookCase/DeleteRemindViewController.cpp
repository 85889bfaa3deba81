/*
 * Shows a modal card with a confirm and a cancel button over a dimmed screen. A show function
 * stores the texts and callbacks, and prepareShow then loads the view, puts it in the window and
 * makes the controller a child of the handling screen, which keeps it alive. Confirming runs the
 * completion callback at once and closes after a delay; cancel and the close icon dismiss
 * directly. Both ways end in dismissTipsViewController, and _closing keeps repeated taps from
 * running them twice.
 */
#include "app/BookCase/DeleteRemindViewController.h"

#include <array>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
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

struct DeleteRemindKind {
  const char* title;
  const char* tip;
};

// Indexed by the type number, so the order matters: type 2 gives the history texts. The size of
// this array is also the limit that titleForType and tipForType check.
constexpr std::array<DeleteRemindKind, 4> kDeleteRemindKinds{{
    {"删除下载章节", "是否删除已选中漫画全部下载章节"},
    {"删除下载章节", "是否删除已选中下载章节"},
    {"删除历史记录", "是否删除已选中历史记录"},
    {"设备空间不足", "是否开始下载"},
}};

constexpr double kDeletePictureWidth = 149;
constexpr double kDeletePictureHeight = 70;
constexpr double kDeleteButtonWidth = 90;
constexpr double kDeleteButtonHeight = 30;
constexpr double kDeleteCloseWidth = 22;
constexpr double kDeleteCloseHeight = 47;

// Prefers the application delegate's window and falls back to the key window when there is no
// delegate or it has no window. The result can still be null, which prepareShow checks.
std::shared_ptr<ui::View> deleteRemindWindow() {
  if (auto app = ui::Application::shared()->delegate()) {
    if (auto window = app->window()) return window;
  }
  return ui::Application::shared()->keyWindow();
}

std::shared_ptr<ui::Label> deleteRemindLabel(const std::string& text, double size, std::string_view hex) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(FatherViewController::changeColorToRGB(hex));
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

}  // namespace

// Types from 4 up get the placeholder text; the parameter is unsigned, so one comparison covers
// the whole range.
std::string DeleteRemindViewController::titleForType(unsigned type) {
  return type < kDeleteRemindKinds.size() ? kDeleteRemindKinds[type].title : kPlaceholderTitle;
}

std::string DeleteRemindViewController::tipForType(unsigned type) {
  return type < kDeleteRemindKinds.size() ? kDeleteRemindKinds[type].tip : kPlaceholderTip;
}

// Only stores its arguments; nothing is on screen until the caller has set the texts and called
// prepareShow. The handling screen is held weakly because it will own the pop-up as its child.
std::shared_ptr<DeleteRemindViewController> DeleteRemindViewController::make(
    const std::shared_ptr<ui::ViewController>& handleVC, std::function<void()> compelte,
    std::function<void()> cancel) {
  std::shared_ptr<DeleteRemindViewController> popUp(new DeleteRemindViewController());
  popUp->_completionBlock = std::move(compelte);
  popUp->_cancelBlock = std::move(cancel);
  popUp->_handleVC = handleVC;
  return popUp;
}

std::shared_ptr<DeleteRemindViewController> DeleteRemindViewController::showDeleteTipsViewOn(
    const std::shared_ptr<ui::ViewController>& handleVC, unsigned type, std::function<void()> compelte,
    std::function<void()> cancel) {
  // Without a handling screen there is no pop-up and neither callback runs, so callers must be
  // ready for a null result.
  if (!handleVC) return nullptr;
  auto popUp = make(handleVC, std::move(compelte), std::move(cancel));
  popUp->_title = titleForType(type);
  popUp->_tip = tipForType(type);
  popUp->_deleteType = type;
  // Comes last, since loading the view reads _title, _tip and _deleteType to build the card.
  popUp->prepareShow();
  return popUp;
}

std::shared_ptr<DeleteRemindViewController> DeleteRemindViewController::showDeleteTipsViewOn(
    const std::shared_ptr<ui::ViewController>& handleVC, const std::string& title, const std::string& tip,
    std::function<void()> compelte, std::function<void()> cancel) {
  if (!handleVC) return nullptr;
  auto popUp = make(handleVC, std::move(compelte), std::move(cancel));
  popUp->_title = title;
  popUp->_tip = tip;
  // _deleteType keeps its initial value on this path, and that value still decides the card's
  // height and the extra line.
  popUp->prepareShow();
  return popUp;
}

void DeleteRemindViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The views must exist first, as layoutTipsView uses most of them without a null check.
  createTipsView();
  layoutTipsView();
}

void DeleteRemindViewController::createTipsView() {
  _backgroundView = ui::View::create();
  _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _backgroundView->layer()->setCornerRadius(10);
  view()->addSubview(_backgroundView);

  _titleImageView = ui::ImageView::create(graphics::Image::named("icon_autoUnlock_attention_tip"));
  _titleImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _titleLabel = deleteRemindLabel(_title, 14, "333333");
  _tipsLabel = deleteRemindLabel(_tip, 13, "333333");
  _backgroundView->addSubview(_titleImageView);
  _backgroundView->addSubview(_titleLabel);
  _backgroundView->addSubview(_tipsLabel);
  // Created for this type only; layoutTipsView tests the pointer before placing it.
  if (_deleteType == shortStorage) {
    _secondTipsLabel = deleteRemindLabel(kStorageLine, 11, "999999");
    _backgroundView->addSubview(_secondTipsLabel);
  }

  // The handlers below capture a bare this, so guard is given a weak pointer to tie them to the
  // controller's life. A strong one would form a cycle, because the controller owns the buttons
  // that hold the handlers.
  std::weak_ptr<DeleteRemindViewController> weak =
      std::static_pointer_cast<DeleteRemindViewController>(sharedController());
  _confirmButton = ui::Button::create(ui::ButtonType::custom);
  _confirmButton->setTitle(std::string(kConfirmTitle));
  _confirmButton->setBackgroundColor(changeColorToRGB("ffc107"));
  _confirmButton->layer()->setCornerRadius(5);
  _confirmButton->setTitleColor(changeColorToRGB("5b4912"));
  _confirmButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _confirmButton->addTarget(ui::ControlEvents::touchUpInside,
                            foundation::guard(weak, [this](ui::Control&) { confirmToCloseAutoUnlock(); }));
  _cancelButton = ui::Button::create(ui::ButtonType::custom);
  _cancelButton->setTitle(std::string(kCancelTitle));
  _cancelButton->layer()->setBorderWidth(0.5);
  _cancelButton->layer()->setBorderColor(changeColorToRGB("c4c4c4"));
  _cancelButton->layer()->setCornerRadius(5);
  _cancelButton->setTitleColor(changeColorToRGB("666666"));
  _cancelButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _cancelButton->addTarget(ui::ControlEvents::touchUpInside,
                           foundation::guard(weak, [this](ui::Control&) { dismissTipsViewController(); }));
  _backgroundView->addSubview(_confirmButton);
  _backgroundView->addSubview(_cancelButton);

  _dismissButton = ui::ImageView::create(graphics::Image::named("icon_dismiss_imageView"));
  // Image views ignore touches by default in UIKit, so the tap recognizer added below depends on
  // this.
  _dismissButton->setUserInteractionEnabled(true);
  _dismissButton->setAccessibilityIdentifier("deleteRemindDismiss");
  _dismissButton->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak, [this](ui::GestureRecognizer&) { dismissTipsViewController(); })));
  view()->addSubview(_dismissButton);
}

// Centres the card and works down from its top: each text line is placed from the bottom edge of
// the one above, so the order of these steps matters.
void DeleteRemindViewController::layoutTipsView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const double cardHeight = _deleteType == shortStorage ? kTallCardHeight : kCardHeight;
  const double cardX = (screen.width() - kCardWidth) / 2;
  const double cardY = (screen.height() - cardHeight) / 2;
  _backgroundView->setFrame({cardX, cardY, kCardWidth, cardHeight});

  // The top edge is at 6 - 70 = -64, so the picture stands above the card and overlaps it by only
  // 6 points.
  _titleImageView->setFrame({(kCardWidth - kDeletePictureWidth) / 2, 6 - kDeletePictureHeight, kDeletePictureWidth,
                             kDeletePictureHeight});
  _titleLabel->sizeToFit();
  const ui::Size title = _titleLabel->frame().size;
  _titleLabel->setFrame({(kCardWidth - title.width) / 2, 16, title.width, title.height});
  _tipsLabel->sizeToFit();
  // sizeToFit supplies the height alone; the width is fixed at the card's less 8 points on each
  // side, where the text is centred.
  _tipsLabel->setFrame({8, _titleLabel->frame().maxY() + 10, kCardWidth - 16, _tipsLabel->frame().height()});
  if (_secondTipsLabel) {
    _secondTipsLabel->sizeToFit();
    _secondTipsLabel->setFrame(
        {8, _tipsLabel->frame().maxY() + 10, kCardWidth - 16, _secondTipsLabel->frame().height()});
  }
  const double buttonY = cardHeight - 16 - kDeleteButtonHeight;
  // The buttons sit 7.5 points to either side of the card's middle, 15 apart, with their bottoms
  // 16 above the card's edge.
  _confirmButton->setFrame({kCardWidth / 2 - 7.5 - kDeleteButtonWidth, buttonY, kDeleteButtonWidth,
                            kDeleteButtonHeight});
  _cancelButton->setFrame({kCardWidth / 2 + 7.5, buttonY, kDeleteButtonWidth, kDeleteButtonHeight});
  // The icon's bottom touches the card's top. Its x is counted from a centred span of 290: on a
  // screen 390 wide, 50 + 232 = 282.
  _dismissButton->setFrame({(screen.width() - 290) / 2 + 232, cardY - kDeleteCloseHeight, kDeleteCloseWidth,
                            kDeleteCloseHeight});
}

void DeleteRemindViewController::prepareShow() {
  // Asking for the view loads it and so runs viewDidLoad, which builds the whole card before it is
  // attached.
  auto root = view();
  root->setFrame(ui::Screen::mainScreen().bounds());
  root->setBackgroundColor(graphics::Color(0, 0, 0, 0.6));
  // Added to the window and not to the handling screen's view, so the dimming covers what the
  // window already shows, bars included.
  if (auto window = deleteRemindWindow()) window->addSubview(root);
  if (auto handle = _handleVC.lock()) {
    // This gives the pop-up its owner. Without it the controller would live only as long as the
    // caller kept the returned pointer.
    handle->addChildViewController(sharedController());
    didMoveToParentViewController(handle.get());
  }
}

void DeleteRemindViewController::confirmToCloseAutoUnlock() {
  if (_closing) return;
  _closing = true;
  // Runs before the delay, so the confirmed work starts while the card is still visible. Taps on
  // any of the controls are ignored until the delay is over.
  if (_completionBlock) _completionBlock();
  std::weak_ptr<DeleteRemindViewController> weak =
      std::static_pointer_cast<DeleteRemindViewController>(sharedController());
  // The handling screen owns the pop-up until it has closed.
  foundation::dispatch::after(kCloseDelay, [weak] {
    if (auto popUp = weak.lock()) {
      // dismissTipsViewController returns at once while the flag is set, so it is cleared just
      // before the call. That call runs the cancel callback too, after a confirm as well.
      popUp->_closing = false;
      popUp->dismissTipsViewController();
    }
  });
}

void DeleteRemindViewController::dismissTipsViewController() {
  if (_closing) return;
  _closing = true;
  // The callback or the removal from the parent may drop the last other reference, so this one
  // keeps the controller alive to the end of the method.
  auto protector = sharedController();
  if (_cancelBlock) _cancelBlock();
  if (_backgroundView) _backgroundView->removeFromSuperview();
  _backgroundView = nullptr;
  // viewIfLoaded avoids building a view merely to remove it.
  if (auto root = viewIfLoaded()) root->removeFromSuperview();
  // Skipped when there is no parent or a removal is already under way. By the UIKit containment
  // rules the null parent is announced before the child is removed.
  if (!isMovingFromParentViewController() && parentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}
