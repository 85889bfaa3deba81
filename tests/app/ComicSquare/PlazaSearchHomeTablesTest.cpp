// The home lists and theme results of the older plaza search and the search
// overlay, used as a user uses them: reading what shows, tapping words, rows
// and the outside of the bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/Search/PSHomeThemeTable.h"
#include "app/ComicSquare/Search/PSHomeWorkTable.h"
#include "app/ComicSquare/Search/PSThemeResultsTable.h"
#include "app/ComicSquare/Search/PlazaSearchModel.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/ComicSquare/Search/SquareSearchView.h"
#include "app/ComicSquare/View/PlazaHorizontalView.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"

namespace {

using foundation::Value;

// Frames, wrap limits and expected heights below are worked out from this width, so changing it
// moves them together.
constexpr double kHomeScreenWidth = 375;

// Keeps the order of names, so the button at index i is expected to carry names[i]. The words
// share the id "1"; only the name tells them apart.
std::vector<std::shared_ptr<PlazaSearchModel>> homeHotWordsOf(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<PlazaSearchModel>> words;
  for (const auto& name : names) words.push_back(PlazaSearchModel::create(Value{{"id", "1"}, {"name", name}}));
  return words;
}

// Measures without a bound on width or height, so a long word reports its full one-line width
// instead of being wrapped first.
double homeWordWidth(const std::string& word) {
  return graphics::TextMeasure::boundingSize(word, graphics::Font::systemFont(14),
                                             {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded})
      .width;
}

class PlazaSearchHomeTablesTest : public plazatest::PlazaFixture {
 protected:
  using Maker = std::function<std::shared_ptr<PSHomeTable>(const ui::Rect&)>;

  // Both tabs' home lists behave alike.
  static std::vector<std::pair<std::string, Maker>> homeMakers() {
    // The explicit return types turn both concrete tables into the shared base pointer. Tests also
    // pick by position: 0 is the works list, 1 the themes list.
    return {{"works", [](const ui::Rect& frame) -> std::shared_ptr<PSHomeTable> { return PSHomeWorkTable::initWithFrame(frame); }},
            {"themes", [](const ui::Rect& frame) -> std::shared_ptr<PSHomeTable> { return PSHomeThemeTable::initWithFrame(frame); }}};
  }

  // Must run before place(), which adds to _screen. Each call also replaces the navigation stack
  // and window, so find() and shows() then search the newest screen and no longer see an earlier
  // table.
  std::shared_ptr<ui::ViewController> openScreen() {
    _screen = ui::ViewController::create();
    show(_screen);
    settle();
    return _screen;
  }
  template <typename Table>
  void place(const std::shared_ptr<Table>& table) {
    // The table joins the view tree first, then reloads and lays out at once, so rows can be
    // measured and tapped without running the loop. Data has to be set before this, or be followed
    // by another reload.
    _screen->view()->addSubview(table);
    table->reloadData();
    table->layoutIfNeeded();
  }
  std::shared_ptr<PSHomeTable> openHome(const Maker& make, const std::vector<std::string>& hotWords,
                                        const std::vector<std::string>& history = {}) {
    openScreen();
    // The frame starts 45 points down and is 667 - 64 - 45 = 558 points high.
    auto table = make({0, 45, kHomeScreenWidth, 667 - 64 - 45});
    table->setHotSearArray(homeHotWordsOf(hotWords));
    std::vector<std::shared_ptr<SearchModel>> words;
    for (const auto& word : history) words.push_back(SearchModel::create(Value{{"content", word}, {"type", "1"}}));
    table->setHistoryArray(words);
    // Searched words pile up in _searched in the order they were tapped, across tables opened in
    // the same test.
    table->setSearchBlock([this](const std::string& word) { _searched.push_back(word); });
    place(table);
    return table;
  }
  // Gives null when no view has the identifier or the view is not a button. Hidden buttons are
  // still found, which lets the tests ask about unused ones.
  std::shared_ptr<ui::Button> hotButton(std::size_t index) {
    return std::dynamic_pointer_cast<ui::Button>(find("plazaHotWord" + std::to_string(index)));
  }
  // The hot words share a single row, row 0 of section 0, whose height follows the wrapped
  // buttons.
  double hotRowHeight(const std::shared_ptr<PSHomeTable>& table) {
    return table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height();
  }

