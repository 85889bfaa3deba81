/*
 * Runs a follow button through its states. makeButton creates it disabled, judgeAttention enables
 * it once the follow status is known, and a tap then sends the opposite of the state shown. The
 * button's selected flag is the only record of that state: showFollowed writes it and the tap
 * reads it. Set the target id before asking for the status or accepting taps, as both requests
 * send it.
 */
#include "app/ComicSquare/PlazaFollowButton.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

// An id that was never set is sent as an empty Value, which keeps it distinct from an empty
// string.
Value optionalValue(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

std::shared_ptr<PlazaFollowButton> PlazaFollowButton::create(ui::ViewController& screen, std::string type) {
  return std::shared_ptr<PlazaFollowButton>(new PlazaFollowButton(screen, std::move(type)));
}

// The screen is kept as a plain reference, so it must outlive the use of this object; taps and
// replies use it to push screens and show messages.
PlazaFollowButton::PlazaFollowButton(ui::ViewController& screen, std::string type)
    : _screen(screen), _type(std::move(type)) {}

std::shared_ptr<ui::Button> PlazaFollowButton::makeButton() {
  auto button = ui::Button::create(ui::Rect{0, 0, 25, 25});
  button->setAccessibilityIdentifier("plazaFollowButton");
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  button->setImage(graphics::Image::named("icon_plaza_attention_add"));
  // Opposite left and right insets shift the picture 5 points to the right without resizing it.
  button->setImageEdgeInsets({0, 5, 0, -5});
  // A tap before the status is known could not tell whether to follow or unfollow.
  button->setEnabled(false);
  button->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { giveAttentionButtonClick(); }));
  // Held weakly, so the caller must keep the returned button, for example in the navigation bar.
  // Calling makeButton again makes the new button the one that is updated.
  _button = button;
  return button;
}

void PlazaFollowButton::showFollowed(bool followed) {
  auto button = _button.lock();
  if (!button) return;
  button->setSelected(followed);
  button->setImage(graphics::Image::named(followed ? "icon_plaza_attention_del" : "icon_plaza_attention_add"));
}

// On a network error or a nonzero code the button stays as it was, which means disabled if no
// earlier status came through.
void PlazaFollowButton::judgeAttention() {
  MHXfrNetworkAPI::getMyPlazaIsConcernByUserid(
      Value(UserManager::userid()), optionalValue(_targetID), Value(_type), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          auto button = _button.lock();
                          if (!button) return;
                          button->setEnabled(true);
                          // Any nonzero is_concern counts as followed.
                          showFollowed(foundation::intValue(foundation::dictValue(reply, "data"), "is_concern") != 0);
                        }),
      [](const net::NetError&) {}, false);
}

void PlazaFollowButton::giveAttentionButtonClick() {
  // A userid of "0" is treated as not logged in: the tap leads to the login screen and no follow
  // request is sent.
  if (UserManager::userid() == "0") {
    auto login = AppScreens::shared().login();
    if (login && _screen.navigationController()) _screen.navigationController()->pushViewController(login, true);
    return;
  }
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(_screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  auto button = _button.lock();
  // Read once at the tap and captured, so the reply flips the state the request was based on.
  const bool following = button && button->isSelected();
  auto done = foundation::guard(weak_from_this(), [this, following](Value& reply) {
    // The look changes only after the server accepts, so a refused request needs no rollback.
    if (!MHXfrReply::isCodeZero(reply)) return;
    showFollowed(!following);
    UIViewControllerKP_helper::showMessage(_screen, following ? "取消关注成功" : "添加关注成功");
    // Runs after a successful unfollow, never after a follow.
    if (following && _unfollowed) _unfollowed();
  });
  if (following) {
    MHXfrNetworkAPI::sendDelMyPlazaConcernByUserid(Value(UserManager::userid()), optionalValue(_targetID), Value(_type),
                                                   Value("0"), Value("0"), "", done, [](const net::NetError&) {},
                                                   false);
  } else {
    MHXfrNetworkAPI::sendAddMyPlazaConcernByUserid(Value(UserManager::userid()), optionalValue(_targetID), Value(_type),
                                                   Value("0"), Value("0"), "", done, [](const net::NetError&) {},
                                                   false);
  }
}
