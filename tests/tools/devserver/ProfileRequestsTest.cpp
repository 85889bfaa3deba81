// The personal pages of the stand-in: a member of the community (a circle
// poster, never logged in) has a home page with his picture, and readers
// can follow him; a reader who writes shows his comics and novels, the
// whole lists their "更多" open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/FixtureData.h"

namespace {

class ProfileRequestsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
};

TEST_F(ProfileRequestsTest, ACircleMembersHomePageShowsHisNameAndPicture) {
  const Answer page = comic("c=BookDetail&a=getTaHomepage&target_id=301&userid=101");
  ASSERT_EQ(page.code(), 0) << page.msg();
  EXPECT_EQ(foundation::stringValue(page.data(), "nickname"), "圈友301");
  const std::string head = foundation::stringValue(page.data(), "head");
  ASSERT_TRUE(head.starts_with(server().imageBase())) << head;
  const Answer picture = get(head.substr(head.find("/images/")));
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.contentType, "image/png");

  const Answer followed = post("/rilo_app/app/?c=Plaza/PlazaWorkCollect&a=add_my_plaza_concern",
                               {{"userid", "101", "", ""}, {"id", "301", "", ""}});
  EXPECT_EQ(followed.code(), 0) << followed.msg();
  EXPECT_EQ(foundation::stringValue(comic("c=BookDetail&a=getTaHomepage&target_id=301&userid=101").data(),
                                    "is_concern"),
            "1");
  // Nobody has an id past the community's.
  EXPECT_NE(comic("c=BookDetail&a=getTaHomepage&target_id=1000&userid=101").code(), 0);
}

TEST_F(ProfileRequestsTest, AWritingReadersHomePageListsTheBooksItsMoreOpens) {
  const auto ids = [](const foundation::Value& books) {
    std::vector<std::string> found;
    for (const foundation::Value& book : books) {
      const char* key = foundation::hasKey(book, "bookid") ? "bookid" : "id";
      found.push_back(foundation::stringValue(book, key));
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  struct Case {
    std::string key;
    std::string authorList;  // the "更多" list, by one of the author's books
    std::size_t moreFrom;    // "更多" shows from this many books on
  };
  const Answer home = comic("c=BookDetail&a=getTaHomepage&target_id=106&userid=101");
  ASSERT_EQ(home.code(), 0) << home.msg();
  EXPECT_EQ(foundation::stringValue(home.data(), "nickname"), devserver::FixtureData::nickname("106"));
  for (const Case& c : {Case{"game", "/rilo_app/app/?c=BookDetail&a=get_author_books&start=0&bid=", 4},
                        Case{"fiction", "/novel/app/?c=BookDetail&a=get_author_books&start=0&bid=", 3}}) {
    const foundation::Value written = foundation::arrayValue(home.data(), c.key);
    ASSERT_GT(written.size(), c.moreFrom) << c.key;
    for (const foundation::Value& book : written) {
      const auto* fixture = server().fixtures().book(foundation::stringValue(book, "bookid"));
      ASSERT_TRUE(fixture) << c.key;
      EXPECT_EQ(fixture->authorId, "106");
      EXPECT_EQ(fixture->author, devserver::FixtureData::nickname("106"));
    }
    const Answer more = get(c.authorList + foundation::stringValue(written[0], "bookid"));
    ASSERT_EQ(more.code(), 0) << c.key << " " << more.body;
    EXPECT_EQ(ids(foundation::arrayValue(more.data(), "data")), ids(written)) << c.key;
  }
}

}  // namespace
