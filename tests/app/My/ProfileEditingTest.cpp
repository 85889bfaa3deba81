// Editing the own profile through the personal information screen: every
// change goes to the stand-in server and comes back from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/General/User/UserLoginInfo.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/My/UserSet/ChangeNameViewController.h"
#include "app/My/UserSet/MyareaTabelViewController.h"
#include "app/My/UserSet/UserAttributeViewController.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/My/UserSet/UserSetViewModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

// openInformation brings the screen to rest before a test taps it. After that, rowValue tells what
// the screen holds and readBack what the server holds, so a change can be checked on both sides
// rather than only where it was made.
class ProfileEditingTest : public MyPagesFixture {
 protected:
  std::shared_ptr<UserSetViewController> openInformation() {
    auto information = UserSetViewController::create();
    push(information);
    // Every row's reply in: a late one reloads the table under the finger. The three
    // tag lists are asked outside the request queue; their rows leave the placeholder
    // when they are answered.
    EXPECT_TRUE(waitFor([&] {
      // The empty check has to come first, since rowValue below indexes into the rows. The queue
      // check covers the ordinary requests, and the loop covers the three lists that do not pass
      // through it.
      if (information->attrs().empty() || !MHXfrNetworkHandler::sharedInstance()->networkItems().empty()) return false;
      for (std::size_t row : {4, 5, 6}) {
        if (!rowValue(information, 0, row).is_array()) return false;
      }
      return true;
    }));
    drain();
    return information;
  }
  // Taps the labels row and answers the picker once its six labels are in.
  std::shared_ptr<UserAttributeViewController> openLabels() {
    tapId("userset.0.4");
    settle();
    auto picker = std::dynamic_pointer_cast<UserAttributeViewController>(visible());
    // Null stands for both failures, a different screen on top or the six labels not arriving in
    // time, so callers assert the result before using it.
    if (!picker || !waitFor([&] { return picker->allArray().size() == 6; })) return nullptr;
    return picker;
  }
  // Section 0 holds the avatar, nickname, region, sex and labels in rows 0 to 4; section 1 starts
  // with the e-mail and the phone number. The value is returned as a copy, so it does not follow
  // later reloads; waiting code calls this again each time.
  Value rowValue(const std::shared_ptr<UserSetViewController>& screen, std::size_t section, std::size_t row) {
    return screen->attrs()[section][row];
  }
  // What a fresh view model reads from the server for the user.
  Value readBack(const std::string& targetID, const char* key) {
    auto model = UserSetViewModel::create();
    Value found;
    // The block may be called with answers for other keys, which are ignored. It is set before
    // loading starts so that no answer is missed. A null under the wanted key counts as not yet
    // answered, and the wait goes on.
    model->setBlockWithReturnBlock([&](const Value& answer) {
      if (foundation::hasKey(answer, key)) found = answer[key];
    }, nullptr, nullptr);
    model->loadingUserInfo(targetID, "", "");
    EXPECT_TRUE(waitFor([&] { return !found.is_null(); })) << key;
    return found;
  }
};

TEST_F(ProfileEditingTest, TheOwnValuesComeFromTheUserRecord) {
  auto user = logIn("101");
  user->setAccount("13800000101");
  auto information = openInformation();
  EXPECT_EQ(rowValue(information, 0, 1), fixtureUser("101").nickname);
  EXPECT_EQ(rowValue(information, 0, 2), "未设置");
  EXPECT_EQ(rowValue(information, 1, 0), "");  // a phone account is no e-mail
  EXPECT_EQ(rowValue(information, 1, 1), user->mobile());
  // The sex is filled in separately from the plain text rows, so its object has to be there before
  // its label_id is read.
  ASSERT_TRUE(waitFor([&] { return rowValue(information, 0, 3).is_object(); }));
  EXPECT_EQ(foundation::stringValue(rowValue(information, 0, 3), "label_id"), fixtureUser("101").sex);
}

