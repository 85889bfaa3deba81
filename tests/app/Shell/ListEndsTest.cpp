// Every paged list of every screen of the table (tablescreens::all()), found
// on the screen itself: a scroll view with a load-more footer, on the screen
// or on a page of a pager, each page visited with a swipe. Each list is
// paged to its end as a user pages it, with swipes up past its end, against
// the stand-in, which logs the rows of every page it serves (ListPage).
//
// - A swipe past the end leaves the list at its end: every swipe that brings
//   no rows leaves the list resting at its end, and the end where it was (a
//   footer that hides gives its height back, and the list springs back by
//   as much, to its first row when it is short); one more swipe up once the
//   list is paged leaves it there.
// - Every row the stand-in served for the list shows once, in the stand-in's
//   order, and the end says so: the footer shows its no-more state. Both
//   forms of a list's last page are served: the page that brings the last
//   rows and ends the list, and the empty page after them; each with the
//   pages each list serves, with pages of three rows (the stand-in's
//   listPageSize), so that a short list pages too, and with pages of half
//   the list, so that every list of two rows or more ends on a later page.
//
// A row is recognised by its words: the texts of the served row (not ids,
// times, counts or addresses) that its cell shows. A list's rows are the
// pages of one request (its action and its parameters but the position),
// from its last first page on.
//
// A screen that asked the stand-in for a list page that no list of the
// screen pages to its end is a finding: ListEndsOpen.txt names those that
// are known, "SCREEN ACTION" with the reason above it; any other fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/Shell/TableScreensFixture.h"
#include "tools/devserver/ListPage.h"

namespace listends {

using foundation::Value;
using devserver::DevServer;

// How far past its end a swipe pulls a list.
constexpr double kPastTheEnd = 160;
// More swipes than the longest list of the stand-in at scale 1 takes in
// pages of three rows (a reader's comment messages), with room.
constexpr int kMostSwipes = 120;

// The paging positions of a request: the rest of its parameters name the list.
bool isPosition(const std::string& key) {
  static const std::set<std::string> keys = {"start", "end", "beginId", "sign", "time", "timestamp", "page"};
  return keys.count(key) > 0;
}

// One list of the stand-in: an action and the parameters that pick its rows.
std::string listKey(const DevServer::Call& call) {
  std::vector<std::string> parts;
  for (const auto& [key, value] : call.parameters) {
    if (!isPosition(key)) parts.push_back(key + "=" + value);
  }
  std::sort(parts.begin(), parts.end());
  std::string key = call.action.empty() ? call.path : call.action;
  for (const std::string& part : parts) key += " " + part;
  return key;
}
std::string actionOf(const std::string& key) { return key.substr(0, key.find(' ')); }

// The rows the stand-in served for a list: from its last first page on, each
// position once (the last answer for it), and whether a page ended it.
struct Served {
  std::vector<Value> rows;
  bool ended = false;
};

Served servedRows(const std::vector<DevServer::Call>& calls, const std::string& key) {
  // A list opened at a row ("type" 2 or 3) pages on in another form: its
  // first page is the action's last first page.
  const auto ofList = [&](const DevServer::Call& call) {
    return call.page && (listKey(call) == key || (call.page->from == 0 && actionOf(listKey(call)) == actionOf(key)));
  };
  bool ownFirst = false;
  for (const auto& call : calls) ownFirst = ownFirst || (call.page && call.page->from == 0 && listKey(call) == key);
  std::size_t first = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].page && calls[i].page->from == 0 && (ownFirst ? listKey(calls[i]) == key : ofList(calls[i]))) first = i;
  }
  std::map<std::size_t, const devserver::ServedPage*> pages;
  for (std::size_t i = first; i < calls.size(); ++i) {
    if (i == first || (calls[i].page && listKey(calls[i]) == key)) pages[calls[i].page->from] = &*calls[i].page;
  }
  Served served;
  for (const auto& [from, page] : pages) {
    for (const Value& row : page->rows) served.rows.push_back(row);
    served.ended = served.ended || page->ends;
  }
  return served;
}

