// The stand-in's photo posts: an announced post joins its circle's lists once
// every page is stored, with its pictures in page order; unknown circles and
// users who have not joined are refused.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "DevServerFixture.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/CircleStore.h"

namespace {

using foundation::Value;
using devserver::CircleStore;

// Takes a photo post through its whole course over HTTP: announce it, fetch a storage token, store
// the pages, then read the circle's list, its article count, the post page and the picture back.
// Announcing comes first, since its reply gives the post id that goes into every object key;
// storing also needs the token. Where a total matters, it is read before the step and compared
// afterwards, so the tests do not depend on how many posts a circle starts with.
class PhotoPostRequestsTest : public DevServerFixture {
 protected:
  // The signature covers the fields of signedPart alone; content and arr_tag join the form after
  // signing. The same map is signed and then copied into the form, so the signed and the sent
  // values cannot differ. The circle travels as "thid".
  Answer announce(const std::string& userid, const std::string& circleID, int pages) {
    const std::map<std::string, std::string> signedPart = {{"time", "1700000000"}, {"userid", userid},
                                                           {"page_count", std::to_string(pages)},
                                                           {"thid", circleID}, {"ui", "0"}, {"ui_id", "0"}};
    httplib::MultipartFormDataItems items;
    for (const auto& [key, value] : signedPart) items.push_back({key, value, "", ""});
    items.push_back({"sign", devserver::RequestSignature::compute(signedPart, "", devserver::ServerSecrets().exchangeTable), "", ""});
    items.push_back({"content", "两张图的新帖子", "", ""});
    // The tags go as a JSON object keyed by position, not as an array. The first test expects them
    // back in this order: "0" as the first row of works_tag, "1" as the second.
    items.push_back({"arr_tag", R"({"0":"日常","1":"新标签"})", "", ""});
    return post("/rilo_app/app/index.php?c=Plaza_2_9/PlazaWorks&a=prepare_plaza_works", items);
  }

  // The three signed parameters are written out again in the query, so a change to one of them has
  // to be made in both places or the signature no longer belongs to the request.
  std::string storageToken() {
    const devserver::ServerSecrets secrets;
    const std::string sign = devserver::RequestSignature::compute({{"time", "1700000000"}, {"ui", "0"}, {"ui_id", "0"}},
                                                                  secrets.stsSignKey, secrets.exchangeTable);
    const Answer token =
        get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_oss_sts&time=1700000000&ui=0&ui_id=0&sign=" + sign);
    return foundation::stringValue(token.data(), "SecurityToken");
  }

  // Stores one page as the storage client does; the callback's Status. The
  // part "x:status" says what the body says unless `partStatus` is given.
  int store(const std::string& token, const std::string& postID, int page, int width, int height, bool last,
            std::optional<std::string> partStatus = std::nullopt) {
    // The body always carries this value, while the form part can be overridden; that is how a
    // test makes the two disagree.
    const std::string status = last ? "1" : "0";
    // Post 12, page 2 gives "circle/photo/12_2.jpg". The same key serves as the body's object, the
    // end of the upload path and the file name.
    const std::string key = "circle/photo/" + postID + "_" + std::to_string(page) + ".jpg";
    // Sizes go as decimal texts, 400 as "400.000000", and the list is expected to give plain "400"
    // back. The work id goes as a number; std::stoll throws on an empty id, so callers check the
    // announcement before they store.
    const Value body = {{"object", key},
                        {"width", std::to_string(width) + ".000000"},
                        {"height", std::to_string(height) + ".000000"},
                        {"work_id", std::stoll(postID)},
                        {"page", std::to_string(page)},
                        {"status", status}};
    // The body is JSON turned into text and placed as a string inside another JSON object, so it
    // is encoded twice.
    const Value callback = {{"callbackBody", body.dump(4)}, {"callbackType", "application/json"}};
    const Answer stored = post("/upload/oss/brimel-circle/" + key, {{"x-oss-security-token", token, "", ""},
                                                                    {"callback", callback.dump(), "", ""},
                                                                    {"x:work_id", postID, "", ""},
                                                                    {"x:page", std::to_string(page), "", ""},
                                                                    {"x:status", partStatus.value_or(status), "", ""},
                                                                    {"file", "jpeg bytes", key, "application/octet-stream"}});
    // This is the Status field in the reply's JSON, not the HTTP status.
    return foundation::intValue(stored.json, "Status");
  }

