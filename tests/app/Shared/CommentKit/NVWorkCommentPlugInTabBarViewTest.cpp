/*
 * Tests the comment bar that can also attach up to nine pictures. A tap on the add button passes a
 * login and level check and then opens a picture strip, which takes turns with the face panel
 * below the row. Pictures come from pickPictures() or the photo picker, show up in the strip, its
 * caption and the badge on the button, and can be sent without any text. User, level and settings
 * are shared by the whole process, so the fixture resets them around each test.
 */
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"

#include <gtest/gtest.h>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/CommentKit/AddCommentImageView.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/Shared/CommentKit/PhotoCell.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "testing/ScreenExpectations.h"
#include "testing/AppStandInServers.h"
#include "tests/app/Comments/CommentBarTestSupport.h"

namespace {

class NVWorkCommentPlugInTabBarViewTest : public CommentBarFixture {
 protected:
  NVWorkCommentPlugInTabBarViewTest() {
    // Runs before the bar is built, so that the bar can't start with a user or level left by an
    // earlier test.
    resetAccounts();
    bar = place(NVWorkCommentPlugInTabBarView::create());
    bar->setMaxLenth(120);
    bar->SetPlaceHolderText("请输入不少于5个字的评论");
    bar->SetPlazzaParam();
  }
  ~NVWorkCommentPlugInTabBarViewTest() override {
    resetAccounts();
    MHXfrSettings::resetToDefaults();
  }
  static void resetAccounts() {
    UserManager::resetForTesting();
    foundation::UserDefaults::resetStandardUserDefaults();
  }

  void logInAtLevel(const std::string& level) {
    apptest::logIn("101");  // a reader of level 5
    // Written after the login, so that the level under test replaces whatever the login stored.
    foundation::UserDefaults::standardUserDefaults().setString(UIViewControllerKP_helper::kExpLevelKey, level);
  }
  void tapAdd() { ASSERT_TRUE(ui::testing::tap(bar->addPicButton())); }
  // Both must agree: the button's selected state and the strip's visibility are separate and could
  // drift apart.
  bool stripOpen() { return bar->addPicButton()->isSelected() && !bar->commentImageView()->isHidden(); }
  static NVWorkCommentPlugInTabBarView::Pictures pictures(int count) {
    // The same small image repeated; the tests using it care about the number and place of
    // pictures, not their content.
    return NVWorkCommentPlugInTabBarView::Pictures(static_cast<std::size_t>(count),
                                                   graphics::Image::solidColor(graphics::Color::black(), {4, 4}));
  }

  std::shared_ptr<NVWorkCommentPlugInTabBarView> bar;
};

TEST_F(NVWorkCommentPlugInTabBarViewTest, LevelGateOpensTheStripOnlyFromLevelFive) {
  tapAdd();
  EXPECT_EQ(toast(), "请先登录");
  EXPECT_FALSE(stripOpen());

  advance(2);
  // A missing level is refused just like one that is too low. Level 4 is left out here because it
  // leads to a request, which the next test covers.
  for (const std::string level : {"", "3"}) {
    logInAtLevel(level);
    tapAdd();
    EXPECT_EQ(toast(), NVWorkCommentPlugInTabBarView::kLevelMessage);
    EXPECT_FALSE(stripOpen());
    advance(2);
  }

  logInAtLevel("5");
  tapAdd();
  advance(CommentPlugInTabBarView::kMoveDuration);
  EXPECT_TRUE(stripOpen());
  EXPECT_TRUE(bar->faceView()->isHidden());
  // The strip is as high as the face panel, 253 points, which is why swapping one for the other
  // below leaves the bar in place.
  EXPECT_EQ(top(*bar), kScreenHeight - 253 - 51);

  // The face button takes the strip's place and keeps the bar where it is.
  ASSERT_TRUE(ui::testing::tap(bar->faceButton()));
  advance(CommentPlugInTabBarView::kMoveDuration);
  EXPECT_FALSE(bar->addPicButton()->isSelected());
  EXPECT_TRUE(bar->commentImageView()->isHidden());
  EXPECT_FALSE(bar->faceView()->isHidden());
  EXPECT_EQ(top(*bar), kScreenHeight - 253 - 51);
}

TEST_F(NVWorkCommentPlugInTabBarViewTest, LevelFourAsksTheServerAndKeepsTheNewLevel) {
  auto server = apptest::startStandInServers();
  ASSERT_TRUE(server);
  // The stored level is one short while the server knows this reader as level 5, so the tap has to
  // ask before it can open the strip.
  logInAtLevel("4");
  tapAdd();
  // The answer arrives later, so the test waits for the strip instead of checking right after the
  // tap.
  ASSERT_TRUE(runUntil([&] { return stripOpen(); }));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(UIViewControllerKP_helper::kExpLevelKey),
            "5");
  // From now on no request is needed.
  server.reset();
  // The strip is open, so this tap closes it. The next one has to open it again from the stored
  // "5", with no server left to answer.
  tapAdd();
  EXPECT_FALSE(bar->addPicButton()->isSelected());
  tapAdd();
  EXPECT_TRUE(bar->addPicButton()->isSelected());
}

