/*
 * Builds the rows, buttons and labels of the account forms, checks what was typed, shows toasts
 * and the waiting HUD, and closes screens. The checks belong before a request, showWaiting while
 * it runs, and requestFailed or requestAnswered at its end; both of these clear the caller's flag
 * and take the HUD down. Nothing is kept here between calls: the HUD hangs on the screen under one
 * key, and the sending flag stays with the caller.
 */
#include "app/My/AccountScreenSupport.h"

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

// The one slot on a screen where showWaiting stores its HUD and hideWaiting looks for it, so a
// screen has at most one tracked HUD.
constexpr const char* kWaitingHUDKey = "AccountScreenSupport.waitingHUD";
constexpr double kToastSeconds = 1.0;

}  // namespace

graphics::Color AccountScreenSupport::mainColor() { return UIColorUtilitys::changeColorToRGB("ffc107"); }

graphics::Color AccountScreenSupport::textColor() { return UIColorUtilitys::changeColorToRGB("3e3e3e"); }

graphics::Color AccountScreenSupport::noteColor() { return UIColorUtilitys::changeColorToRGB("757575"); }

void AccountScreenSupport::layOutBelowBars(ui::ViewController& screen) {
  // With no edge extended under the bars, y 0 of the screen's view lies below the navigation bar,
  // and the y values given to the add methods count from there.
  screen.setEdgesForExtendedLayout(ui::RectEdge::none);
}

std::shared_ptr<ui::TextField> AccountScreenSupport::addInputRow(const std::shared_ptr<ui::View>& parent, double y,
                                                                 const std::string& placeholder,
                                                                 const std::string& identifier,
                                                                 ui::KeyboardType keyboard, bool secure) {
  // The width is read once, here, so the parent must already have its size. For a parent 375 wide
  // the row spans 375 and the field, placed in the row's own coordinates, starts at 15 and is 375
  // - 2 * 15 = 345 wide.
  const double width = parent->bounds().size.width;
  auto row = ui::View::create({0, y, width, kRowHeight});
  row->setBackgroundColor(graphics::Color::whiteColor());
  parent->addSubview(row);

  auto field = ui::TextField::create({kSideMargin, 0, width - 2 * kSideMargin, kRowHeight});
  field->setPlaceholder(placeholder);
  field->setFont(graphics::Font::systemFont(15));
  field->setTextColor(textColor());
  field->setKeyboardType(keyboard);
  field->setSecureTextEntry(secure);
  field->setClearButtonMode(ui::TextFieldViewMode::whileEditing);
  field->setAccessibilityIdentifier(identifier);
  row->addSubview(field);
  return field;
}

std::shared_ptr<ui::Button> AccountScreenSupport::addMainButton(const std::shared_ptr<ui::View>& parent, double y,
                                                                const std::string& title,
                                                                const std::string& identifier) {
  const double width = parent->bounds().size.width;
  auto button = ui::Button::create({kSideMargin, y, width - 2 * kSideMargin, kButtonHeight});
  button->setBackgroundColor(mainColor());
  button->layer()->setCornerRadius(4);
  button->setTitle(title);
  button->setTitleColor(graphics::Color::whiteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(16));
  button->setAccessibilityIdentifier(identifier);
  parent->addSubview(button);
  return button;
}

std::shared_ptr<ui::Button> AccountScreenSupport::addTextButton(const std::shared_ptr<ui::View>& parent,
                                                                const ui::Rect& frame, const std::string& title,
                                                                const std::string& identifier) {
  auto button = ui::Button::create(frame);
  button->setTitle(title);
  button->setTitleColor(noteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->setAccessibilityIdentifier(identifier);
  parent->addSubview(button);
  return button;
}

std::shared_ptr<ui::Label> AccountScreenSupport::addNoteLabel(const std::shared_ptr<ui::View>& parent, double y,
                                                              const std::string& text) {
  const double width = parent->bounds().size.width;
  auto label = ui::Label::create({kSideMargin, y, width - 2 * kSideMargin, 20});
  label->setText(text);
  label->setFont(graphics::Font::systemFont(13));
  label->setTextColor(noteColor());
  parent->addSubview(label);
  return label;
}

void AccountScreenSupport::showMessage(ui::ViewController& screen, const std::string& text) {
  UIViewControllerKP_helper::showMessage(screen, text);
}

void AccountScreenSupport::showWindowMessage(const std::string& text) { HudHelpers::show(text, kToastSeconds); }

// On the screen's own view, so it goes with the screen when the user leaves
// before the answer came.
void AccountScreenSupport::showWaiting(ui::ViewController& screen) {
  // An earlier HUD goes first: storing a new one under the same key would drop the only handle to
  // the old one and leave it on the view.
  hideWaiting(screen);
  screen.setAssociatedObject(kWaitingHUDKey, HudHelpers::showMessag("", screen.view()));
}

void AccountScreenSupport::hideWaiting(ui::ViewController& screen) {
  // The cast is unchecked, so nothing but a ProgressHUD may be stored under this key. With nothing
  // stored the call does nothing, which makes a second hideWaiting harmless.
  auto hud = std::static_pointer_cast<ui::ProgressHUD>(screen.associatedObject(kWaitingHUDKey));
  if (!hud) return;
  hud->removeFromSuperview();
  screen.setAssociatedObject(kWaitingHUDKey, nullptr);
}

void AccountScreenSupport::closeScreen(ui::ViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) {
    // Without a navigation controller there is no stack to pop; a screen that was not presented
    // either stays as it is.
    if (screen.presentingViewController()) screen.dismissViewController(true);
    return;
  }
  const auto& stack = navigation->viewControllers();
  // Starts at 1 because the root has no screen below it to go back to. In a stack A, B, C, closing
  // B pops to A and takes C along; closing A falls through to dismissing the whole stack, if it
  // was presented.
  for (std::size_t index = 1; index < stack.size(); ++index) {
    if (stack[index].get() == &screen) {
      navigation->popToViewController(stack[index - 1], true);
      return;
    }
  }
  if (navigation->presentingViewController()) navigation->dismissViewController(true);
}

