/*
 * Checks the generated fixture data and the paging that serves lists of it. The fixture tests each
 * generate their own data, then compare two generations or follow ids between books, chapters,
 * readers and authors. The paging test builds a server context over such data and runs plain
 * numbers through the pages. Its settings live in that context, so each check there depends on the
 * setting written last.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"

namespace {

using devserver::FixtureData;

TEST(FixtureData, IsTheSameOnEveryStartAndItsIdsAreUnique) {
  const FixtureData first = FixtureData::generate();
  const FixtureData second = FixtureData::generate();
  ASSERT_EQ(first.comics().size(), static_cast<std::size_t>(FixtureData::kComicCount));
  // One set takes book ids, titles and chapter ids together, so a value shared between these kinds
  // fails as well as one repeated within a kind.
  std::set<std::string> ids;
  for (std::size_t i = 0; i < first.comics().size(); ++i) {
    const auto& book = first.comics()[i];
    EXPECT_EQ(book.title, second.comics()[i].title);
    EXPECT_EQ(book.views, second.comics()[i].views);
    EXPECT_TRUE(ids.insert(book.id).second) << book.id;
    EXPECT_TRUE(ids.insert(book.title).second) << book.title;
    for (const auto& chapter : book.chapters) {
      EXPECT_TRUE(ids.insert(chapter.id).second) << chapter.id;
      // Compares addresses: the lookup has to return the chapter stored inside the book, not an
      // equal copy. This is why book and chapter are bound by reference.
      EXPECT_EQ(first.chapter(chapter.id), &chapter);
      EXPECT_GT(chapter.pageCount, 0);
    }
  }
  EXPECT_EQ(first.comments().size(), second.comments().size());
}

TEST(FixtureData, LooksUpBooksUsersAndLists) {
  const FixtureData data = FixtureData::generate();
  EXPECT_EQ(data.comic("1001")->id, "1001");
  // comic() answers null for 5001 although book() finds that id on the next line, so the two
  // lookups differ in reach.
  EXPECT_EQ(data.comic("5001"), nullptr);
  EXPECT_EQ(data.book("5001")->viewType, 2);
  EXPECT_EQ(data.chapter("1001999"), nullptr);
  EXPECT_EQ(data.userNamed("reader1")->id, "101");
  EXPECT_EQ(data.commentsOf("1001").size(), 5u);
  const auto byUpdate = data.comicsByUpdate();
  // Equal times pass, so books updated together may come in either order.
  for (std::size_t i = 1; i < byUpdate.size(); ++i) EXPECT_GE(byUpdate[i - 1]->updateTime, byUpdate[i]->updateTime);
  for (const auto* book : data.comicsWithTag("热血")) {
    EXPECT_NE(std::find(book->tags.begin(), book->tags.end(), "热血"), book->tags.end());
  }
  // Without this an empty result would pass the loop above with no book checked.
  EXPECT_FALSE(data.comicsWithTag("热血").empty());
}

TEST(FixtureData, KnowsTheReadersAndTheCommunityAsPeople) {
  const FixtureData data = FixtureData::generate();
  EXPECT_EQ(data.person("101")->nickname, "读者小明");
  EXPECT_EQ(data.person("301")->nickname, "圈友301");
  EXPECT_EQ(data.person("999")->id, "999");
  // Members never log in.
  EXPECT_EQ(data.user("301"), nullptr);
  // Near misses of the ids accepted above: 1000 is one past 999, and a lenient number parser would
  // read "0301" as 301 and "30a" as 30.
  for (const char* id : {"", "0", "0301", "1000", "30a", "-5"}) EXPECT_FALSE(data.person(id).has_value()) << id;
  // A book names its author by the one name of the author's id.
  for (const auto* books : {&data.comics(), &data.novels()}) {
    for (const auto& book : *books) {
      ASSERT_TRUE(data.person(book.authorId)) << book.id;
      EXPECT_EQ(data.person(book.authorId)->nickname, book.author) << book.id;
    }
  }
}

// A list of 25 rows by pages of 10, in both forms of its end and forced
// either way by the setting.
TEST(ListPage, EndsOnTheLastRowsOrOnTheEmptyPageAfterThem) {
  const devserver::FixtureData data = devserver::FixtureData::generate();
  devserver::FixturePictures pictures(data);
  devserver::ServerContext context(data, pictures, {}, [](std::string_view) {});
  std::vector<foundation::Value> items;
  for (int i = 0; i < 25; ++i) items.emplace_back(i);
  using Form = devserver::ListPage::EndForm;
  struct Case {
    const char* start;
    Form form;
    const char* setting;
    std::size_t count;
    const char* end;
  };
  // Of 25 rows, five remain from 20. The lastRows form ends there with "0", while emptyPage
  // answers "25" and ends only on the empty page served from 25. A start of "-3" is served like
  // "0", and "99" gives no rows and ends.
  const std::vector<Case> cases = {
      {"0", Form::lastRows, "", 10, "10"},    {"10", Form::lastRows, "", 10, "20"},
      {"20", Form::lastRows, "", 5, "0"},     {"", Form::lastRows, "", 10, "10"},
      {"99", Form::lastRows, "", 0, "0"},     {"-3", Form::lastRows, "", 10, "10"},
      {"20", Form::emptyPage, "", 5, "25"},   {"25", Form::emptyPage, "", 0, "0"},
      {"20", Form::lastRows, "empty", 5, "25"}, {"25", Form::lastRows, "empty", 0, "0"},
      {"20", Form::emptyPage, "rows", 5, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.setting);
    // Written on each pass, since the context is shared and a form forced by one case would
    // otherwise carry into the next.
    context.setSetting(devserver::ListPage::kEndSetting, c.setting);
    const devserver::ListPage page = devserver::ListPage::of(items.size(), c.start, 10, context, c.form);
    const foundation::Value shown = page.data(items);
    EXPECT_EQ(shown["data"].size(), c.count);
    EXPECT_EQ(foundation::stringValue(shown, "end"), c.end);
    const devserver::DevReply reply = page.reply(shown);
    ASSERT_TRUE(reply.servedPage);
    EXPECT_EQ(reply.servedPage->rows, shown["data"]);
    EXPECT_EQ(reply.servedPage->ends, std::string(c.end) == "0");
  }
  // Smaller pages: every list pages by at most that many rows.
  context.setSetting(devserver::ListPage::kEndSetting, "");
  context.setSetting(devserver::ListPage::kPageSizeSetting, "4");
  // The setting of 4 caps the 10 asked for: the page holds rows 20 to 23, so its exclusive bound
  // and the next start are both 24.
  const devserver::ListPage small = devserver::ListPage::of(items.size(), "20", 10, context);
  EXPECT_EQ(small.to(), 24u);
  EXPECT_EQ(small.next(), 24u);
  // Half pages: every list of two rows or more comes in two pages.
  context.setSetting(devserver::ListPage::kPageSizeSetting, devserver::ListPage::kHalfPages);
  struct Half {
    std::size_t total;
    const char* start;
    std::size_t from, to;
    bool ends;
  };
  // An odd total puts the larger half first: five rows come as 0 to 3, then 3 to 5. The size asked
  // for still caps a page, so of 40 rows the first page stops at 10 and not at 20.
  for (const Half& c : {Half{2, "0", 0, 1, false}, Half{2, "1", 1, 2, true}, Half{5, "0", 0, 3, false},
                        Half{5, "3", 3, 5, true}, Half{1, "0", 0, 1, true}, Half{40, "0", 0, 10, false}}) {
    SCOPED_TRACE(std::to_string(c.total) + " from " + c.start);
    const devserver::ListPage half = devserver::ListPage::of(c.total, c.start, 10, context);
    EXPECT_EQ(half.from(), c.from);
    EXPECT_EQ(half.to(), c.to);
    EXPECT_EQ(half.ends(), c.ends);
  }
}

}  // namespace
