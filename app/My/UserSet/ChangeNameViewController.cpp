/*
 * Shows a form for a new nickname, tests the text on the device and sends it with the account name
 * and a digest of the remembered password. viewDidLoad builds the views and connects the clear
 * button, the text-change observer and the submit button. The tests in handleSubmitButtonAction
 * stop at the first failure with a toast, before any request goes out. A reply with code zero
 * updates and archives the user record, runs _changeNameBlock and pops the screen; another code
 * leaves the form open.
 */
#include "app/My/UserSet/ChangeNameViewController.h"

#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

using foundation::Value;

std::shared_ptr<ChangeNameViewController> ChangeNameViewController::create() {
  // make_shared can't reach the protected constructor, so the new object is wrapped here. The
  // weak_from_this() guards in viewDidLoad depend on such a shared owner.
  return std::shared_ptr<ChangeNameViewController>(new ChangeNameViewController());
}

void ChangeNameViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("修改昵称");
  const double width = ui::Screen::mainScreen().bounds().width();
  const auto root = view();
  auto caption = ui::Label::create({20, 0, width - 40, 40});
  caption->setText("请输入新的昵称");
  caption->setFont(graphics::Font::systemFont(15));
  root->addSubview(caption);

  _changeNameTextField = ui::TextField::create({20, 40, width - 40, 40});
  _changeNameTextField->layer()->setBorderWidth(1);
  _changeNameTextField->layer()->setBorderColor(graphics::Color::white(0.5));
  _changeNameTextField->setBackgroundColor(graphics::Color::clear());
  _changeNameTextField->setPlaceholder("请输入新的昵称");
  _changeNameTextField->setPlaceholderColor(graphics::Color::white(0.5));
  _changeNameTextField->setFont(graphics::Font::systemFont(14));
  _changeNameTextField->setLeftView(ui::View::create({0, 0, 10, 40}));
  _changeNameTextField->setLeftViewMode(ui::TextFieldViewMode::always);
  _clearButton = ui::Button::create(ui::Rect{0, 0, 30, 30});
  _clearButton->setImage(graphics::Image::named("icon_cancel"));
  _clearButton->setAccessibilityIdentifier("changeName.clear");
  _clearButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
    _changeNameTextField->setText("");
    // The button is hidden by hand because the observer below only ever shows it, once the field
    // has text again.
    _clearButton->setHidden(true);
  });
  _changeNameTextField->setRightView(_clearButton);
  _changeNameTextField->setRightViewMode(ui::TextFieldViewMode::whileEditing);
  _changeNameTextField->setKeyboardType(ui::KeyboardType::emailAddress);
  _changeNameTextField->setReturnKeyType(ui::ReturnKeyType::done);
  _changeNameTextField->setAccessibilityIdentifier("changeName.field");
  // Makes this controller the field's delegate, so the Return key ends up in
  // textFieldShouldReturn.
  _changeNameTextField->setDelegate(std::static_pointer_cast<ChangeNameViewController>(sharedController()));
  root->addSubview(_changeNameTextField);
  _subscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidChangeNotification, [this](const foundation::Notification&) {
        if (!_changeNameTextField->text().empty()) _clearButton->setHidden(false);
      }));

  auto hint = ui::Label::create({40, 80, width - 80, 40});
  hint->setText("* 新注册的用户只有一次更改昵称的机会,请认真填写(*^__^*)");
  hint->setFont(graphics::Font::systemFont(12));
  hint->setNumberOfLines(0);
  root->addSubview(hint);

  auto submit = ui::Button::create(ui::Rect{40, 120, width - 80, 40});
  submit->setBackgroundColor(changeColorToRGB("ffc107"));
  submit->setTitle(std::string("提交"));
  submit->setTitleColor(graphics::Color::black());
  submit->setAccessibilityIdentifier("changeName.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { handleSubmitButtonAction(); });
  root->addSubview(submit);
}

void ChangeNameViewController::handleSubmitButtonAction() {
  _changeNameTextField->resignFirstResponder();
  const std::string text = _changeNameTextField->text();
  // Since toast returns void, each failed test can show its message and leave the method in one
  // statement.
  const auto toast = [this](const std::string& message) { UIViewControllerKP_helper::showMessage(*this, message); };
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) return toast(UIViewControllerKP_helper::kOfflineText);
  if (text.empty()) return toast("昵称不能为空");
  if (text.find(' ') != std::string::npos) return toast("昵称不能包含空格");
  // The limit counts UTF-16 units, not bytes: eight Chinese characters are 8 units and pass,
  // though they take 24 bytes in UTF-8. An emoji outside the basic plane counts as 2, so four of
  // them fill the limit.
  if (foundation::text::utf16Length(text) > kMaximumLength) return toast("昵称不能超过8个字");
  if (FilterListMgr::shareInstance().GetFilterStrAndRes(text)->bIllegal) return toast("昵称含有非法字符");

  const auto user = UserManager::sharedManager().userModel();
  // The account name is preferred and the mobile number stands in when it is empty; without a user
  // record the name is an empty string.
  const std::string userName = user ? (!user->account().empty() ? user->account() : user->mobile()) : std::string();
  // The remembered password comes from the keychain; only its digest is sent.
  Value login = UserLoginInfo::loginInfo();
  // The platform login is consulted only when no account login is stored.
  if (login.empty()) login = UserLoginInfo::loginInfoThird();
  // Stays a default Value when the stored login has no password key. If md5 yields nothing, an
  // empty string is sent instead.
  Value digest;
  if (foundation::hasKey(login, UserLoginInfo::kPasswordKey)) {
    digest = md5(foundation::stringValue(login, UserLoginInfo::kPasswordKey)).value_or("");
  }
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::changeNickByNickName(
      Value(text), Value(userName), digest, Value(UserManager::userid()),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Both reply blocks take the HUD down first, so it does not stay over
                          // the form when the change is refused or the request fails.
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            if (foundation::hasKey(reply, "msg")) {
                              UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
                            }
                            return;
                          }
                          if (auto record = UserManager::sharedManager().userModel()) {
                            // The name comes from the reply, not from the typed text. It is stored
                            // before _changeNameBlock runs, so a block that reads the record finds
                            // the new name.
                            record->setUsername(
                                foundation::stringValue(foundation::dictValue(reply, "data"), "nickname"));
                            record->setNick_tag("1");
                            UserManager::sharedManager().keyedArchiverUserInfo();
                          }
                          // The block or the pop may release the last other reference to this
                          // screen, so one is held until both are done.
                          auto protector = sharedController();
                          if (_changeNameBlock) _changeNameBlock();
                          if (auto navigation = navigationController()) navigation->popViewController(true);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) {
        UIViewControllerKP_helper::hideHUD(*this);
        UIViewControllerKP_helper::showMessage(*this, error.description());
      }),
      false);
}

// Return only closes the keyboard; the name is sent by the submit button.
bool ChangeNameViewController::textFieldShouldReturn(ui::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}
