// A new nickname and avatar, made on the information screen as a user makes
// them, show on the user's works and personal page and on the user's comic
// comments, and again after logging out and in through the login screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/Comments/KPComments/CommentsViewController.h"
#include "app/General/Views/AvatarView.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PersonalHomePageController.h"
#include "app/My/UserSet/ChangeNameViewController.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

constexpr const char* kReader = "101";

// The helpers leave the navigation stack in different states. changeNickname and changeProfile end
// with the information screen still pushed, so the tests return to the root after them, while the
// page checks pop the page they opened. Helpers that return a value use EXPECT and ADD_FAILURE
// because a gtest ASSERT can only stand in a function returning void.
class ProfileChangeWalkTest : public MyPagesFixture {
 protected:
  // Opens the information screen and changes the nickname there.
  std::shared_ptr<UserSetViewController> changeNickname(const std::string& nickname,
                                                        const std::function<void()>& headChanged = {}) {
    auto information = UserSetViewController::create();
    // An empty function tests false, so a rename without an avatar change sets no block on the
    // screen.
    if (headChanged) information->setHeadBlock(headChanged);
    push(information);
    EXPECT_TRUE(waitFor([&] { return !information->attrs().empty(); }));
    // Filled rows do not mean that every reply is in; the tap waits for the rest so that a late
    // reload cannot disturb it.
    waitForRequests();
    // Identifiers read section, then row: 0.1 is the nickname and 0.0 the avatar.
    tapId("userset.0.1");
    settle();
    auto change = std::dynamic_pointer_cast<ChangeNameViewController>(visible());
    if (!change) {
      ADD_FAILURE() << "no nickname screen";
      return information;
    }
    // typeText names no field and writes into the focused one, so the focus has to come first.
    EXPECT_TRUE(ui::testing::focus(find("changeName.field")));
    EXPECT_TRUE(ui::testing::typeText(nickname));
    tapId("changeName.submit");
    // The change is complete once the nickname screen has closed itself and the same information
    // object is on top again.
    EXPECT_TRUE(waitFor([&] { return visible() == information; }));
    settle();
    return information;
  }

  // Changes the nickname and the avatar on the information screen; the
  // avatar's address after the upload.
  std::string changeProfile(const std::string& nickname) {
    // The permission must stand before the menu is used; with a denied library the photo button
    // shows a toast and opens no picker.
    sdk::ImagePicker::setAuthorizationStatus(sdk::ImagePickerSource::photoLibrary,
                                             sdk::MediaAuthorizationStatus::authorized);
    bool headChanged = false;
    // The nickname goes first and leaves the information screen on top, where the avatar row is
    // tapped next. The block passed along belongs to that same screen, so it reports the later
    // upload.
    changeNickname(nickname, [&] { headChanged = true; });
    tapId("userset.0.0");
    settle();
    tapId("menu.photo");
    settle();
    tapId("imagePicker.choose");
    settle();
    // The upload ends some time after the picker closes. Reading the head earlier could return the
    // old address.
    EXPECT_TRUE(waitFor([&] { return headChanged; }));
    waitForRequests();
    return UserManager::sharedManager().userModel()->head();
  }

  // The personal page of the user and the works listed on it.
  void expectOnThePersonalPage(const std::string& nickname, const std::string& head) {
    auto page = PersonalHomePageController::create();
    page->setPersonalID(kReader);
    push(page);
    ASSERT_TRUE(waitFor([&] { return page->dataModel().has_value(); }));
    // The profile data and the list of works are waited for separately, since having one does not
    // show that the other is there.
    ASSERT_TRUE(waitFor([&] { return !page->plazaWorksArray().empty(); }));
    waitForRequests();
    EXPECT_EQ(page->dataModel()->nickname, nickname);
    EXPECT_EQ(page->dataModel()->head, head);
    EXPECT_TRUE(shows(nickname));
    long works = 0;
    for (const auto& work : page->plazaWorksArray()) {
      // Only works carrying the user's id must show the new values. The count makes the check fail
      // when the list holds none of them, where the loop alone would pass.
      if (work->workModel()->dashenid != kReader) continue;
      EXPECT_EQ(work->workModel()->author, nickname) << work->workModel()->ID;
      EXPECT_EQ(work->workModel()->head, head) << work->workModel()->ID;
      ++works;
    }
    EXPECT_GT(works, 0);
    // Each layout finding becomes a failure of its own. The check has to run before the pop, while
    // the page is still on display.
    for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
    pop();
  }

  // The comments of comic 1001, where the user commented.
  void expectOnTheComments(const std::string& nickname, const std::string& head) {
    auto comments = CommentsViewController::create();
    comments->setBookId("1001");
    comments->setNovelInfoPlistDic(Value{{"title", _server->fixtures().comic("1001")->title}});
    push(comments);
    ASSERT_TRUE(waitFor([&] { return !comments->storeCommentArray().empty(); }));
    waitForRequests();
    long own = 0;
    for (const auto& comment : comments->storeCommentArray()) {
      // Comments by other readers keep their own names and pictures, so they are passed over.
      if (comment->userid != kReader) continue;
      EXPECT_EQ(comment->username, nickname);
      EXPECT_EQ(comment->head, head);
      ++own;
    }
    EXPECT_GT(own, 0);
    // The models above hold the new name; this asks whether it is also drawn on the screen.
    EXPECT_TRUE(shows(nickname));
    pop();
  }

