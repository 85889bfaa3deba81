/*
 * Puts a search bar on screen, works it through simulated focus, typing and taps, and checks what
 * its delegate is told. One recording delegate keeps an event log and a list of reported texts,
 * and it also decides whether typed text is accepted. The tests compare those records with the
 * bar's own state. The bar is laid out in the fixture's root view first, so that frames are known
 * and taps can find their target.
 */
#include "platform/ui/SearchBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace {

using ui::SearchBar;
namespace driver = ui::testing;

class SearchDelegate : public ui::SearchBarDelegate {
 public:
  CallLog log;
  std::vector<std::string> texts;
  // While this is false, text that holds a digit is refused before it reaches the field.
  bool allowDigits = true;

  bool searchBarShouldBeginEditing(SearchBar&) override {
    log.add("shouldBegin");
    return true;
  }
  void searchBarTextDidBeginEditing(SearchBar&) override { log.add("didBegin"); }
  void searchBarTextDidEndEditing(SearchBar&) override { log.add("didEnd"); }
  void textDidChange(SearchBar&, const std::string& text) override { texts.push_back(text); }
  bool shouldChangeTextInRange(SearchBar&, foundation::text::Range, const std::string& text) override {
    return allowDigits || text.find_first_of("0123456789") == std::string::npos;
  }
  // Logging the text with the event lets a test check the key press and the text the bar held at
  // that moment in one entry.
  void searchBarSearchButtonClicked(SearchBar& bar) override { log.add("search:" + bar.text()); }
  void searchBarCancelButtonClicked(SearchBar&) override { log.add("cancel"); }
};

class SearchBarTest : public ListTestFixture {
 protected:
  SearchBarTest() {
    // The height is passed as 0 and the bar supplies its own, which the first test compares with
    // kDefaultHeight.
    bar = SearchBar::create({0, 20, 320, 0});
    bar->setPlaceholder("Search comics");
    bar->setDelegate(delegate);
    root->addSubview(bar);
    root->layoutIfNeeded();
  }
  // The destructor body runs before the members are destroyed, so bar and delegate still exist
  // while focus is given up.
  ~SearchBarTest() override { bar->resignFirstResponder(); }

  std::shared_ptr<SearchBar> bar;
  std::shared_ptr<SearchDelegate> delegate = std::make_shared<SearchDelegate>();
};

TEST_F(SearchBarTest, TypingReportsEachChangeAndTheSearchKeySearches) {
  EXPECT_EQ(bar->frame().height(), SearchBar::kDefaultHeight);
  EXPECT_TRUE(driver::showsText(root, "Search comics"));
  ASSERT_TRUE(driver::focus(bar->searchField()));
  EXPECT_EQ(delegate->log.calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));
  EXPECT_TRUE(bar->isEditing());

  driver::typeText("one");
  EXPECT_EQ(delegate->texts, (std::vector<std::string>{"o", "on", "one"}));
  EXPECT_EQ(bar->searchField()->returnKeyType(), ui::ReturnKeyType::search);
  driver::pressReturn();
  EXPECT_TRUE(delegate->log.has("search:one"));
}

TEST_F(SearchBarTest, TheDelegateFiltersWhatIsTyped) {
  delegate->allowDigits = false;
  driver::focus(bar->searchField());
  driver::typeText("a1b2");
  // Characters are offered one at a time, so refusing "1" and "2" leaves the letters around them
  // in place.
  EXPECT_EQ(bar->text(), "ab");
}

TEST_F(SearchBarTest, CancelButtonShowsOnlyWhenAskedAndReportsTaps) {
  EXPECT_TRUE(bar->cancelButton()->isHidden());
  bar->setShowsCancelButton(true, true);
  bar->setCancelButtonTitle("Close");
  root->layoutIfNeeded();
  EXPECT_FALSE(bar->cancelButton()->isHidden());
  EXPECT_LE(bar->searchField()->frame().maxX(), 320 - SearchBar::kCancelButtonWidth);
  ASSERT_TRUE(driver::tap(driver::findByText(root, "Close")));
  EXPECT_TRUE(delegate->log.has("cancel"));
}

TEST_F(SearchBarTest, ClearingTheFieldIsAChangeButSettingTheTextIsNot) {
  bar->setText("old");
  // Nothing is recorded up to here, so the single empty text expected below can come only from
  // tapping the clear button.
  EXPECT_TRUE(delegate->texts.empty());
  driver::focus(bar->searchField());
  auto clear = bar->searchField()->clearButton();
  ASSERT_NE(clear, nullptr);
  driver::tap(clear);
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(delegate->texts, (std::vector<std::string>{""}));
  bar->resignFirstResponder();
  EXPECT_TRUE(delegate->log.has("didEnd"));
}

}  // namespace
