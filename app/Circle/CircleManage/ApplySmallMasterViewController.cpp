/*
 * Builds a form for a written reason and sends it, with the circle id, to the server. viewDidLoad
 * lays out the views through createViews, which also makes this screen the text box's delegate, so
 * edits come back to textViewDidChange. A tap on the button runs submitButtonDidClick, which stops
 * on a blank reason, sends a user without an id to the login screen, and otherwise posts the
 * request. A reply with code zero goes on to applied, which shows a message and closes the screen
 * after kCloseDelay; another code shows the server's message and leaves the form open.
 */
#include "app/Circle/CircleManage/ApplySmallMasterViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace {

using foundation::Value;

graphics::Color hex(const char* text) { return UIColorUtilitys::changeColorToRGB(text); }

}  // namespace

std::shared_ptr<ApplySmallMasterViewController> ApplySmallMasterViewController::initWithCircleId(std::string cid) {
  // The constructor is protected, so std::make_shared cannot reach it and new is called inside the
  // class. The shared_ptr made here is also what shared_from_this needs in createViews,
  // submitButtonDidClick and applied.
  return std::shared_ptr<ApplySmallMasterViewController>(new ApplySmallMasterViewController(std::move(cid)));
}

ApplySmallMasterViewController::ApplySmallMasterViewController(std::string cid) : _cid(std::move(cid)) {}

void ApplySmallMasterViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("申请小圈主");
  setEdgesForExtendedLayout(ui::RectEdge::none);
  view()->setBackgroundColor(hex("f6f6f6"));
  createViews();
}

void ApplySmallMasterViewController::createViews() {
  const double width = ui::Screen::mainScreen().bounds().width();

  auto hint = ui::Label::create();
  hint->setText("多发帖子多贡献Zibb票，可以大大增加申请成功率");
  hint->setTextColor(hex("999999"));
  hint->setFont(graphics::Font::systemFont(12));
  hint->sizeToFit();
  hint->setFrame({12, 16, hint->frame().width(), hint->frame().height()});
  view()->addSubview(hint);

  // The height follows the width in the ratio 316 to 672: on a screen 375 wide the box is 351 wide
  // and about 165 high.
  _textView = ui::TextView::create({12, hint->frame().maxY() + 16, width - 24, (width - 24) * 316 / 672});
  _textView->setAccessibilityIdentifier("applyReasonText");
  _textView->setBackgroundColor(graphics::Color::whiteColor());
  _textView->setTextColor(hex("333333"));
  _textView->setFont(graphics::Font::systemFont(12));
  _textView->layer()->setCornerRadius(8);
  _textView->setContentInset({5, 0, 25, 0});
  _textView->setPagingEnabled(false);
  _textView->setDelegate(std::static_pointer_cast<ApplySmallMasterViewController>(shared_from_this()));
  view()->addSubview(_textView);
  const ui::Rect text = _textView->frame();

  // The placeholder and the counter are siblings of the text box, added after it so that they lie
  // on top of it.
  _placeholderLabel = ui::Label::create();
  _placeholderLabel->setText("请输入申请理由");
  _placeholderLabel->setTextColor(hex("bbbbbb"));
  _placeholderLabel->setFont(graphics::Font::systemFont(12));
  const double placeholderHeight = _placeholderLabel->sizeThatFits({width - 40, 0}).height;
  _placeholderLabel->setFrame({20, text.y() + 12, width - 40, placeholderHeight});
  view()->addSubview(_placeholderLabel);

  _countLabel = ui::Label::create();
  _countLabel->setAccessibilityIdentifier("applyReasonCount");
  _countLabel->setText("0／200");
  _countLabel->setTextColor(hex("bbbbbb"));
  _countLabel->setFont(graphics::Font::systemFont(12));
  _countLabel->setTextAlignment(graphics::TextAlignment::right);
  const double countHeight = _countLabel->sizeThatFits({width, 0}).height;
  // Wide enough for "200/200" and more.
  const double countWidth = 80;
  // The right and bottom edges sit 10 inside the box: when the box ends at x 363, the label runs
  // from 273 to 353.
  _countLabel->setFrame({text.maxX() - 10 - countWidth, text.maxY() - 10 - countHeight, countWidth, countHeight});
  view()->addSubview(_countLabel);

  _submitButton = ui::Button::create({(width - 210) / 2, text.maxY() + 24, 210, 40});
  _submitButton->setAccessibilityIdentifier("applySubmitButton");
  _submitButton->setBackgroundColor(hex("ffc107"));
  _submitButton->layer()->setCornerRadius(6);
  _submitButton->setTitle(std::string("提交申请"));
  _submitButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _submitButton->setTitleColor(hex("5d490b"));
  // The screen holds the button and the button holds this handler, so a strong pointer here would
  // form a cycle and keep the screen from being freed.
  const std::weak_ptr<ApplySmallMasterViewController> weak =
      std::static_pointer_cast<ApplySmallMasterViewController>(shared_from_this());
  _submitButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->submitButtonDidClick();
  });
  view()->addSubview(_submitButton);
}

void ApplySmallMasterViewController::textViewDidChange(ui::TextView& textView) {
  // Counts UTF-16 units, not visible characters, so an emoji stored as a surrogate pair adds 2.
  const std::size_t length = foundation::text::utf16Length(textView.text());
  _countLabel->setText(std::to_string(length) + "/" + std::to_string(kMaxReasonLength));
  _placeholderLabel->setHidden(length > 0);
}

bool ApplySmallMasterViewController::shouldChangeTextInRange(ui::TextView&, foundation::text::Range range,
                                                             const std::string&) {
  return range.location < kMaxReasonLength;
}

void ApplySmallMasterViewController::submitButtonDidClick() {
  const std::string reason = _textView->text();
  _textView->resignFirstResponder();
  if (isBlankString(reason)) {
    UIViewControllerKP_helper::showMessage(*this, "申请理由不能为空");
    return;
  }
  // An id that reads as 0 is taken as not logged in. The reason stays in the box, so the user can
  // press the button again after login; nothing is sent automatically.
  if (foundation::integerValue(Value(UserManager::userid())) == 0) {
    auto navigation = navigationController();
    auto login = AppScreens::shared().login();
    if (navigation && login) navigation->pushViewController(login, true);
    return;
  }
  // The reply keeps the screen until it arrives.
  auto self = std::static_pointer_cast<ApplySmallMasterViewController>(shared_from_this());
  MHXfrNetworkAPI::applyCircleByUserid(
      Value(UserManager::userid()), Value(_cid), Value(reason), Value("0"), Value("0"), "",
      [self](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) {
          UIViewControllerKP_helper::showMessage(*self, foundation::stringValue(reply, "msg"));
          return;
        }
        self->applied();
      },
      [](const net::NetError&) {}, false);
}

void ApplySmallMasterViewController::applied() {
  UIViewControllerKP_helper::showMessage(*this, "申请成功");
  _textView->setText("");
  auto self = std::static_pointer_cast<ApplySmallMasterViewController>(shared_from_this());
  // The delayed block holds the screen strongly, so it is still valid a second later even if the
  // user has left it. With no navigation controller by then, nothing is popped.
  foundation::dispatch::after(kCloseDelay, [self] {
    auto navigation = self->navigationController();
    // Only this screen closes, not one pushed over it since.
    if (navigation && navigation->topViewController() == self) navigation->popViewController(true);
  });
}