// An account opened by a third-party login has chosen no sex yet: the row
// says so instead of a picture of no sex.
TEST_F(ProfileEditingTest, ASexNeverChosenReadsAsNotSet) {
  // The account is opened on the server first, and the id it hands back is the one logged in with.
  const std::string opened = _server->context().people().openAccount("QQ读者", "");
  logIn(opened);
  auto information = openInformation();
  ASSERT_TRUE(waitFor([&] { return rowValue(information, 0, 3).is_object(); }));
  // The row's value is an object even with nothing chosen, only its id is empty. The text on the
  // row is therefore checked as well as the value.
  EXPECT_EQ(foundation::stringValue(rowValue(information, 0, 3), "label_id"), "");
  auto row = find("userset.0.3");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(ui::testing::showsText(row, "未设置"));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(ProfileEditingTest, TheEmailTestTakesOnlyWholeAddressesWithShortTopLevelNames) {
  // A dot before the @ is fine, while a host without a dot is refused. The length of the last part
  // decides the rest: \"io\" and \"test\" pass with two and four letters, \"museum\" with six does
  // not.
  const std::pair<const char*, bool> cases[] = {{"reader1@brimel.test", true},
                                                {"a.b@c.io", true},
                                                {"13800000101", false},
                                                {"name@host", false},
                                                {"name@host.museum", false}};
  for (const auto& [text, isEmail] : cases) EXPECT_EQ(UserSetViewModel::isBindWithEmail(text), isEmail) << text;
}

TEST_F(ProfileEditingTest, ANewSexIsSavedAndReadBack) {
  logIn("101");
  auto information = openInformation();
  tapId("userset.0.3");
  settle();
  auto picker = std::dynamic_pointer_cast<UserAttributeViewController>(visible());
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(waitFor([&] { return !picker->allArray().empty(); }));
  const std::string current = fixtureUser("101").sex;
  // Picks a sex that differs from the fixture's, so that saving is a real change: \"1\" gives
  // \"2\", and anything else gives \"1\".
  const std::string other = current == "1" ? "2" : "1";
  EXPECT_EQ(picker->chosenIDs(), std::vector<std::string>{current});
  // The picker opens with the current sex ticked and takes only one, so ticking the other is
  // refused with a toast. The current one has to be unticked first, which the next two taps do.
  tapId("attribute.row." + other);
  EXPECT_TRUE(toast(UserAttributeViewController::kOnlyOneText));
  tapId("attribute.row." + current);
  tapId("attribute.row." + other);
  tapId("attribute.confirm");
  settle();
  EXPECT_EQ(visible(), information);
  // The picker closes at once, but the row changes only later, hence the wait here and none for
  // the screen above.
  ASSERT_TRUE(waitFor([&] { return foundation::stringValue(rowValue(information, 0, 3), "label_id") == other; }));
  EXPECT_EQ(foundation::stringValue(readBack("101", "sex"), "label_id"), other);
}

TEST_F(ProfileEditingTest, LabelsAreSavedInTheOrderTickedAndAtMostThree) {
  logIn("103");
  auto information = openInformation();
  auto picker = openLabels();
  ASSERT_NE(picker, nullptr);
  // The ids are ticked out of numeric order on purpose: a list sorted on the way would come back
  // as 2, 4, 5 and fail the comparisons below.
  for (const char* id : {"5", "2", "4"}) tapId(std::string("attribute.row.") + id);
  // The fourth tick must bring the toast and leave the three chosen ids and their order as they
  // were.
  tapId("attribute.row.1");
  EXPECT_TRUE(toast(UserAttributeViewController::kAtMostThreeText));
  EXPECT_EQ(picker->chosenIDs(), (std::vector<std::string>{"5", "2", "4"}));
  tapId("attribute.confirm");
  settle();
  // The row already held an array before the change, so the wait is for its size to become three.
  ASSERT_TRUE(waitFor([&] { return rowValue(information, 0, 4).is_array() && rowValue(information, 0, 4).size() == 3; }));
  const Value saved = readBack("103", "shuxing");
  ASSERT_EQ(saved.size(), 3u);
  // The choice travels as JSON text in one parameter. Parsing it compares the ids and their order
  // without depending on spacing.
  EXPECT_EQ(foundation::parseJSON(_server->lastCall("choose_self_tag.php").parameter("choose")),
            Value::array({"5", "2", "4"}));
}

TEST_F(ProfileEditingTest, TheCurrentLabelsShowFirstWithTheLastSavedOnTop) {
  logIn("103");
  auto information = openInformation();
  auto picker = openLabels();
  ASSERT_NE(picker, nullptr);
  for (const char* id : {"5", "2", "4"}) tapId(std::string("attribute.row.") + id);
  tapId("attribute.confirm");
  settle();
  ASSERT_TRUE(waitFor([&] { return rowValue(information, 0, 4).is_array() && rowValue(information, 0, 4).size() == 3; }));

  auto again = openLabels();
  ASSERT_NE(again, nullptr);
  // The first picker is still held here, so a different pointer proves that a new one was opened
  // and that its order and ticks were built afresh.
  ASSERT_NE(again, picker);
  drain();
  // The rows from the top: the saved labels last first, then the others in the server's order.
  std::vector<std::pair<double, std::string>> rows;
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
    auto row = find(std::string("attribute.row.") + id);
    ASSERT_NE(row, nullptr) << id;
    // A row out of sight has no useful position, so each must be visible before its rectangle is
    // read.
    ASSERT_TRUE(ui::testing::isVisible(*row)) << id;
    const auto texts = ui::testing::visibleTexts(row);
    ASSERT_FALSE(texts.empty()) << id;
    rows.emplace_back(ui::testing::visibleRectInRoot(*row).origin.y, texts.front());
  }
  // Pairs sort by their first member, the vertical position, so the texts end up in the order seen
  // on screen, whatever order the ids were looked up in.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> shown;
  for (const auto& row : rows) shown.push_back(row.second);
  // Saved as 5, 2, 4, the labels appear reversed as 4, 2, 5, followed by the unticked 1, 3, 6.
  EXPECT_EQ(shown, (std::vector<std::string>{"腹黑", "御姐", "吃货", "萌系", "正太", "宅"}));
  // The current ones are ticked, and sent again in the order shown.
  EXPECT_EQ(again->chosenIDs(), (std::vector<std::string>{"4", "2", "5"}));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(ProfileEditingTest, ARegionIsSavedCachedAndShownToOthers) {
  auto user = logIn("102");
  auto information = openInformation();
  tapId("userset.0.2");
  settle();
  // The provinces may have to come from the server on this first visit, so the list is waited for
  // before a row is looked up by its text.
  ASSERT_TRUE(waitFor([&] { return shows("广东"); }));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "广东")));
  settle();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "深圳")));
  ASSERT_TRUE(waitFor([&] { return visible() == information; }));
  settle();
  // The region is kept as two entries, province first and city second; the defaults and the row
  // show the two names joined by a space.
  ASSERT_EQ(user->city().size(), 2u);
  EXPECT_EQ(foundation::stringValue(user->city()[1], "class_name"), "深圳");
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_CityName"), "广东 深圳");
  EXPECT_TRUE(shows("广东 深圳"));
  // Another reader sees the region on the server.
  const Value city = readBack("102", "city");
  ASSERT_TRUE(city.is_array());
  EXPECT_EQ(foundation::stringValue(city[0], "class_name"), "广东");

  // The second visit lists the provinces from the cache file, without a request.
  const auto listsAsked = _server->calls("get_city_list.php").size();
  tapId("userset.0.2");
  settle();
  EXPECT_TRUE(shows("浙江"));
  EXPECT_EQ(_server->calls("get_city_list.php").size(), listsAsked);
}