// --- Words ---

std::size_t codePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
bool hasNonAscii(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
// The text without emoticon codes ("[哈哈]"), which show as pictures.
std::string withoutEmoticons(const std::string& text) {
  std::string plain;
  bool inCode = false;
  for (char c : text) {
    if (c == '[') inCode = true;
    if (!inCode) plain += c;
    if (c == ']') inCode = false;
  }
  return plain;
}

// The words a row may show: its texts with a character beyond ASCII (ids,
// times, counts and addresses have none), its fields' too, but not those of
// the lists it holds (a comment's replies are rows of their own).
void collectWords(const Value& value, std::set<std::string>& words) {
  if (value.is_string()) {
    const std::string text = withoutEmoticons(value.get<std::string>());
    if (hasNonAscii(text) && codePoints(text) >= 2 && text.find("://") == std::string::npos) words.insert(text);
  } else if (value.is_object()) {
    for (const Value& item : value) collectWords(item, words);
  }
}

// Each row's words, without those every row has (a city, the one author of
// a person's works): they tell no row from another.
std::vector<std::set<std::string>> rowWords(const std::vector<Value>& rows) {
  std::vector<std::set<std::string>> words(rows.size());
  std::map<std::string, std::size_t> rowsWith;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    collectWords(rows[i], words[i]);
    for (const std::string& word : words[i]) ++rowsWith[word];
  }
  if (rows.size() < 3) return words;
  for (auto& own : words) {
    std::set<std::string> telling;
    for (const std::string& word : own) {
      if (rowsWith[word] < rows.size()) telling.insert(word);
    }
    if (!telling.empty()) own = std::move(telling);
  }
  return words;
}

bool cellShows(const std::string& cellText, const std::set<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& word) { return cellText.find(word) != std::string::npos; });
}

// --- The list on the screen ---

// What a row (or item) of the list shows, and its section.
struct Cell {
  long section = 0;
  std::string text;
};

// What each row (or item) of the list shows, in order, each scrolled into view.
std::vector<Cell> cellTexts(const std::shared_ptr<ui::ScrollView>& list) {
  std::vector<Cell> texts;
  const auto textOf = [](const std::shared_ptr<ui::View>& cell) {
    std::string text;
    if (!cell) return text;
    for (const std::string& shown : ui::testing::visibleTexts(cell)) text += shown + "\n";
    return text;
  };
  if (auto table = std::dynamic_pointer_cast<ui::TableView>(list)) {
    for (long section = 0; section < table->numberOfSections(); ++section) {
      // A section's header may be a row of the list (a floor above its replies).
      const ui::Rect header = table->rectForHeaderInSection(section);
      if (header.height() > 0) {
        ui::testing::scrollTo(table, {0, std::clamp(header.y(), table->minimumContentOffset().y,
                                                    table->maximumContentOffset().y)});
        if (const std::string text = textOf(table->headerViewForSection(section)); !text.empty()) {
          texts.push_back({section, text});
        }
      }
      for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
        texts.push_back({section, textOf(ui::testing::showRow(table, ui::IndexPath::forRow(row, section)))});
      }
    }
  } else if (auto grid = std::dynamic_pointer_cast<ui::CollectionView>(list)) {
    for (long section = 0; section < grid->numberOfSections(); ++section) {
      for (long item = 0; item < grid->numberOfItemsInSection(section); ++item) {
        texts.push_back({section, textOf(ui::testing::showItem(grid, ui::IndexPath::forItem(item, section)))});
      }
    }
  }
  return texts;
}

// The words of the lists a row holds (a floor's replies), which show as
// rows of their own under it.
void collectNestedWords(const Value& value, std::set<std::string>& words) {
  if (value.is_array()) {
    for (const Value& item : value) collectWords(item, words);
  }
  if (value.is_object() || value.is_array()) {
    for (const Value& item : value) collectNestedWords(item, words);
  }
}

