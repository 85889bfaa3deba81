/*
 * Runs the photo picker inside a real navigation window against a sample photo library, and checks
 * it from the request for access to the assets handed back. The fixture resets the shared library
 * and camera state, fills two albums, and open() presents a freshly configured picker over the
 * root screen. Tests then tap cells, buttons and the photo browser, letting time advance where
 * animations or prompts are involved. Outcomes are read from the picker's selection, from what the
 * window shows, and from a delegate that records its calls.
 */
#include "app/Shared/PhotoPicker/JKImagePickerController.h"

#include <gtest/gtest.h>

#include "app/Shared/PhotoPicker/JKPhotoBrowser.h"
#include "app/Shared/PhotoPicker/JKPromptView.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"

namespace {

void resetPickerState() {
  sdk::PhotoLibrary::resetForTesting();
  sdk::ImagePicker::resetForTesting();
}

class PickerResults : public JKImagePickerControllerDelegate {
 public:
  // Both vectors grow together, so sources[i] belongs to picked[i], and their size tells how often
  // the picker finished.
  void imagePickerControllerDidSelectAssets(JKImagePickerController&, const Assets& assets, bool isSource) override {
    picked.push_back(assets);
    sources.push_back(isSource);
  }
  void imagePickerControllerDidCancel(JKImagePickerController&) override { ++cancels; }
  std::vector<Assets> picked;
  std::vector<bool> sources;
  int cancels = 0;
};

class JKImagePickerControllerTest : public NavigationWindowFixture {
 protected:
  JKImagePickerControllerTest() : NavigationWindowFixture(resetPickerState) {}

  void SetUp() override {
    showNavigationWindow("发布");
    // Twelve pictures go into the library's own folder and two into a subfolder, which becomes a
    // second album. The camera roll shows both sets, 12 + 2 = 14 photos.
    sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), 12);
    sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder() / "旅行", 2);
  }
  // Settings and preselected photos are in place before the picker is presented, because
  // presenting it starts the access check and the loading of the grid. The closing settle and
  // drain let that work finish, so tests can read the cells straight away.
  void open(unsigned long maximum, const JKImagePickerController::Assets& preselected = {}) {
    picker = JKImagePickerController::create();
    picker->delegate = results;
    picker->showsCancelButton = true;
    picker->allowsMultipleSelection = true;
    picker->minimumNumberOfSelection = 1;
    picker->maximumNumberOfSelection = maximum;
    *picker->selectedAssetArray = preselected;
    _root->presentViewController(ui::NavigationController::create(picker), false);
    settle();
    drain();
  }
  // Cell 0 is the camera, so photos start at item 1; at() throws for an item past the end. A
  // failed ASSERT leaves just this helper, not the test that called it.
  void tick(std::size_t item) { ASSERT_TRUE(ui::testing::tap(picker->cells().at(item)->checkButton())); }

  std::shared_ptr<PickerResults> results = std::make_shared<PickerResults>();
  std::shared_ptr<JKImagePickerController> picker;
};

TEST_F(JKImagePickerControllerTest, UndecidedAccessAsksAndLoadsTheCameraRollOnConsent) {
  open(9);
  EXPECT_EQ(sdk::PhotoLibrary::shared().authorizationStatus(), sdk::PhotoAuthorizationStatus::authorized);
  ASSERT_TRUE(picker->selectAssetsGroup());
  EXPECT_EQ(picker->selectAssetsGroup()->name(), sdk::PhotoLibrary::kCameraRollName);
  // Fourteen photos plus the camera cell make 15; the camera cell comes first and carries no
  // asset.
  EXPECT_EQ(picker->cells().size(), 14u + 1);
  EXPECT_FALSE(picker->cells().front()->asset());
  EXPECT_TRUE(picker->titleButton()->isEnabled());
  EXPECT_FALSE(picker->finishButton()->isHidden());
}

TEST_F(JKImagePickerControllerTest, DeniedAccessShowsTheToastAndOnlyTheCameraCell) {
  for (const auto status : {sdk::PhotoAuthorizationStatus::denied, sdk::PhotoAuthorizationStatus::restricted}) {
    sdk::PhotoLibrary::shared().setAuthorizationStatus(status);
    open(9);
    EXPECT_TRUE(toast(JKImagePickerController::kAlbumDeniedText));
    EXPECT_EQ(picker->cells().size(), 1u);
    // With access denied the finish button does not exist at all, so the pointer is null; it is
    // not merely hidden.
    EXPECT_FALSE(picker->finishButton());
    // The next round presents from _root again, so this picker has to be gone first.
    picker->dismissViewController(false);
    settle();
    advance(2);
  }
}