  std::shared_ptr<ui::ViewController> _screen;
  std::vector<std::string> _searched;
};

TEST_F(PlazaSearchHomeTablesTest, HotWordsSitOnOneLineAndATapSearchesTheWord) {
  for (const auto& [name, make] : homeMakers()) {
    // Both kinds of list run in one fixture, so the word tapped in the first round would otherwise
    // still be here in the second.
    _searched.clear();
    auto table = openHome(make, {"ab", "cd", "ef"});
    for (const char* title : {"  热门搜索:", "  推荐圈子:", "  推荐大神:", "  历史记录:"}) {
      EXPECT_TRUE(shows(title)) << name << title;
    }
    // x carries the expected left edge along the line: 10 for the first button, then the right
    // edge of the one before plus 10. A first button 40 wide ends at 50, so the second must start
    // at 60.
    double x = 10;
    for (std::size_t index = 0; index < 3; ++index) {
      auto button = hotButton(index);
      ASSERT_TRUE(button) << name;
      EXPECT_FALSE(button->isHidden());
      EXPECT_EQ(button->tag(), 1100 + static_cast<long>(index));
      EXPECT_DOUBLE_EQ(button->frame().y(), 10) << name;
      EXPECT_DOUBLE_EQ(button->frame().x(), x) << name;
      x = button->frame().maxX() + 10;
    }
    // Three words fill buttons 0 to 2; the next one exists but stays hidden.
    EXPECT_TRUE(hotButton(3)->isHidden());
    EXPECT_DOUBLE_EQ(hotRowHeight(table), hotButton(0)->frame().maxY() + 10);
    // Index 1 holds "cd". Comparing the whole list also proves that one tap searches once.
    ASSERT_TRUE(ui::testing::tap(hotButton(1)));
    EXPECT_EQ(_searched, (std::vector<std::string>{"cd"})) << name;
  }
}

TEST_F(PlazaSearchHomeTablesTest, HotWordRowsWrapAndShowTwelveAtMost) {
  // Without words the row is 44 high and shows no button.
  auto empty = openHome(homeMakers()[0].second, {});
  EXPECT_DOUBLE_EQ(hotRowHeight(empty), 44);
  EXPECT_TRUE(hotButton(0)->isHidden());

  std::vector<std::string> words;
  // The numbers run from 100 to 114, which keeps the words distinct. With twelve shown, 111 is the
  // last visible word and 112 the first one left out.
  for (int index = 0; index < 15; ++index) words.push_back("热门词语" + std::to_string(100 + index));
  auto table = openHome(homeMakers()[1].second, words);
  bool wrapped = false;
  // Starts at 1 because each button is checked against the one before it, and stops at 11, the
  // last button shown.
  for (std::size_t index = 1; index < 12; ++index) {
    const auto previous = hotButton(index - 1)->frame();
    const auto frame = hotButton(index)->frame();
    // A word wraps when the gap and its width would pass 365, the screen less the right margin.
    // After a button ending at 270, a width of 85 just fits at 365, while 90 reaches 370 and moves
    // down.
    if (previous.maxX() + 10 + frame.width() > kHomeScreenWidth - 10) {
      wrapped = true;
      EXPECT_DOUBLE_EQ(frame.x(), 10) << index;
      EXPECT_DOUBLE_EQ(frame.y(), previous.y() + frame.height() + 10) << index;
    } else {
      EXPECT_DOUBLE_EQ(frame.x(), previous.maxX() + 10) << index;
      EXPECT_DOUBLE_EQ(frame.y(), previous.y()) << index;
    }
  }
  // Without this the loop could pass with every word on one line, and the wrapping branch would go
  // unchecked.
  EXPECT_TRUE(wrapped);
  EXPECT_FALSE(shows("热门词语112"));
  EXPECT_TRUE(shows("热门词语111"));
  // The last button shown is on the lowest line, so its bottom edge plus the 10 margin gives the
  // row height.
  EXPECT_DOUBLE_EQ(hotRowHeight(table), hotButton(11)->frame().maxY() + 10);
}

TEST_F(PlazaSearchHomeTablesTest, AWordWiderThanTheLineStartsANewLineEvenFirst) {
  // Grows until the text is wider than 355, the screen less a margin of 10 on each side.
  std::string wide;
  while (homeWordWidth(wide) <= kHomeScreenWidth - 20) wide += "很长的词";
  const auto frames = PSHomeTable::hotWordFrames({wide}, kHomeScreenWidth);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_DOUBLE_EQ(frames[0].x(), 10);
  // The wrap rule applies to the first word too, so the first line stays empty. With a height of
  // 30 the word sits at 10 + 30 + 10 = 50.
  EXPECT_DOUBLE_EQ(frames[0].y(), 10 + frames[0].height() + 10);
}

TEST_F(PlazaSearchHomeTablesTest, StripsShowTheirListsAndHistoryRowsSearchTheirWords) {
  auto table = openHome(homeMakers()[0].second, {"ab"}, {"最新", "其次", "第三"});
  table->setThemeArray({PlazaModelThemeList::create(Value{{"id", "31"}, {"title", "推荐的圈"}})});
  table->setWorkArray({PlazaModelDashenList::create(Value{{"id", "7"}, {"userid", "41"}, {"nickname", "推荐的人"}})});
  // openHome has already laid the table out, so the lists set since then need a fresh reload and
  // layout to show.
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_TRUE(shows("推荐的圈"));
  EXPECT_TRUE(shows("推荐的人"));
  EXPECT_TRUE(table->themeView()->titleView()->isHidden());
  // For a width of 375 this is about 102.08 points.
  EXPECT_DOUBLE_EQ(table->themeView()->frame().height(), kHomeScreenWidth * 49 / 180);
  EXPECT_EQ(table->workView()->section(), 1);

  EXPECT_TRUE(shows("最新"));
  // forRow takes the row and then the section: this is the third history word, in section 3.
  ASSERT_TRUE(ui::testing::selectRow(table, ui::IndexPath::forRow(2, 3)));
  // The hot-word row only deselects.
  ASSERT_TRUE(ui::testing::selectRow(table, ui::IndexPath::forRow(0, 0)));
  // One entry after two selections: the history row searched its word and the hot-word row added
  // nothing.
  EXPECT_EQ(_searched, (std::vector<std::string>{"第三"}));
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 3)).height(), 44);
}