// Compares the rows shown with the rows served, from the end of the list
// back: each served row has its cell, in order, each row whose words show
// at all showing in its own; rows of the lists a row holds (a floor's
// replies) may show between them, and cells above the first row (a post,
// the user's own place) are no rows of the list. Empty when they agree,
// else what differs.
std::string compareRows(const std::vector<Cell>& cells, const std::vector<Value>& rows) {
  const std::vector<std::set<std::string>> words = rowWords(rows);
  std::set<std::string> own;
  for (const auto& rowOwn : words) own.insert(rowOwn.begin(), rowOwn.end());
  std::set<std::string> nested;
  for (const Value& row : rows) collectNestedWords(row, nested);
  for (const std::string& word : own) nested.erase(word);
  // A row's cell shows the longest of its words the list shows anywhere,
  // or two of them: a reply naming a floor's author is not the floor.
  std::vector<std::set<std::string>> shown(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (const std::string& word : words[row]) {
      if (std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) { return cell.text.find(word) != std::string::npos; })) {
        shown[row].insert(word);
      }
    }
  }
  const auto showsRow = [&](const std::string& text, std::size_t row) {
    const auto count = static_cast<std::size_t>(std::count_if(
        shown[row].begin(), shown[row].end(), [&](const std::string& word) { return text.find(word) != std::string::npos; }));
    if (count == 0) return false;
    const auto longest = std::max_element(shown[row].begin(), shown[row].end(), [](const auto& a, const auto& b) {
      return codePoints(a) < codePoints(b);
    });
    return text.find(*longest) != std::string::npos || count >= std::min<std::size_t>(2, shown[row].size());
  };
  const auto showsAnywhere = [&](std::size_t row) { return !shown[row].empty(); };
  std::ostringstream faults;
  long cell = static_cast<long>(cells.size()) - 1;
  for (long row = static_cast<long>(rows.size()) - 1; row >= 0; --row) {
    const auto index = static_cast<std::size_t>(row);
    const bool checkable = showsAnywhere(index);
    // Rows of a list the row above holds come between; a row whose words
    // show nowhere takes the cell it meets.
    while (checkable && cell >= 0) {
      const std::string& text = cells[static_cast<std::size_t>(cell)].text;
      if (showsRow(text, index) || !cellShows(text, nested)) break;
      --cell;
    }
    if (cell < 0) {
      faults << rows.size() - index - 1 << " rows shown of the " << rows.size()
             << " served; the first one missing (row " << index + 1 << ") has the words";
      for (const std::string& word : words[index]) faults << " \"" << word.substr(0, 40) << "\"";
      return faults.str();
    }
    const std::string& text = cells[static_cast<std::size_t>(cell)].text;
    if (checkable && !showsRow(text, index)) {
      faults << "row " << index + 1 << " of " << rows.size() << " shows \"" << text.substr(0, 80)
             << "\" where the served row's words are";
      for (const std::string& word : words[index]) faults << " \"" << word.substr(0, 40) << "\"";
      return faults.str();
    }
    --cell;
  }
  return faults.str();
}

// How many cells show some of the rows.
std::size_t cellsShowing(const std::vector<Cell>& cells, const std::vector<Value>& rows) {
  const std::vector<std::set<std::string>> words = rowWords(rows);
  return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [&](const Cell& cell) {
    return std::any_of(words.begin(), words.end(), [&](const auto& own) { return cellShows(cell.text, own); });
  }));
}

// The paged lists the user sees now: scroll views with a load-more footer.
std::vector<std::shared_ptr<ui::ScrollView>> visibleLists(const std::shared_ptr<ui::View>& root) {
  std::vector<std::shared_ptr<ui::ScrollView>> lists;
  for (const auto& view : ui::testing::findAllVisible<ui::ScrollView>(root)) {
    if (view->refreshFooter()) lists.push_back(view);
  }
  return lists;
}