TEST_F(JKImagePickerControllerTest, RefusingWhenAskedLeavesTheGridEmpty) {
  // Access is still undecided here; the refusal comes as the answer to the picker's own question
  // and must end the same way as access denied beforehand.
  sdk::PhotoLibrary::shared().setAnswerWhenAsked(sdk::PhotoAuthorizationStatus::denied);
  open(9);
  EXPECT_TRUE(toast(JKImagePickerController::kAlbumDeniedText));
  EXPECT_EQ(picker->cells().size(), 1u);
}

TEST_F(JKImagePickerControllerTest, AFullSelectionRefusesMorePhotosAndTheCamera) {
  open(2);
  tick(1);
  tick(2);
  EXPECT_EQ(picker->finishLabel()->text(), "2");
  // With a maximum of 2 and two photos ticked, the third tick is turned away: the selection stays
  // at 2 and the prompt names the limit.
  tick(3);
  EXPECT_EQ(picker->selectedAssetArray->size(), 2u);
  ASSERT_TRUE(JKPromptView::current());
  EXPECT_EQ(JKPromptView::current()->message(), "最多选择2张照片");
  // The camera would add a photo as well, so a full selection blocks it too, and the picker stays
  // the visible screen.
  ASSERT_TRUE(ui::testing::tap(picker->cells().front()->photoButton()));
  settle();
  EXPECT_EQ(visible(), picker);

  tick(1);  // unticks
  EXPECT_EQ(picker->selectedAssetArray->size(), 1u);
  ASSERT_TRUE(ui::testing::tap(picker->finishButton()));
  settle();
  ASSERT_EQ(results->picked.size(), 1u);
  EXPECT_EQ(results->picked[0].size(), 1u);
  EXPECT_EQ(results->sources, std::vector<bool>{false});
}