TEST_F(NVWorkCommentPlugInTabBarViewTest, PicturesAloneCanBeSentAndTheBadgeCountsThem) {
  logInAtLevel("6");
  tapAdd();
  bar->commentImageView()->pickPictures(pictures(3));
  EXPECT_TRUE(ui::testing::isVisible(*bar->picCountLabel()));
  EXPECT_EQ(bar->picCountLabel()->text(), "3");
  bar->commentImageView()->deletePictureAtIndex(0);
  EXPECT_EQ(bar->picCountLabel()->text(), "2");
  EXPECT_EQ(bar->getCommentImageArr()->size(), 2u);

  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  // A second tap within the delay still gives a single send, as with text.
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(1);
  // The sent text is empty: the pictures alone got it past the blank check, and the owner reads
  // them through getCommentImageArr().
  EXPECT_EQ(sent, std::vector<std::string>{""});
  EXPECT_FALSE(bar->addPicButton()->isSelected());

  bar->StopEdit();
  // Clearing a comment with pictures takes both calls here. With text and pictures gone, the next
  // tap is refused as blank again.
  bar->refreshAddPicView();
  EXPECT_TRUE(bar->picCountLabel()->isHidden());
  EXPECT_TRUE(bar->getCommentImageArr()->empty());

  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  EXPECT_EQ(toast(), CommentPlugInTabBarView::kBlankMessage);
  advance(1);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(NVWorkCommentPlugInTabBarViewTest, NinePicturesEndTheStripWithoutItsAddCellAndEachHasItsDeleteBadge) {
  logInAtLevel("6");
  tapAdd();
  advance(CommentPlugInTabBarView::kMoveDuration);
  auto strip = bar->commentImageView();
  const auto item = [&](int index) {
    // Null when there is no such item, which is how the missing add cell is recognised below.
    return std::dynamic_pointer_cast<PhotoCell>(
        ui::testing::showItem(strip->collectionView(), ui::IndexPath::forItem(index, 0)));
  };
  struct Case {
    int pictures;
    bool addCellShown;
    const char* caption;
  };
  // The order matters: 3 and 9 are reached by picking, and 8 by deleting one of the nine. The
  // caption always gives 9 minus the count. The last case shows that the add cell returns once
  // there is room again.
  const Case cases[] = {{3, true, "还可上传6张"}, {9, false, "还可上传0张"}, {8, true, "还可上传1张"}};
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.pictures);
    if (entry.pictures > static_cast<int>(strip->pictures()->size())) {
      // Passes the full number wanted, not the difference to what the strip already holds.
      strip->pickPictures(pictures(entry.pictures));
    } else {
      // The user deletes the first picture.
      auto first = item(0);
      ASSERT_TRUE(first);
      ASSERT_TRUE(ui::testing::tap(first->deleteButton()));
    }
    ASSERT_EQ(static_cast<int>(strip->pictures()->size()), entry.pictures);
    EXPECT_TRUE(ui::testing::showsText(window, entry.caption));
    for (int index = 0; index < entry.pictures; ++index) {
      auto cell = item(index);
      ASSERT_TRUE(cell) << index;
      EXPECT_EQ(cell->accessibilityIdentifier(), "commentPicture" + std::to_string(index));
      EXPECT_TRUE(ui::testing::isVisible(*cell->deleteButton()));
      // Identifiers follow the current position, so after the first of nine is deleted the rest
      // must be numbered 0 to 7.
      EXPECT_EQ(cell->deleteButton()->accessibilityIdentifier(), "deleteCommentPicture" + std::to_string(index));
      EXPECT_EQ(cell->deleteButton()->currentBackgroundImage(), graphics::Image::named("deletePic"));
      for (const auto& finding : ui::testing::checkViewTree(strip)) ADD_FAILURE() << ui::testing::describe(finding);
    }
    // The add cell comes right after the last picture, so its index equals the number of pictures.
    auto last = item(entry.pictures);
    EXPECT_EQ(last != nullptr, entry.addCellShown);
    if (last) {
      EXPECT_EQ(last->accessibilityIdentifier(), "addCommentPicture");
      EXPECT_FALSE(ui::testing::isVisible(*last->deleteButton()));
      for (const auto& finding : ui::testing::checkViewTree(strip)) ADD_FAILURE() << ui::testing::describe(finding);
    }
  }
}