  // Asks as user 0 and from start 0, so only the first page of the list comes back, newest post
  // first.
  Value circlePosts(const std::string& circleID) {
    return get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=0&type=works_list_type&start=0&thid=" +
               circleID)
        .data();
  }
  // The id of the circle's newest post; empty when the reply lists none.
  std::string newestPostID(const std::string& circleID) {
    const Value reply = circlePosts(circleID);
    return foundation::stringValue(foundation::at(foundation::arrayValue(reply, "data"), 0), "id");
  }
  // The count stays a text, as it came, so that two readings compare directly; it sits two levels
  // down, in "circle_info" within an inner "data".
  std::string articleCount(const std::string& circleID) {
    const Value info = get("/rilo_app/app/?c=Plaza_2_9/PlazaCircle&a=get_circle_info&userid=0&cid=" + circleID).data();
    return foundation::stringValue(foundation::dictValue(foundation::dictValue(info, "data"), "circle_info"), "article_num");
  }
};

TEST_F(PhotoPostRequestsTest, AnAnnouncedPostIsListedFirstOnceBothPagesAreStored) {
  const std::string circleID = "801";
  const std::string countBefore = articleCount(circleID);
  const Answer announced = announce(CircleStore::kMemberUser, circleID, 2);
  ASSERT_EQ(announced.code(), 0) << announced.body;
  // The id must be a JSON number here, although the following requests carry it as text.
  EXPECT_TRUE(announced.data()["works_id"].is_number());
  const std::string id = foundation::stringValue(announced.data(), "works_id");

  const std::string token = storageToken();
  ASSERT_FALSE(token.empty());
  // Page 2 arrives first; the post waits for page 1.
  EXPECT_EQ(store(token, id, 2, 400, 300, true), 200);
  // With one page of two stored, the post must stay hidden in three places: the top of the list,
  // the article count and the post page, which answers with a code other than 0.
  EXPECT_NE(foundation::stringValue(circlePosts(circleID)["data"][0], "id"), id);
  EXPECT_EQ(articleCount(circleID), countBefore);
  EXPECT_NE(get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=0&works_id=" + id).code(), 0);
  // This store completes the post although its page is not marked as last: the mark belongs to the
  // highest page number, not to the page that arrives last.
  EXPECT_EQ(store(token, id, 1, 300, 500, false), 200);
  // A page stored twice or beyond the announced ones is refused.
  EXPECT_EQ(store(token, id, 2, 400, 300, true), 404);
  EXPECT_EQ(store(token, id, 3, 400, 300, false), 404);

  const Value first = circlePosts(circleID)["data"][0];
  EXPECT_EQ(foundation::stringValue(first, "id"), id);
  EXPECT_EQ(foundation::stringValue(first, "userid"), CircleStore::kMemberUser);
  EXPECT_EQ(foundation::stringValue(first, "thid"), circleID);
  EXPECT_EQ(foundation::stringValue(first, "content"), "两张图的新帖子");
  EXPECT_EQ(foundation::stringValue(first, "page_count"), "2");
  EXPECT_EQ(foundation::stringValue(first, "praise"), "0");
  EXPECT_EQ(foundation::stringValue(first, "comment_num"), "0");
  // Page 1 was stored second, so this order comes from the page numbers. The two sizes, 300 by 500
  // and 400 by 300, would reveal swapped pictures.
  const Value& pictures = foundation::arrayValue(first, "works_pic");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(foundation::stringValue(pictures[0], "page"), "1");
  EXPECT_EQ(foundation::stringValue(pictures[0], "w"), "300");
  EXPECT_EQ(foundation::stringValue(pictures[0], "h"), "500");
  EXPECT_EQ(foundation::stringValue(pictures[1], "page"), "2");
  EXPECT_EQ(foundation::stringValue(pictures[1], "w"), "400");
  const Value& tags = foundation::arrayValue(first, "works_tag");
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(foundation::stringValue(tags[0], "tag_id"), "2");  // a known tag keeps its id
  EXPECT_EQ(foundation::stringValue(tags[1], "tag_name"), "新标签");
  // The count rises once for the post, not once per page, and the two refused stores add nothing.
  EXPECT_EQ(articleCount(circleID), std::to_string(std::stoi(countBefore) + 1));

  // The post page finds it, and the image server serves its first picture as it was stored.
  const Answer info = get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info&userid=" +
                          std::string(CircleStore::kMemberUser) + "&works_id=" + id);
  ASSERT_EQ(info.code(), 0);
  // "mine" is "1" because the request comes from the user who announced the post.
  EXPECT_EQ(foundation::stringValue(info.data(), "mine"), "1");
  EXPECT_EQ(foundation::arrayValue(info.data()["work_info"], "works_pic").size(), 2u);
  const std::string picturePath = foundation::stringValue(pictures[0], "thumb");
  const Answer served = get("/images/" + picturePath);
  EXPECT_EQ(served.status, 200) << picturePath;
  EXPECT_EQ(served.body, "jpeg bytes");
}