  // The picture the user's personal page shows as the avatar, once loaded.
  std::shared_ptr<const graphics::Image> personalPageAvatar() {
    auto page = PersonalHomePageController::create();
    page->setPersonalID(kReader);
    push(page);
    EXPECT_TRUE(waitFor([&] { return page->dataModel().has_value(); }));
    waitForRequests();
    // The shared pointer keeps the view alive after the page is popped, so its layer can still be
    // read for the return value.
    auto avatar = std::dynamic_pointer_cast<AvatarView>(find("personal.avatar"));
    const auto placeholder = graphics::Image::named("icon_mine_avatar");
    const auto shown = [&] { return avatar ? avatar->innerLayer()->contents() : nullptr; };
    // The avatar arrives after the profile data. Waiting until the contents are neither empty nor
    // the placeholder keeps two placeholders from being compared as pictures. A missing view gives
    // null, which the callers assert against.
    EXPECT_TRUE(avatar && waitFor([&] { return shown() && shown() != placeholder; }));
    for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
    pop();
    return shown();
  }

  void logInThroughTheLoginScreen() {
    auto login = KPLoginViewController::loginVCWithLocalData();
    push(login);
    for (const auto& [identifier, text] : {std::pair{"login.account", "13800000101"}, std::pair{"login.password", "123456"}}) {
      auto field = std::dynamic_pointer_cast<ui::TextField>(find(identifier));
      ASSERT_NE(field, nullptr) << identifier;
      // Clearing the field first makes the typed text its whole value, whatever the screen had
      // filled in.
      field->setText("");
      ASSERT_TRUE(ui::testing::focus(field));
      ASSERT_TRUE(ui::testing::typeText(text));
    }
    tapId("login.submit");
    ASSERT_TRUE(waitFor([] { return UserManager::userid() == kReader; }));
    waitForRequests();
    settle();
  }
  void pop() {
    _navigation->popViewController(false);
    settle();
  }
};

TEST_F(ProfileChangeWalkTest, ANewNicknameAndAvatarShowOnWorksCommentsAndThePersonalPageAndAfterLoggingInAgain) {
  logIn(kReader);
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("123456"));
  // Copied before the change, so that the new address can be told from the old one afterwards.
  const std::string oldHead = UserManager::sharedManager().userModel()->head();
  const std::string nickname = "新名小明";
  const std::string head = changeProfile(nickname);
  ASSERT_NE(head.find("avatars/uploaded/101_"), std::string::npos) << head;
  ASSERT_NE(head, oldHead);
  _navigation->popToRootViewController(false);
  settle();

  expectOnThePersonalPage(nickname, head);
  expectOnTheComments(nickname, head);

  // Logging out and in again makes the login supply the nickname and the head, so the second round
  // of checks does not rest on the values set during the edit.
  UserManager::sharedManager().exitLogin();
  waitForRequests();
  logInThroughTheLoginScreen();
  EXPECT_EQ(UserManager::sharedManager().userModel()->username(), nickname);
  EXPECT_EQ(UserManager::sharedManager().userModel()->head(), head);
  _navigation->popToRootViewController(false);
  settle();
  expectOnThePersonalPage(nickname, head);
  expectOnTheComments(nickname, head);
}

// Without an uploaded picture the avatar is drawn from the nickname: after a
// rename the personal page shows the new name's picture, not a cached one of
// the old initial.
TEST_F(ProfileChangeWalkTest, ARenameAloneRedrawsTheAvatarOnThePersonalPage) {
  logIn(kReader);
  const auto before = personalPageAvatar();
  ASSERT_TRUE(before);
  _navigation->popToRootViewController(false);
  settle();
  changeNickname("白鹭");
  _navigation->popToRootViewController(false);
  settle();
  const auto after = personalPageAvatar();
  ASSERT_TRUE(after);
  // Equal sizes come first because the loop below reads both pictures at coordinates bounded by
  // the second one alone.
  ASSERT_EQ(after->pixelWidth(), before->pixelWidth());
  ASSERT_EQ(after->pixelHeight(), before->pixelHeight());
  int differing = 0;
  for (int y = 0; y < after->pixelHeight(); ++y) {
    for (int x = 0; x < after->pixelWidth(); ++x) differing += after->pixelAt(x, y) != before->pixelAt(x, y) ? 1 : 0;
  }
  // A few stray pixels do not count as a new picture: 40 differing pixels still fail and 41 pass.
  EXPECT_GT(differing, 40) << "the personal page still shows the old name's initial";
}

}  // namespace