TEST_F(JKImagePickerControllerTest, FullPromptsShowWithTheirPictureAndLeaveNothingOverTheComposer) {
  open(2);
  tick(1);
  tick(2);
  tick(3);
  advance(0.35);
  EXPECT_TRUE(testsupport::seesText("最多选择2张照片"));
  EXPECT_TRUE(testsupport::seesPicture(ui::testing::findFirst<ui::ImageView>(JKPromptView::current())));
  EXPECT_TRUE(testsupport::screenLooksRight());
  advance(1);
  tick(4);  // a second prompt within the first one's time
  advance(0.35);
  // One match means the second prompt replaced the first; two labels would mean they lie on top of
  // each other.
  EXPECT_EQ(ui::testing::findAllByText(_window, "最多选择2张照片").size(), 1u);
  picker->dismissViewController(false);
  settle();
  // Waits out the second prompt's full time after the picker has gone, so a prompt stuck in the
  // window would still be found by the checks below.
  advance(JKPromptView::kShowTime + 0.35);
  EXPECT_EQ(visible(), _root);
  EXPECT_FALSE(testsupport::seesText("最多选择2张照片"));
  EXPECT_FALSE(ui::testing::findFirst<JKPromptView>(_window));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(JKImagePickerControllerTest, TheBrowsersCloseButtonShowsAndLeavesTheSelectionAsItWas) {
  open(9);
  tick(2);
  ASSERT_TRUE(ui::testing::tap(find("picker.cell.4.photo")));
  advance(1);
  ASSERT_TRUE(find("photoBrowser"));
  const auto close = find("photoBrowser.close");
  ASSERT_TRUE(close);
  EXPECT_TRUE(testsupport::seesPicture(ui::testing::findFirst<ui::ImageView>(close)));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ASSERT_TRUE(ui::testing::tap(close));
  // The browser slides away, so it stays in the window until the animation has run; the extra 0.05
  // carries the clock past its end.
  advance(JKPhotoBrowser::kSlideDuration + 0.05);
  EXPECT_FALSE(find("photoBrowser"));
  EXPECT_EQ(visible(), picker);
  EXPECT_EQ(picker->selectedAssetArray->size(), 1u);
  EXPECT_TRUE(results->picked.empty());
}

TEST_F(JKImagePickerControllerTest, EveryPhotoAndItsTickAnswerToTheirOwnIds) {
  open(9);
  // The photos of the camera roll follow the camera cell.
  const std::size_t items = picker->cells().size();
  ASSERT_GT(items, 5u);
  // Ids use the cell index, camera included: with 15 cells the photos answer to 1 to 14, while 0
  // and 15 must find nothing.
  for (std::size_t item = 1; item < items; ++item) {
    EXPECT_TRUE(find("picker.cell." + std::to_string(item) + ".photo")) << item;
    EXPECT_TRUE(find("picker.cell." + std::to_string(item) + ".check")) << item;
  }
  EXPECT_FALSE(find("picker.cell." + std::to_string(items) + ".photo"));
  EXPECT_FALSE(find("picker.cell.0.photo"));
  ASSERT_TRUE(ui::testing::tap(find("picker.cell.3.check")));
  ASSERT_TRUE(ui::testing::tap(find("picker.cell.5.check")));
  ASSERT_EQ(picker->selectedAssetArray->size(), 2u);
  // The selection keeps the order of ticking, so cell 3 comes before cell 5.
  EXPECT_EQ((*picker->selectedAssetArray)[0]->identity(), picker->cells().at(3)->asset()->identity());
  EXPECT_EQ((*picker->selectedAssetArray)[1]->identity(), picker->cells().at(5)->asset()->identity());
  EXPECT_TRUE(shows("2"));

  ASSERT_TRUE(ui::testing::tap(find("picker.cell.4.photo")));
  advance(1);
  ASSERT_TRUE(find("photoBrowser"));
  // Browser pages count from 0 and leave out the camera cell, so cell 4 opens page 3.
  EXPECT_TRUE(find("photoBrowser.page.3"));
}

TEST_F(JKImagePickerControllerTest, TheCameraCellShowsAWhiteCameraOnADarkTile) {
  open(9);
  const auto camera = find("picker.camera");
  ASSERT_TRUE(camera);
  ASSERT_TRUE(ui::testing::isVisible(*camera));
  const auto drawn = ui::testing::snapshot(camera, 1);
  ASSERT_TRUE(drawn);
  const auto corner = drawn->colorAt(2, 2);
  // Opacity is checked first, since a transparent pixel could also have a low red value and pass
  // for a dark tile.
  EXPECT_GT(corner.alpha, 0.9);
  EXPECT_LT(corner.red, 0.4) << "the tile is dark";
  int white = 0;
  for (int y = 0; y < drawn->pixelHeight(); ++y) {
    for (int x = 0; x < drawn->pixelWidth(); ++x) {
      const auto color = drawn->colorAt(x, y);
      // All three channels must be high, so a bright but coloured pixel does not count as white.
      if (color.red > 0.9 && color.green > 0.9 && color.blue > 0.9) ++white;
    }
  }
  EXPECT_GT(white, 40) << "the camera is drawn in white";
  const double middle = drawn->pixelWidth() / 2.0;
  EXPECT_LT(drawn->colorAt(static_cast<int>(middle), 2).red, 0.4) << "with the tile around it";
}

TEST_F(JKImagePickerControllerTest, NoMaximumMeansNoLimit) {
  // A maximum of 0 switches the limit off, so twelve ticks in a row must neither be refused nor
  // raise a prompt.
  open(0);
  // The current prompt is static state, so the test compares it before and after the ticks instead
  // of expecting none.
  const auto promptBefore = JKPromptView::current();
  for (std::size_t item = 1; item <= 12; ++item) tick(item);
  EXPECT_EQ(picker->selectedAssetArray->size(), 12u);
  EXPECT_EQ(JKPromptView::current(), promptBefore);
}

// The tick mark answers a little below and to the left of itself, so a
// thumb near it ticks the photo rather than opening the browser.
TEST_F(JKImagePickerControllerTest, ATapJustBesideTheTickTicksThePhoto) {
  open(9);
  const auto check = find("picker.cell.3.check");
  ASSERT_TRUE(check);
  const ui::Rect mark = ui::testing::visibleRectInRoot(*check);
  // The point lies 15 left of the mark's left edge and 15 below its bottom edge: a mark with left
  // edge 100 and bottom 30 is tapped at (85, 45), outside what is drawn.
  ASSERT_TRUE(ui::testing::tapAt(_window, {mark.minX() - 15, mark.maxY() + 15}));
  // Gives a wrongly opened browser time to appear before the check that there is none.
  advance(1);
  EXPECT_FALSE(find("photoBrowser"));
  ASSERT_EQ(picker->selectedAssetArray->size(), 1u);
  EXPECT_EQ((*picker->selectedAssetArray)[0]->identity(), picker->cells().at(3)->asset()->identity());
  EXPECT_TRUE(picker->cells().at(3)->checkButton()->isSelected());
}

TEST_F(JKImagePickerControllerTest, PreselectedPhotosShowTickedAndMarkTheirAlbum) {
  const auto groups = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image);
  ASSERT_TRUE(groups.empty());  // not allowed yet
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  const auto albums = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image);
  ASSERT_EQ(albums.size(), 2u);
  auto travel = albums[1]->assets().front();
  // Selected photos are counted per album by groupName, so the name must be set before the photo
  // is passed in.
  travel->groupName = "旅行";
  open(9, {travel});
  const auto& cells = picker->cells();
  const auto ticked = std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell->isSelected(); });
  // The photo was fetched before the picker existed, yet exactly one of the picker's own cells
  // must recognise it as selected.
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(picker->assetsGroupsView()->selectedAssetCount().at("旅行"), 1);
}