// Pagers whose pages hold paged lists, or whose pages are screens of their
// own (which may join the pager only once it reaches them): a paging scroll
// view across.
std::vector<std::shared_ptr<ui::ScrollView>> listPagers(const std::shared_ptr<ui::View>& root) {
  std::vector<std::shared_ptr<ui::ScrollView>> pagers;
  for (const auto& view : ui::testing::findAllVisible<ui::ScrollView>(root)) {
    if (!view->isPagingEnabled() || view->contentSize().width < view->bounds().width() * 1.5) continue;
    const auto inside = ui::testing::findAll<ui::ScrollView>(view);
    const bool holdsLists =
        std::any_of(inside.begin(), inside.end(), [](const auto& list) { return list->refreshFooter() != nullptr; });
    const auto& pages = view->subviews();
    const bool holdsScreens =
        std::any_of(pages.begin(), pages.end(), [](const auto& page) { return page->nextResponderOverride() != nullptr; });
    if (holdsLists || holdsScreens) pagers.push_back(view);
  }
  return pagers;
}

double endOffset(const ui::ScrollView& list) { return list.maximumContentOffset().y; }
// Where the list's scrolling ends below its rows: its footer's room included.
double scrollBottom(const ui::ScrollView& list) { return list.contentSize().height + list.contentInset().bottom; }

// "SCREEN ACTION" lines of the lists known not to be paged to their end.
std::set<std::string> openLists() {
  std::set<std::string> lines;
  std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "ListEndsOpen.txt");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') lines.insert(line);
  }
  return lines;
}

class ListEnds : public tablescreens::TableScreensFixture {
 public:
  // API calls so far (pictures and uploads are no lists).
  std::size_t apiCalls() const {
    std::size_t count = 0;
    for (const auto& call : _server->calls()) {
      if (call.role != devserver::ServerRole::image && call.role != devserver::ServerRole::upload) ++count;
    }
    return count;
  }
  // Lets a page come and the footer end its refreshing on the next turns.
  void letPageCome() {
    waitIdle();
    advance(0.5);
    waitIdle();
  }
  // One swipe up that pulls the list past its end, let go without a fling;
  // the list comes to rest.
  void swipePastTheEnd(const std::shared_ptr<ui::ScrollView>& list) {
    list->layoutIfNeeded();
    const double delta = endOffset(*list) - list->contentOffset().y + kPastTheEnd;
    auto finger = ui::testing::beginDrag(list, {0, delta});
    ui::testing::release(finger, list);
    letPageCome();
  }
  // Swipes until the list asks for nothing more. Whether it got there;
  // each swipe that brought no rows and left the list anywhere but at its
  // end (back up, or past it), or moved its end back (the end's footer gave
  // its height back: the list springs back by as much), is noted in moves.
  bool pageToEnd(const std::shared_ptr<ui::ScrollView>& list, std::vector<std::string>* moves = nullptr) {
    for (int swipe = 0, quiet = 0; swipe < kMostSwipes; ++swipe) {
      const std::size_t before = apiCalls();
      const double height = list->contentSize().height;
      const double from = list->contentOffset().y;
      const double bottomBefore = scrollBottom(*list);
      swipePastTheEnd(list);
      const double rest = list->contentOffset().y;
      const double end = endOffset(*list);
      const bool grew = list->contentSize().height != height;
      const bool atEnd = std::abs(rest - end) <= 0.5;
      const bool movedBack = (swipe > 0 && rest < from - 0.5) || scrollBottom(*list) < bottomBefore - 0.5;
      if (moves && !grew && (!atEnd || movedBack)) {
        std::ostringstream move;
        move << "swipe " << swipe + 1 << " from " << from << " rests at " << rest << ", the end at " << end
             << "; the list's bottom from " << bottomBefore << " to " << scrollBottom(*list);
        moves->push_back(move.str());
      }
      quiet = apiCalls() == before && !grew ? quiet + 1 : 0;
      if (quiet == 2) return true;
    }
    return false;
  }

