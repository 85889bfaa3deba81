// The personal pages of the stand-in: a member of the community (a circle
// poster, never logged in) has a home page with his picture, and readers
// can follow him.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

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

}  // namespace
