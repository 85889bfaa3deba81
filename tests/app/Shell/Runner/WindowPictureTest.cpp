// The screen as shots show it: frames of the comic home, filled from the
// stand-in servers, drawn with kept drawings and filtered pictures, held
// pixel for pixel against the same screens drawn afresh.
#include "app/Shell/Runner/WindowPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/General/Views/KPNaviBar.h"
#include "app/Home/HomeBookTileView.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeTestSupport.h"
#include "app/Home/HomeVerticalComicCell.h"
#include "app/Home/HomeVerticalComicPageController.h"
#include "app/Home/HomeViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Pictures.h"

namespace {

// Covers are filtered once into kept copies. Filtering a picture in place
// samples it a little differently depending on how much of it the clip lets
// through (a cover half under the title bar comes out a few levels off the
// same cover in full), so a whole kept copy can differ from a cover drawn in
// place by that much; everything else matches exactly.
constexpr int kFilterRounding = 4;

// The view shows its own picture: a placeholder shows while a picture loads,
// and the loaded one can replace it after a shot.
bool showsLoadedPicture(const ui::ImageView& view) {
  return view.image() && view.image()->size().width > 0 && net::ImageViewLoader::activeURL(view).empty();
}

class WindowPictureTest : public hometest::HomeFixture {
 protected:
  ~WindowPictureTest() override { AppScreens::resetForTesting(); }

  // The comic home with every section and every cover on screen loaded.
  std::shared_ptr<HomeViewController> openLoadedHome() {
    auto home = HomeViewController::create();
    show(home);
    const bool loaded = waitFor([&] {
      for (const auto& section : KPHomeParsing::recommendSections()) {
        if (home->recommendController()->booksOfSection(section.tag).empty()) return false;
      }
      return true;
    });
    EXPECT_TRUE(loaded && waitForCovers());
    return home;
  }

  bool waitForCovers() {
    return waitFor([&] {
      for (const auto& tile : ui::testing::findAllVisible<HomeBookTileView>(_window)) {
        if (!showsLoadedPicture(*tile->coverView())) return false;
      }
      return true;
    });
  }

  static ::testing::AssertionResult looksAsDrawnAfresh(const std::shared_ptr<const graphics::Image>& shot) {
    auto fresh = ui::testing::renderScreenAfresh(2);
    if (!shot || !fresh) return ::testing::AssertionFailure() << "no picture";
    auto difference = ui::testing::comparePictures(*shot, *fresh);
    if (difference.within(kFilterRounding)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference.differingPixels << " pixels differ, by up to "
                                         << difference.largestDifference << ", first at "
                                         << difference.firstDifference;
  }
  static ::testing::AssertionResult shotLooksAsDrawnAfresh() { return looksAsDrawnAfresh(WindowPicture::render(2)); }
};

TEST_F(WindowPictureTest, TheComicHomeLooksAsDrawnAfreshWhileScrolling) {
  auto home = openLoadedHome();
  ASSERT_TRUE(shotLooksAsDrawnAfresh());
  auto table = home->recommendController()->tableView();
  // Scroll frames one after another, each drawn from what the ones before kept.
  const std::vector<double> offsets = {6.0, 12.0, 123.25, 300.0, 451.7, 900.0, 0.0};
  std::vector<std::shared_ptr<const graphics::Image>> shots;
  for (double offset : offsets) {
    table->setContentOffset({0, offset});
    EXPECT_TRUE(waitForCovers());
    shots.push_back(WindowPicture::render(2));
  }
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    table->setContentOffset({0, offsets[i]});
    EXPECT_TRUE(looksAsDrawnAfresh(shots[i])) << "scrolled to " << offsets[i];
  }
}

TEST_F(WindowPictureTest, TheVerticalComicPageLooksAsDrawnAfresh) {
  auto home = openLoadedHome();
  ASSERT_TRUE(shotLooksAsDrawnAfresh());
  home->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
  advance(KPNaviBar::kMoveDuration);
  ASSERT_TRUE(waitFor([&] {
    for (const auto& cell : ui::testing::findAllVisible<HomeVerticalComicCell>(_window)) {
      if (!showsLoadedPicture(*cell->pictureView())) return false;
    }
    return true;
  }));
  EXPECT_TRUE(shotLooksAsDrawnAfresh());
}

TEST_F(WindowPictureTest, AnUnchangedScreenGivesTheSameShotAgain) {
  openLoadedHome();
  auto first = WindowPicture::render(2);
  auto second = WindowPicture::render(2);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(ui::testing::comparePictures(*first, *second).identical());
  EXPECT_TRUE(first->isOpaque());
  EXPECT_EQ(first->pixelWidth(), 750);
  EXPECT_EQ(first->pixelHeight(), 1334);
}

}  // namespace