TEST_F(PlazaSearchHomeTablesTest, SectionTitlesScrollAwayUpToTwentyPoints) {
  std::vector<std::string> history;
  // Twenty history rows of 44 points make 880, more than the 558 of the frame, so the list has
  // room to scroll to the offsets below.
  for (int index = 0; index < 20; ++index) history.push_back("词" + std::to_string(index));
  auto table = openHome(homeMakers()[0].second, {"ab"}, history);
  table->setContentOffset({0, 15});
  // Up to 20 points the top inset is the negated offset, which lets the section titles leave with
  // the rows.
  EXPECT_DOUBLE_EQ(table->contentInset().top, -15);
  table->setContentOffset({0, 40});
  // Past 20 points the inset stops at -20, however far the list goes.
  EXPECT_DOUBLE_EQ(table->contentInset().top, -20);
  table->setContentOffset({0, -30});
  // A negative offset, as in a pull down from the top, leaves the inset at its last value instead
  // of resetting it to 0.
  EXPECT_DOUBLE_EQ(table->contentInset().top, -20);
}

class PlazaThemeResultsTest : public PlazaSearchHomeTablesTest {
 protected:
  // Row i gets the id 300 + i and the title with number i, so a test can tell from the opened page
  // which row was tapped.
  std::shared_ptr<PSThemeResultsTable> openResults(int count) {
    openScreen();
    auto table = PSThemeResultsTable::initWithFrame({0, 45, kHomeScreenWidth, 667 - 64 - 45});
    auto footer = ui::RefreshFooter::create([] {});
    // Starts hidden, so a footer seen later was revealed by the table itself. Its empty callback
    // means that refreshing loads nothing.
    footer->setHidden(true);
    table->setRefreshFooter(footer);
    for (int index = 0; index < count; ++index) {
      table->dataArray().push_back(PlazaModelThemeList::create(
          Value{{"id", std::to_string(300 + index)}, {"title", "圈子" + std::to_string(index)}, {"work_num", "5"}}));
    }
    place(table);
    return table;
  }
};

