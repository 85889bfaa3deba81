// The circle post rows keep their measured heights: a page's rows keep
// theirs while more pages load, and a row whose text changes, or a screen
// that narrows, gets its rows measured again.
#include "app/Circle/CircleHome/CirclePostRowHeight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TableView.h"

namespace {

constexpr const char* kCirclePostsAction = "get_plaza_works_list";

// Two lines on a 375-point screen, three on a 320-point one.
std::string twoOrThreeLinePost() {
  std::string text;
  for (int n = 0; n < 44; ++n) text += "圈";
  return text;
}

class CirclePostRowHeightTest : public plazatest::PlazaFixture {
 protected:
  ~CirclePostRowHeightTest() override { foundation::Device::resetForTesting(); }

  static std::shared_ptr<PlazaAnnounceModel> post(const std::string& id, const std::string& content) {
    return PlazaAnnounceModel::initDataWithDic(foundation::Value{{"id", id}, {"content", content}});
  }
};

TEST_F(CirclePostRowHeightTest, AKeptHeightFollowsAnEditedPostAndANarrowerScreen) {
  // A circle page row without pictures is its text and 128: the text label
  // sized to fit, 15-point lines of 21.72 each in the app's font, to the
  // half point above (22, 43.5, 65.5).
  RowHeightCache kept;
  auto edited = post("7", "短");
  EXPECT_NEAR(CirclePostRowHeight::rowHeight(*edited, CirclePostRowHeight::kCircleWithoutPictures, kept),
              22 + 128, 1e-9);

  edited->content = twoOrThreeLinePost();
  EXPECT_NEAR(CirclePostRowHeight::rowHeight(*edited, CirclePostRowHeight::kCircleWithoutPictures, kept),
              43.5 + 128, 1e-9);

  foundation::Device::current().setScreenSize({320, 568});
  EXPECT_NEAR(CirclePostRowHeight::rowHeight(*edited, CirclePostRowHeight::kCircleWithoutPictures, kept),
              65.5 + 128, 1e-9);
  EXPECT_EQ(kept.keptCount(), 1u);
}

TEST_F(CirclePostRowHeightTest, ACirclePageMeasuresItsRowsAgainOnlyWhenTheyChange) {
  auto page = PlazaPersonPageTableVC::create("801");
  show(page);
  ASSERT_TRUE(waitFor([&] { return page->posts().size() >= 10; }));
  drain();
  auto table = page->tableView();
  pullUp(table, kCirclePostsAction);
  ASSERT_TRUE(waitFor([&] { return page->posts().size() >= 20; }));
  drain();
  const auto rowHeight = [&](std::size_t row) {
    table->layoutIfNeeded();
    return table->rectForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(row), 1)).height();
  };
  const auto freshHeight = [&](std::size_t row) {
    return CirclePostRowHeight::rowHeight(*page->posts()[row], CirclePostRowHeight::kCircleWithoutPictures);
  };
  for (std::size_t row = 0; row < page->posts().size(); ++row) {
    EXPECT_NEAR(rowHeight(row), freshHeight(row), 1e-6) << row;
  }

  // The first post is edited: its row takes the new text's height.
  const std::shared_ptr<PlazaAnnounceModel>& first = page->posts().front();
  first->content = twoOrThreeLinePost();
  first->works_pic.clear();
  const double before = rowHeight(0);
  table->reloadData();
  EXPECT_NEAR(rowHeight(0), freshHeight(0), 1e-6);
  EXPECT_DOUBLE_EQ(rowHeight(0), 43.5 + 128);  // two lines, no pictures
  EXPECT_NE(rowHeight(0), before);

  // The screen narrows: every row is measured at the new width.
  foundation::Device::current().setScreenSize({320, 568});
  const double wide = rowHeight(0);
  table->reloadData();
  for (std::size_t row = 0; row < page->posts().size(); ++row) {
    EXPECT_NEAR(rowHeight(row), freshHeight(row), 1e-6) << row;
  }
  EXPECT_GT(rowHeight(0), wide);
  EXPECT_DOUBLE_EQ(rowHeight(0), 65.5 + 128);  // three lines on 320 points
}

}  // namespace