TEST_F(JKImagePickerControllerTest, CancelOnlyTellsTheDelegate) {
  open(9);
  tick(1);
  // One photo is ticked, so this also shows that cancelling does not hand over a pending
  // selection.
  picker->cancelEventDidTouched();
  EXPECT_EQ(results->cancels, 1);
  EXPECT_TRUE(results->picked.empty());
}

TEST_F(JKImagePickerControllerTest, APhotoFromTheCameraFinishesAtOnce) {
  open(9);
  tick(1);
  ASSERT_TRUE(ui::testing::tap(picker->cells().front()->photoButton()));
  settle();
  auto camera = std::dynamic_pointer_cast<sdk::ImagePicker>(picker->presentedViewController());
  ASSERT_TRUE(camera);
  camera->choose();
  settle();
  drain();
  ASSERT_EQ(results->picked.size(), 1u);
  // The ticked photo and the one from the camera, 1 + 1 = 2, arrive together without a tap on the
  // finish button.
  EXPECT_EQ(results->picked[0].size(), 2u);

  sdk::ImagePicker::setAuthorizationStatus(sdk::ImagePickerSource::camera, sdk::MediaAuthorizationStatus::denied);
  open(9);
  ASSERT_TRUE(ui::testing::tap(picker->cells().front()->photoButton()));
  EXPECT_TRUE(toast(JKImagePickerController::kCameraDeniedText));
}

TEST_F(JKImagePickerControllerTest, TheBrowserOpensOnceAndCountsFromTheTappedPhoto) {
  open(9);
  ASSERT_TRUE(ui::testing::tap(std::static_pointer_cast<ui::View>(picker->cells().at(5)->imageView())));
  // Calls the tap handler directly. Had it been obeyed, there would be two browsers, or the number
  // would read 6/14.
  picker->didTapItemAssetsViewCell(*picker->cells().at(6));  // a second tap while the browser is up
  advance(JKPhotoBrowser::kSlideDuration + 0.05);
  auto browsers = ui::testing::findAll<JKPhotoBrowser>(_window);
  ASSERT_EQ(browsers.size(), 1u);
  // Cell 5 is the fifth photo because the camera takes cell 0, and the total of 14 leaves the
  // camera out.
  EXPECT_EQ(browsers[0]->numberLabel()->text(), "5/14");
  ASSERT_TRUE(ui::testing::tap(browsers[0]->checkButton()));
  EXPECT_EQ(picker->selectedAssetArray->size(), 1u);
  EXPECT_EQ(browsers[0]->finishedButton()->title(), "完成(1)");
}

// The first argument picks the wording: 1 names photos alone, 0 names photos and videos, and an
// unknown value such as 7 gives an empty text. The photo count comes second, the video count
// third.
TEST(JKImagePickerFooter, TheFooterPicksSingularOrPlural) {
  EXPECT_EQ(JKImagePickerController::footerText(1, 1, 0), "1张照片");
  EXPECT_EQ(JKImagePickerController::footerText(1, 12, 0), "12张照片");
  EXPECT_EQ(JKImagePickerController::footerText(0, 3, 1), "3张照片，1个视频");
  EXPECT_EQ(JKImagePickerController::footerText(7, 3, 1), "");
}

}  // namespace