TEST_F(PlazaThemeResultsTest, TheFooterShowsPastNineRows) {
  // Nine and ten rows sit on either side of the limit.
  EXPECT_TRUE(openResults(9)->refreshFooter()->isHidden());
  auto table = openResults(10);
  EXPECT_FALSE(table->refreshFooter()->isHidden());
  // 375 / 4.8 gives rows of 78.125 points.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), kHomeScreenWidth / 4.8);
  EXPECT_TRUE(shows("圈子0"));
}

TEST_F(PlazaThemeResultsTest, ATapOpensTheThemesPage) {
  auto table = openResults(3);
  // Row identifiers count from 0, so row 1 is the second theme, with id 301.
  ASSERT_TRUE(ui::testing::tap(find("plazaThemeResultRow1")));
  // Lets the push transition finish before the top controller is read.
  settle();
  auto page = std::dynamic_pointer_cast<PlazaThemeDetailController>(_navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->theme_id(), "301");
  EXPECT_EQ(page->theme_name(), "圈子1");
}

class SquareSearchViewTest : public PlazaSearchHomeTablesTest {
 protected:
  std::shared_ptr<SquareSearchView> openOverlay() {
    openScreen();
    // Full screen, over the navigation bar.
    auto overlay = SquareSearchView::create();
    // openScreen has to come first, since it creates the window that the overlay is added to.
    _window->addSubview(overlay);
    overlay->layoutIfNeeded();
    return overlay;
  }
  // A failed ASSERT here returns from this helper alone; the calling test carries on with its next
  // line.
  void typeInto(const std::shared_ptr<SquareSearchView>& overlay, const std::string& text) {
    ASSERT_TRUE(ui::testing::focus(overlay->searchBar()->searchField()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }
};

TEST_F(SquareSearchViewTest, ATapOutsideOrCancelEmptiesTheBarAndTellsTheOwner) {
  auto overlay = openOverlay();
  EXPECT_EQ(overlay->searchBar()->placeholder(), SquareSearchView::kPlaceholder);
  EXPECT_DOUBLE_EQ(overlay->backView()->frame().height(), 64);
  int cancels = 0;
  overlay->setCancelSearch([&] { ++cancels; });

  typeInto(overlay, "海贼");
  EXPECT_EQ(overlay->searchBar()->text(), "海贼");
  // At y 400 the tap lands well below the 64-point back view that holds the bar.
  ASSERT_TRUE(ui::testing::tapAt(_window, {100, 400}));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(overlay->searchBar()->text(), "");
  EXPECT_FALSE(overlay->searchBar()->isEditing());

  typeInto(overlay, "火影");
  ASSERT_TRUE(ui::testing::tap(find("squareSearchCancel")));
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(overlay->searchBar()->text(), "");

  // The search key only ends editing.
  typeInto(overlay, "死神");
  ASSERT_TRUE(ui::testing::pressReturn());
  EXPECT_FALSE(overlay->searchBar()->isEditing());
  EXPECT_EQ(overlay->searchBar()->text(), "死神");
  // Still 2 from the earlier tap and button: the search key kept the text and did not count as a
  // cancel.
  EXPECT_EQ(cancels, 2);
}

// No cancel block is set here, so the overlay must cope with its absence and still clear the bar
// and end editing.
TEST_F(SquareSearchViewTest, CancellingWithoutAnOwnerBlockOnlyClearsTheBar) {
  auto overlay = openOverlay();
  typeInto(overlay, "海贼");
  ASSERT_TRUE(ui::testing::tapAt(_window, {100, 400}));
  EXPECT_EQ(overlay->searchBar()->text(), "");
  EXPECT_FALSE(overlay->searchBar()->isEditing());
}

}  // namespace