TEST_F(ProfileEditingTest, TheNicknameChangesOnceWithThePasswordDigestFromTheKeychain) {
  auto user = logIn("104");
  // The rename sends a digest of the password remembered here; the test compares the two further
  // down.
  UserLoginInfo::rememberAccountLogin("13800000104", std::string("123456"));
  auto information = openInformation();
  tapId("userset.0.1");
  settle();
  auto change = std::dynamic_pointer_cast<ChangeNameViewController>(visible());
  ASSERT_NE(change, nullptr);
  ASSERT_TRUE(ui::testing::focus(find("changeName.field")));
  // Nine characters are one over the limit, so the screen stays open and the same field can be
  // given a shorter name.
  ASSERT_TRUE(ui::testing::typeText("一二三四五六七八九"));
  tapId("changeName.submit");
  EXPECT_TRUE(toast("昵称不能超过8个字"));
  change->changeNameTextField()->setText("新的名字");
  tapId("changeName.submit");
  ASSERT_TRUE(waitFor([&] { return visible() == information; }));
  EXPECT_EQ(user->username(), "新的名字");
  EXPECT_EQ(user->nick_tag(), "1");
  EXPECT_EQ(rowValue(information, 0, 1), "新的名字");
  const auto call = _server->lastCall("change_nick.php");
  // The server receives the MD5 digest, not the password itself. The next check makes sure that
  // the login info in the user defaults has no password entry either.
  EXPECT_EQ(call.parameter("pwd"), *FatherViewController::md5(std::string("123456")));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().dictionaryForKey("key_LoginInfo").count("pwd"), 0u);

  settle();
  // The first change set nick_tag to \"1\", and from then on the row answers a tap with a toast.
  tapId("userset.0.1");
  EXPECT_TRUE(toast(UserSetViewController::kNicknameOnceText));
}