TEST_F(PhotoPostRequestsTest, OnlyTheLastPageSaysItIsTheLast) {
  const Answer announced = announce(CircleStore::kMemberUser, "801", 3);
  ASSERT_EQ(announced.code(), 0) << announced.body;
  const std::string id = foundation::stringValue(announced.data(), "works_id");
  const std::string token = storageToken();
  struct Case {
    int page;
    bool last;
    std::optional<std::string> partStatus;
    int status;
  };
  // The order of the rows matters, as all of them work on one post. The refused attempts come
  // first and must leave their pages open: pages 1 and 3 are accepted further down, though a page
  // already stored would answer 404.
  const Case cases[] = {
      {1, true, std::nullopt, 400},  // a first page marked as the last
      {3, false, std::nullopt, 400}, // the last page not marked
      {1, false, "1", 400},          // the part and the body disagree
      {3, true, "0", 400},
      {1, false, std::nullopt, 200},
      {2, false, std::nullopt, 200},
      {3, true, std::nullopt, 200},
  };
  for (const Case& entry : cases) {
    EXPECT_EQ(store(token, id, entry.page, 300, 300, entry.last, entry.partStatus), entry.status)
        << "page " << entry.page << (entry.last ? " as the last" : "");
  }
  EXPECT_EQ(newestPostID("801"), id);
}

TEST_F(PhotoPostRequestsTest, APostWithoutPicturesIsListedAtOnce) {
  // With no pages there is nothing to wait for, so the announcement alone lists the post; no token
  // is fetched and nothing is stored.
  const Answer announced = announce(CircleStore::kMasterUser, "803", 0);
  ASSERT_EQ(announced.code(), 0);
  const Value first = circlePosts("803")["data"][0];
  EXPECT_EQ(foundation::stringValue(first, "id"), foundation::stringValue(announced.data(), "works_id"));
  EXPECT_TRUE(foundation::arrayValue(first, "works_pic").empty());
}

TEST_F(PhotoPostRequestsTest, UnknownCirclesAndUsersWhoHaveNotJoinedAreRefused) {
  struct Case {
    std::string userid;
    std::string circleID;
    int code;
    const char* message;
  };
  // Code 2 means the circle does not exist, code 3 that the user is not in it. The member user
  // posts to 801 in the tests above, so the last row is refused for its user and not for its
  // circle.
  const Case cases[] = {
      {CircleStore::kMemberUser, "899", 2, "圈子不存在"},
      {CircleStore::kMemberUser, "804", 3, "加入圈子后才能发帖哦"},
      {"105", "801", 3, "加入圈子后才能发帖哦"},
  };
  for (const Case& entry : cases) {
    const std::string countBefore = articleCount(entry.circleID);
    const std::string firstBefore = newestPostID(entry.circleID);
    // Zero pages make this a strict check: a post accepted by mistake would be listed at once and
    // show in the count and in the first id.
    const Answer refused = announce(entry.userid, entry.circleID, 0);
    EXPECT_EQ(refused.code(), entry.code) << entry.userid << " in " << entry.circleID;
    EXPECT_EQ(refused.msg(), entry.message);
    EXPECT_EQ(articleCount(entry.circleID), countBefore);
    EXPECT_EQ(newestPostID(entry.circleID), firstBefore);
  }
  // Reader 105's own list holds his plaza works and no circle post.
  const Value mine =
      get("/rilo_app/app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=105&type=user_works_list&start=0").data();
  for (const Value& row : foundation::arrayValue(mine, "data")) {
    // The circles used here have ids starting with 8, so the prefix tells a circle post from a
    // plaza work.
    EXPECT_FALSE(foundation::stringValue(row, "thid").starts_with("8")) << foundation::stringValue(row, "id");
  }
}

}  // namespace