  // Visits every paged list of the screen, those on a pager's pages too.
  void eachList(const std::function<void(const std::shared_ptr<ui::ScrollView>& list, const std::string& where)>& visit) {
    std::set<ui::ScrollView*> seen;
    const auto visitShown = [&](const std::string& where) {
      for (const auto& list : visibleLists(_window)) {
        if (!seen.insert(list.get()).second) continue;
        const std::string id = list->accessibilityIdentifier();
        visit(list, where + (id.empty() ? "list" : id));
      }
    };
    visitShown("");
    for (const auto& pager : listPagers(_window)) {
      const double width = pager->bounds().width();
      const auto pages = static_cast<int>(std::lround(pager->contentSize().width / width));
      for (int page = 0; page < pages; ++page) {
        if (std::abs(pager->contentOffset().x - page * width) > 1) {
          ui::testing::scrollTo(pager, {page * width, pager->contentOffset().y});
          letPageCome();
        }
        visitShown("page " + std::to_string(page + 1) + " ");
      }
    }
  }
};

class ListEndTest : public ListEnds, public ::testing::WithParamInterface<std::size_t> {};

// A list paged to its end rests there, and one more swipe up past the end
// leaves it there: it neither springs back nor jumps to its first row.
TEST_P(ListEndTest, ASwipePastTheEndLeavesTheListAtItsEnd) {
  const tablescreens::TableScreen& screen = tablescreens::all()[GetParam()];
  open(screen);
  eachList([&](const std::shared_ptr<ui::ScrollView>& list, const std::string& where) {
    SCOPED_TRACE(screen.maker + " " + where);
    std::vector<std::string> moves;
    EXPECT_TRUE(pageToEnd(list, &moves)) << "the list kept loading";
    const double end = list->contentOffset().y;
    EXPECT_NEAR(end, endOffset(*list), 0.5) << "paged to its end, the list rests past it";
    swipePastTheEnd(list);
    advance(1);
    EXPECT_NEAR(list->contentOffset().y, end, 0.5) << "one more swipe moved the list";
    EXPECT_NEAR(list->contentOffset().y, endOffset(*list), 0.5) << "the list rests past its end";
    for (const std::string& move : moves) ADD_FAILURE() << "a swipe at the end moved the list: " << move;
  });
}

INSTANTIATE_TEST_SUITE_P(ListEnds, ListEndTest, ::testing::Range<std::size_t>(0, tablescreens::all().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = tablescreens::all()[info.param].maker;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name + std::to_string(info.param);
                         });

// The two forms of a list's last page, with the pages as each list serves
// them, with pages of three rows, so that a short list pages too, and with
// pages of half the list, so that the last page of every list of two rows
// or more is a later page.
struct EndForm {
  const char* name;
  const char* setting;
  const char* pageSize;
};
constexpr EndForm kEndForms[] = {{"LastRows", "rows", ""},
                                 {"EmptyPage", "empty", ""},
                                 {"LastRowsSmallPages", "rows", "3"},
                                 {"EmptyPageSmallPages", "empty", "3"},
                                 {"LastRowsHalfPages", "rows", devserver::ListPage::kHalfPages},
                                 {"EmptyPageHalfPages", "empty", devserver::ListPage::kHalfPages}};

class ListRowsTest : public ListEnds, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