// A nickname over 8 UTF-16 units, or holding a listed word, is refused
// here and never sent; eight units go through.
TEST_F(ProfileEditingTest, TheNicknameIsHeldAtItsLimitsBeforeItIsSent) {
  // The two cases with listed words depend on this list being loaded before a name is submitted.
  FilterListMgr::shareInstance().initFilterListArray();  // as at start-up
  auto user = logIn("104");
  auto information = openInformation();
  tapId("userset.0.1");
  settle();
  auto change = std::dynamic_pointer_cast<ChangeNameViewController>(visible());
  ASSERT_NE(change, nullptr);
  struct Case {
    std::string name;
    std::string refusal;  // "" when sent
  };
  // The emoji is four bytes in UTF-8 and two units in UTF-16. Seven characters and the emoji make
  // nine units and are refused, six and the emoji make eight and go through. The accepted name
  // must stay last, because sending it closes the screen that the other cases use.
  const Case cases[] = {
      {"一二三四五六七八九", "昵称不能超过8个字"},
      {"一二三四五六七\xF0\x9F\x98\x80", "昵称不能超过8个字"},
      {"代开发票", "昵称含有非法字符"},
      {"我不shit", "昵称含有非法字符"},
      {"一二三四五六\xF0\x9F\x98\x80", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change->changeNameTextField()->setText(c.name);
    tapId("changeName.submit");
    if (!c.refusal.empty()) {
      EXPECT_TRUE(toast(c.refusal));
      // Pending work is run first, so that a request sent by mistake would have reached the server
      // before its calls are counted.
      drain();
      EXPECT_TRUE(_server->calls("change_nick.php").empty());
      EXPECT_EQ(visible(), change);
      // Neighbouring cases can expect the same refusal text, so a toast left from one must not
      // count for the next.
      advance(3);
      continue;
    }
    ASSERT_TRUE(waitFor([&] { return visible() == information; }));
    EXPECT_EQ(_server->lastCall("change_nick.php").parameter("nickname"), c.name);
    EXPECT_EQ(user->username(), c.name);
  }
}

TEST_F(ProfileEditingTest, AnAvatarFromTheLibraryIsUploadedAndBecomesTheUsersPicture) {
  auto user = logIn("105");
  sdk::ImagePicker::setAuthorizationStatus(sdk::ImagePickerSource::photoLibrary, sdk::MediaAuthorizationStatus::authorized);
  bool headChanged = false;
  // The screen is built here and not through openInformation, so that the block is in place before
  // it is pushed.
  auto information = UserSetViewController::create();
  information->setHeadBlock([&] { headChanged = true; });
  push(information);
  ASSERT_TRUE(waitFor([&] { return !information->attrs().empty(); }));
  tapId("userset.0.0");
  settle();
  tapId("menu.photo");
  settle();
  tapId("imagePicker.choose");
  settle();
  ASSERT_TRUE(waitFor([&] { return headChanged; }));
  // The uploaded file's name begins with the user's id, which ties the address to user 105. The
  // row must then show the same address as the user model.
  EXPECT_NE(user->head().find("avatars/uploaded/105_"), std::string::npos);
  EXPECT_EQ(rowValue(information, 0, 0), user->head());
  EXPECT_EQ(_server->lastCall("rilo_app/save_head_up.php").parameter("userid"), "105");
  // The server serves the square back, 90 points at the screen's scale.
  bool fetched = false;
  std::shared_ptr<const graphics::Image> picture;
  // Both callbacks set the flag, so a failed download ends the wait at once and shows up as the
  // null picture below instead of a timeout.
  net::ImageViewLoader::sharedImageDownloader()->downloadImage(
      net::Request(user->head()),
      [&](const net::Request&, const net::Response&, std::shared_ptr<const graphics::Image> image) {
        picture = std::move(image);
        fetched = true;
      },
      [&](const net::Request&, const net::Response&, const net::NetError&) { fetched = true; });
  ASSERT_TRUE(waitFor([&] { return fetched; }));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->size().width, picture->size().height);
}