// The strip as the user sees it: squares of 218/720 of the width, 20/720
// in from either side and from the top, each picture and the add picture
// filling its square; the count in the white strip along the bottom.
TEST_F(NVWorkCommentPlugInTabBarViewTest, ThePicturesFillTheirSquaresBetweenMarginsOverTheWhiteCountStrip) {
  logInAtLevel("6");
  tapAdd();
  advance(CommentPlugInTabBarView::kMoveDuration);
  auto strip = bar->commentImageView();
  strip->pickPictures(pictures(2));
  const double unit = kScreenWidth / 720;
  const double side = 218 * unit;
  const double margin = 20 * unit;
  // Rectangles are compared in the strip's coordinates, since a cell's own frame is relative to
  // the view that holds it.
  const auto inStrip = [&](const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), strip.get()); };
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    auto cell = std::dynamic_pointer_cast<PhotoCell>(
        ui::testing::showItem(strip->collectionView(), ui::IndexPath::forItem(index, 0)));
    ASSERT_TRUE(cell);
    const ui::Rect square = inStrip(cell);
    // On a width of 720 the squares start at 20, 256 and 492. The third ends at 710, so all three
    // fit beside each other.
    EXPECT_NEAR(square.x(), margin + index * (side + 18 * unit), 0.01);
    EXPECT_NEAR(square.y(), margin, 0.01);
    EXPECT_NEAR(square.width(), side, 0.01);
    EXPECT_NEAR(square.height(), side, 0.01);
    EXPECT_EQ(inStrip(cell->imageView()), square);
    EXPECT_TRUE(testsupport::seesPicture(cell->imageView()));
    // The third square is the add cell, which shows its own picture in the same full-size image
    // view.
    if (index == 2) {
      EXPECT_EQ(cell->imageView()->image(), graphics::Image::named("addCommentPic"));
    }
  }
  // The last square keeps the margin to the right end of the strip.
  auto content = strip->collectionView()->contentSize();
  // On a width of 720 this makes 40 + 654 + 36 = 730, slightly wider than the strip, so the right
  // margin is reached by scrolling.
  EXPECT_NEAR(content.width, 2 * margin + 3 * side + 2 * 18 * unit, 0.01);

  auto caption = ui::testing::findByText(strip, "还可上传7张");
  ASSERT_TRUE(caption);
  const ui::Rect line = inStrip(caption);
  EXPECT_NEAR(line.maxY(), strip->bounds().height(), 0.01);
  EXPECT_NEAR(line.height(), 78 * unit, 0.01);
  EXPECT_EQ(line.width(), kScreenWidth);
  EXPECT_EQ(caption->backgroundColor(), graphics::Color::whiteColor());
  EXPECT_TRUE(testsupport::seesText("还可上传7张"));
  EXPECT_TRUE(testsupport::viewTreeLooksRight(strip));
}