// Paged to its end, a list shows every row the stand-in served for it once,
// in the stand-in's order, and its footer says that no more follow.
TEST_P(ListRowsTest, EveryServedRowShowsOnceInOrderAndTheEndSaysSo) {
  const tablescreens::TableScreen& screen = tablescreens::all()[std::get<0>(GetParam())];
  const EndForm& form = kEndForms[std::get<1>(GetParam())];
  _server->context().setSetting(devserver::ListPage::kEndSetting, form.setting);
  _server->context().setSetting(devserver::ListPage::kPageSizeSetting, form.pageSize);
  _server->clearCalls();
  open(screen);
  std::set<std::string> pagedKeys;
  eachList([&](const std::shared_ptr<ui::ScrollView>& list, const std::string& where) {
    SCOPED_TRACE(screen.maker + " " + where + ", last page: " + form.name);
    const std::size_t before = _server->calls().size();
    EXPECT_TRUE(pageToEnd(list)) << "the list kept loading";
    const std::vector<DevServer::Call> calls = _server->calls();
    // The list's request: the one it paged with, else the one whose rows it shows.
    std::set<std::string> keys;
    for (std::size_t i = before; i < calls.size(); ++i) {
      if (calls[i].page) keys.insert(listKey(calls[i]));
    }
    if (keys.empty()) {
      for (const auto& call : calls) {
        if (call.page) keys.insert(listKey(call));
      }
    }
    const std::vector<Cell> cells = cellTexts(list);
    // Of several, the one whose rows the list shows as served, else the one
    // it shows most rows of, else the one with most of the rows it shows.
    std::string key;
    std::tuple<bool, std::size_t, std::size_t> best{false, 0, 0};
    for (const std::string& candidate : keys) {
      const std::vector<Value> rows = servedRows(calls, candidate).rows;
      const bool rowsFit = rows.size() <= cells.size();
      const std::tuple<bool, std::size_t, std::size_t> score{
          !rows.empty() && compareRows(cells, rows).empty(), cellsShowing(cells, rows), rowsFit ? rows.size() : 0};
      if (key.empty() || score > best) {
        best = score;
        key = candidate;
      }
    }
    if (key.empty()) {
      // Nothing served: a list with no rows ends as its first page says.
      return;
    }
    pagedKeys.insert(key);
    const Served served = servedRows(calls, key);
    std::cout << "[lists] " << screen.maker << " " << where << " " << form.name << ": " << actionOf(key) << " "
              << served.rows.size() << " rows served, " << cells.size() << " cells\n";
    EXPECT_TRUE(served.ended) << actionOf(key) << ": the list never asked for its end";
    const std::string faults = compareRows(cells, served.rows);
    EXPECT_TRUE(faults.empty()) << actionOf(key) << " (" << served.rows.size() << " rows served, " << cells.size()
                                << " rows shown): " << faults;
    // At its end the footer says that no more follow; an empty list says so
    // in its own words.
    if (served.rows.empty()) return;
    swipePastTheEnd(list);
    auto footer = list->refreshFooter();
    ASSERT_TRUE(footer);
    EXPECT_FALSE(footer->isFooterHidden()) << "the end of the list does not show";
    EXPECT_EQ(footer->state(), ui::RefreshState::noMoreData) << footer->stateLabel()->text();
    EXPECT_TRUE(ui::testing::isVisible(*footer->stateLabel()) &&
                footer->stateLabel()->text() == footer->title(ui::RefreshState::noMoreData))
        << "the end shows \"" << footer->stateLabel()->text() << "\"";
  });
  // Every list the screen was served is one of those paged to the end.
  const std::set<std::string> known = openLists();
  std::set<std::string> unpaged;
  std::set<std::string> pagedActions;
  for (const std::string& key : pagedKeys) pagedActions.insert(actionOf(key));
  for (const auto& call : _server->calls()) {
    if (call.page && !pagedActions.count(actionOf(listKey(call)))) unpaged.insert(actionOf(listKey(call)));
  }
  for (const std::string& action : unpaged) {
    const std::string line = screen.maker + " " + action;
    EXPECT_TRUE(known.count(line)) << line << ": the screen was served a list page of a list it does not page";
  }
}

INSTANTIATE_TEST_SUITE_P(ListEnds, ListRowsTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, tablescreens::all().size()),
                                            ::testing::Range<std::size_t>(0, std::size(kEndForms))),
                         [](const ::testing::TestParamInfo<ListRowsTest::ParamType>& info) {
                           std::string name = tablescreens::all()[std::get<0>(info.param)].maker;
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name + std::to_string(std::get<0>(info.param)) + "_" +
                                  kEndForms[std::get<1>(info.param)].name;
                         });

}  // namespace listends