void AccountScreenSupport::closeAccountScreens(ui::ViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) {
    closeScreen(screen);
    return;
  }
  const auto& stack = navigation->viewControllers();
  // The stack's size stands for "not found": a screen that is no longer in the stack must not pop
  // or dismiss the others.
  std::size_t index = stack.size();
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].get() == &screen) index = i;
  }
  if (index == stack.size()) return;
  // Login screens are recognised by their LoginFlowScreen base, so a new screen of the flow has to
  // derive from it or the walk down stops there.
  const auto isLoginFlow = [&](std::size_t i) { return dynamic_cast<LoginFlowScreen*>(stack[i].get()) != nullptr; };
  if (index > 0) {
    // Walks down from the screen below until one is outside the login flow. With Home, Login,
    // Register and a call from Register at index 2, target goes from 1 to 0 and the stack pops to
    // Home. The loop also stops at 0 when the root itself is a login screen, hence the second test
    // before popping.
    std::size_t target = index - 1;
    while (target > 0 && isLoginFlow(target)) --target;
    if (!isLoginFlow(target)) {
      navigation->popToViewController(stack[target], true);
      return;
    }
  }
  if (navigation->presentingViewController()) navigation->dismissViewController(true);
}

// Status 0 alone counts as offline; every other value lets the request go ahead.
bool AccountScreenSupport::isNetworkReachable() { return UIViewControllerKP_helper::getNetWorkStaus() != 0; }

bool AccountScreenSupport::checkNetwork(ui::ViewController& screen) {
  if (isNetworkReachable()) return true;
  showMessage(screen, kNetworkFailureText);
  return false;
}

bool AccountScreenSupport::checkAccountAndPassword(ui::ViewController& screen, const std::string& account,
                                                   const std::string& password) {
  // The empty case comes before the format check so that it gets its own text. Each failure
  // returns at once, so one toast shows at a time.
  if (account.empty()) {
    showMessage(screen, "请输入手机号或邮箱");
    return false;
  }
  if (!NSStringHelper::isValidateTelNumber(account) && !NSStringHelper::checkEmailIsValue(account)) {
    showMessage(screen, "请输入正确的手机号或邮箱");
    return false;
  }
  // A login asks only that the password is not empty; the format rule is in checkPassword.
  if (password.empty()) {
    showMessage(screen, "请输入密码");
    return false;
  }
  return true;
}

bool AccountScreenSupport::checkPhoneAndCode(ui::ViewController& screen, const std::string& mobile,
                                             const std::string& code) {
  if (!NSStringHelper::isValidateTelNumber(mobile)) {
    showMessage(screen, "请输入正确的手机号");
    return false;
  }
  if (code.empty()) {
    showMessage(screen, "请输入验证码");
    return false;
  }
  return true;
}

bool AccountScreenSupport::checkPassword(ui::ViewController& screen, const std::string& password) {
  if (NSStringHelper::checkPassWordIsValue(password)) return true;
  showMessage(screen, "密码为6-18位字母或数字");
  return false;
}

void AccountScreenSupport::requestFailed(ui::ViewController& screen, bool& sending) {
  // The flag belongs to the caller and is cleared through the reference, along with the HUD,
  // before the toast is shown.
  sending = false;
  hideWaiting(screen);
  showMessage(screen, kNetworkFailureText);
}

bool AccountScreenSupport::requestAnswered(ui::ViewController& screen, bool& sending, const foundation::Value& reply,
                                           const std::string& failureText) {
  sending = false;
  hideWaiting(screen);
  // On success nothing is shown, and the caller goes on with the reply; the waiting state has
  // already been ended for both outcomes.
  if (isSuccess(reply)) return true;
  showMessage(screen, replyMessage(reply, failureText));
  return false;
}

std::string AccountScreenSupport::trimmed(std::string_view text) {
  return foundation::text::trim(text, foundation::text::TrimSet::WhitespaceAndNewlines);
}

std::string AccountScreenSupport::replyMessage(const foundation::Value& reply, const std::string& fallback) {
  std::string message = foundation::stringValue(reply, "msg");
  return message.empty() ? fallback : message;
}

bool AccountScreenSupport::isSuccess(const foundation::Value& reply) { return MHXfrReply::isCodeZero(reply); }
