#include <gtest/gtest.h>

#include <set>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"

namespace {

using devserver::FixtureData;

TEST(FixtureData, IsTheSameOnEveryStartAndItsIdsAreUnique) {
  const FixtureData first = FixtureData::generate();
  const FixtureData second = FixtureData::generate();
  ASSERT_EQ(first.comics().size(), static_cast<std::size_t>(FixtureData::kComicCount));
  std::set<std::string> ids;
  for (std::size_t i = 0; i < first.comics().size(); ++i) {
    const auto& book = first.comics()[i];
    EXPECT_EQ(book.title, second.comics()[i].title);
    EXPECT_EQ(book.views, second.comics()[i].views);
    EXPECT_TRUE(ids.insert(book.id).second) << book.id;
    EXPECT_TRUE(ids.insert(book.title).second) << book.title;
    for (const auto& chapter : book.chapters) {
      EXPECT_TRUE(ids.insert(chapter.id).second) << chapter.id;
      EXPECT_EQ(first.chapter(chapter.id), &chapter);
      EXPECT_GT(chapter.pageCount, 0);
    }
  }
  EXPECT_EQ(first.comments().size(), second.comments().size());
}

TEST(FixtureData, LooksUpBooksUsersAndLists) {
  const FixtureData data = FixtureData::generate();
  EXPECT_EQ(data.comic("1001")->id, "1001");
  EXPECT_EQ(data.comic("5001"), nullptr);
  EXPECT_EQ(data.book("5001")->viewType, 2);
  EXPECT_EQ(data.chapter("1001999"), nullptr);
  EXPECT_EQ(data.userNamed("reader1")->id, "101");
  EXPECT_EQ(data.commentsOf("1001").size(), 5u);
  const auto byUpdate = data.comicsByUpdate();
  for (std::size_t i = 1; i < byUpdate.size(); ++i) EXPECT_GE(byUpdate[i - 1]->updateTime, byUpdate[i]->updateTime);
  for (const auto* book : data.comicsWithTag("热血")) {
    EXPECT_NE(std::find(book->tags.begin(), book->tags.end(), "热血"), book->tags.end());
  }
  EXPECT_FALSE(data.comicsWithTag("热血").empty());
}

TEST(FixtureData, KnowsTheReadersAndTheCommunityAsPeople) {
  const FixtureData data = FixtureData::generate();
  EXPECT_EQ(data.person("101")->nickname, "读者小明");
  EXPECT_EQ(data.person("301")->nickname, "圈友301");
  EXPECT_EQ(data.person("999")->id, "999");
  // Members never log in.
  EXPECT_EQ(data.user("301"), nullptr);
  for (const char* id : {"", "0", "0301", "1000", "30a", "-5"}) EXPECT_FALSE(data.person(id).has_value()) << id;
  // A book names its author by the one name of the author's id.
  for (const auto* books : {&data.comics(), &data.novels()}) {
    for (const auto& book : *books) {
      ASSERT_TRUE(data.person(book.authorId)) << book.id;
      EXPECT_EQ(data.person(book.authorId)->nickname, book.author) << book.id;
    }
  }
}

TEST(FixtureJSON, PagesEndWithZero) {
  std::vector<foundation::Value> items;
  for (int i = 0; i < 25; ++i) items.emplace_back(i);
  struct Case {
    const char* start;
    std::size_t count;
    const char* end;
  };
  for (const Case& c : std::vector<Case>{{"0", 10, "10"}, {"10", 10, "20"}, {"20", 5, "0"}, {"", 10, "10"},
                                         {"99", 0, "0"}, {"-3", 10, "10"}}) {
    SCOPED_TRACE(c.start);
    const foundation::Value page = devserver::FixtureJSON::page(items, c.start, 10);
    EXPECT_EQ(page["data"].size(), c.count);
    EXPECT_EQ(foundation::stringValue(page, "end"), c.end);
  }
}

}  // namespace
