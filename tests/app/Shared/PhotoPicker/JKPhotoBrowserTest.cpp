/*
 * Opens the full-screen photo browser without a picker and checks that its page number follows the
 * scroll position. Four sample photos are loaded from the shared library, and scrolling is
 * imitated by setting the offset and calling the end-of-scroll callback by hand.
 */
#include "app/Shared/PhotoPicker/JKPhotoBrowser.h"

#include <gtest/gtest.h>

#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class JKPhotoBrowserTest : public MainLoopFixture {
 protected:
  testsupport::TemporarySandbox sandbox;
};

TEST_F(JKPhotoBrowserTest, ThePageFollowsTheSettledOffset) {
  sdk::PhotoLibrary::resetForTesting();
  sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), 4);
  // Without access the library returns no albums, and at(0) below would throw.
  sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
  const auto photos = sdk::PhotoLibrary::shared().assetsGroups(sdk::PhotoMediaType::image).at(0)->assets();
  auto browser = JKPhotoBrowser::create(ui::Screen::mainScreen().bounds());
  // Pages count from 0, so page 2 reads "3/4" and sits at an offset of two page widths.
  browser->setCurrentPage(2);
  browser->setAssetsArray(photos);
  EXPECT_EQ(browser->numberLabel()->text(), "3/4");
  const double page = browser->collectionView()->bounds().width();
  EXPECT_DOUBLE_EQ(browser->collectionView()->contentOffset().x, 2 * page);
  browser->collectionView()->setContentOffset({3 * page, 0});
  browser->scrollViewDidEndDecelerating(*browser->collectionView());
  EXPECT_EQ(browser->numberLabel()->text(), "4/4");
  // Without a picker nothing counts as selected.
  EXPECT_FALSE(browser->checkButton()->isSelected());
  sdk::PhotoLibrary::resetForTesting();
}

}  // namespace