TEST_F(ProfileEditingTest, TheAvatarMenuDimsTheBarUntilItHides) {
  logIn("101");
  sdk::ImagePicker::setAuthorizationStatus(sdk::ImagePickerSource::camera, sdk::MediaAuthorizationStatus::authorized);
  openInformation();
  auto bar = _navigation->navigationBar();
  tapId("userset.0.0");
  settle();
  ASSERT_NE(find("menu.camera"), nullptr);
  // While the menu is open the navigation bar takes no touches and is dimmed to 0.65; closing the
  // menu must undo both.
  EXPECT_FALSE(bar->isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(bar->alpha(), 0.65);
  // A tap beside the box closes the menu and opens nothing.
  ASSERT_TRUE(ui::testing::tapAt(_window, {5, _window->bounds().height() - 5}));
  settle();
  EXPECT_EQ(find("menu.camera"), nullptr);
  EXPECT_TRUE(bar->isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(bar->alpha(), 1.0);
  EXPECT_EQ(find("imagePicker.choose"), nullptr);
  // The camera button opens the picker on the camera.
  tapId("userset.0.0");
  settle();
  tapId("menu.camera");
  settle();
  // Leaving the menu through a button must free the bar too, not only a tap beside the box.
  EXPECT_TRUE(bar->isUserInteractionEnabled());
  ASSERT_NE(find("imagePicker.choose"), nullptr);
}

TEST_F(ProfileEditingTest, ARefusedLibraryOpensNoPicker) {
  logIn("101");
  // The refusal is set before the menu is opened, so the photo button meets it and answers with a
  // toast in place of the picker.
  sdk::ImagePicker::setAuthorizationStatus(sdk::ImagePickerSource::photoLibrary, sdk::MediaAuthorizationStatus::denied);
  auto information = openInformation();
  tapId("userset.0.0");
  settle();
  tapId("menu.photo");
  settle();
  EXPECT_TRUE(toast("请在系统设置中允许Brimel打开相册"));
  EXPECT_EQ(find("imagePicker.choose"), nullptr);
}

TEST_F(ProfileEditingTest, AnotherUsersInformationIsReadOnly) {
  logIn("101");
  auto information = UserSetViewController::create();
  // The target is set before the push, so the screen loads the other user's record from the start.
  // User 101 stays logged in throughout.
  information->setTargetID(std::string("103"));
  information->setNickName(fixtureUser("103").nickname);
  push(information);
  ASSERT_TRUE(waitFor([&] { return !information->attrs().empty(); }));
  // Another user's information has a single section; the section with the e-mail and phone number
  // belongs to the own profile.
  EXPECT_EQ(information->attrs().size(), 1u);
  EXPECT_TRUE(shows("TA的信息"));
  EXPECT_EQ(rowValue(information, 0, 1), fixtureUser("103").nickname);
  // On the own profile this tap opens the nickname screen. Here it must leave the same screen on
  // top.
  tapId("userset.0.1");
  settle();
  EXPECT_EQ(visible(), information);
}

}  // namespace