TEST_F(NVWorkCommentPlugInTabBarViewTest, ButtonsStayAtTheBottomOfAGrowingRow) {
  EXPECT_EQ(bar->commentButton()->frame().x(), kScreenWidth - 50);
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("好"));
  // Editing moves the send button 5 points to the left of its resting place.
  EXPECT_EQ(bar->commentButton()->frame().x(), kScreenWidth - 55);
  EXPECT_EQ(top(*bar), kKeyboardTop - 51);
  for (int typed = 0; typed < 200 && bar->MaxHeight() == 51; ++typed) ASSERT_TRUE(ui::testing::typeText("w"));
  const double grown = bar->MaxHeight();
  ASSERT_GT(grown, 51);
  EXPECT_EQ(top(*bar), kKeyboardTop - grown);
  EXPECT_EQ(bar->addPicButton()->frame(), ui::Rect(10, grown - 39.5, 30, 30));
  // Sits over the upper right corner of the add button, which spans 10 to 40, and moves down with
  // it as the row grows.
  EXPECT_EQ(bar->picCountLabel()->frame(), ui::Rect(28, grown - 40, 15, 15));
  EXPECT_EQ(bar->faceButton()->frame(), ui::Rect(50, grown - 39.5, 30, 30));
}

TEST_F(NVWorkCommentPlugInTabBarViewTest, TheAddCellOpensThePickerAndItsPhotosReplaceThePictures) {
  sdk::PhotoLibrary::resetForTesting();
  // Fills the library after the reset and before the picker is opened, so the picker finds these
  // four pictures and no others.
  sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), 4);
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  logInAtLevel("6");
  tapAdd();
  advance(CommentPlugInTabBarView::kMoveDuration);
  auto strip = bar->commentImageView();
  // Returns null instead of asserting, because the ASSERT macros can't be used in a function that
  // returns a value; each caller asserts on the result.
  const auto openPicker = [&]() -> std::shared_ptr<JKImagePickerController> {
    // The add cell's index moves with the number of pictures, so it is worked out anew for each
    // opening.
    const auto add = ui::IndexPath::forItem(static_cast<long>(strip->pictures()->size()), 0);
    if (!ui::testing::selectItem(strip->collectionView(), add)) return nullptr;
    advance(1);
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(rootController->presentedViewController());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<JKImagePickerController>(navigation->viewControllers().front());
  };
  auto picker = openPicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumNumberOfSelection, 9u);
  // Starts at item 1 and ticks three cells, leaving item 0 alone.
  for (std::size_t item = 1; item <= 3; ++item) ASSERT_TRUE(ui::testing::tap(picker->cells().at(item)->checkButton()));
  ASSERT_TRUE(ui::testing::tap(picker->finishButton()));
  advance(1);
  ASSERT_EQ(strip->pictures()->size(), 3u);
  ASSERT_EQ(strip->assetsArray().size(), 3u);
  const auto third = strip->assetsArray()[2];
  strip->deletePictureAtIndex(1);
  ASSERT_EQ(strip->assetsArray().size(), 2u);
  // Pictures and assets are parallel lists: deleting picture 1 must drop asset 1 as well, so the
  // former third moves up to its place.
  EXPECT_EQ(strip->assetsArray()[1], third);

  picker = openPicker();
  ASSERT_TRUE(picker);
  // The picker opens with the two remaining photos already chosen, so finishing it again would
  // keep them.
  EXPECT_EQ(picker->selectedAssetArray->size(), 2u);
  picker->cancelEventDidTouched();
  advance(1);
  // Cancelling leaves the strip's pictures as they were.
  EXPECT_EQ(strip->pictures()->size(), 2u);
  sdk::PhotoLibrary::resetForTesting();
}

}  // namespace
