// The stand-in's plaza work page: floors paged to an "end" of 0, deletes
// and reports decided by the server, praise and collections kept, and a
// picture comment made of keyed uploads.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"
#include "platform/foundation/Crypto.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace {

using foundation::Value;

class WorkDetailRequestsTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& controller, const std::string& query) {
    return get("/rilo_app/app/?c=" + controller + "&" + query);
  }
  Answer action(const std::string& controller, const std::string& name, const httplib::MultipartFormDataItems& items) {
    return post("/rilo_app/app/?c=" + controller + "&a=" + name, items);
  }
  // Reads the floors of work 1 as the logged-out reader 0. An author of "0" lists everyone's
  // floors, "1" just those of the work's owner.
  Value floors(const std::string& start, const std::string& author = "0") {
    return comic("Plaza/PlazaComment", "a=plaza_get_comment&bid=1&commentid=0&type=0&sort=0&userid=0&start=" + start +
                                           "&author=" + author)
        .data();
  }
};

TEST_F(WorkDetailRequestsTest, FloorsPageUntilAnEndOfZero) {
  Value page = floors("0");
  ASSERT_EQ(foundation::arrayValue(page, "data").size(), 10u);
  EXPECT_EQ(foundation::intValue(page, "end"), 10);
  // The "end" is the start plus the rows sent, here 20 + 3 = 23, and serves as the next start. A
  // short page therefore doesn't end the paging: the empty page after it does, with an "end" of 0.
  page = floors("20");
  EXPECT_EQ(foundation::arrayValue(page, "data").size(), 3u);
  EXPECT_EQ(foundation::intValue(page, "end"), 23);
  page = floors("23");
  EXPECT_TRUE(foundation::arrayValue(page, "data").empty());
  EXPECT_EQ(foundation::intValue(page, "end"), 0);
  // The owner's floors only.
  const Value ownerFloors = floors("0", "1");
  for (const Value& floor : foundation::arrayValue(ownerFloors, "data")) {
    EXPECT_EQ(foundation::stringValue(floor, "userid"), "101");
  }
}

TEST_F(WorkDetailRequestsTest, OnlyWritersDeleteAndLoggedOutUsersCannotReport) {
  // Taken from the store so that the delete below is sent by whoever the server holds to be the
  // owner of work 2.
  const std::string owner = devserver::PlazaWorkStore::kOwnerOfWorkTwo;
  EXPECT_NE(action("Plaza/PlazaWork", "del_plaza_work_info", {{"userid", "9", "", ""}, {"works_id", "2", "", ""}}).code(), 0);
  EXPECT_NE(action("Plaza/PlazaWork", "report_plaza_work",
                   {{"userid", "0", "", ""}, {"works_id", "2", "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
  EXPECT_EQ(action("Plaza/PlazaWork", "report_plaza_work",
                   {{"userid", "9", "", ""}, {"works_id", "2", "", ""}, {"type", "1", "", ""}})
                .code(),
            0);
  // Someone else's floor stays.
  EXPECT_EQ(action("Plaza/PlazaComment", "plaza_del_comment", {{"userid", "9", "", ""}, {"commentid", "1001", "", ""}}).msg(),
            "只能删除自己的评论");
  // The owner's delete comes last because the requests above address the same work. Reading it
  // afterwards must fail.
  EXPECT_EQ(action("Plaza/PlazaWork", "del_plaza_work_info", {{"userid", owner, "", ""}, {"works_id", "2", "", ""}}).code(), 0);
  EXPECT_NE(comic("Plaza/PlazaWork", "a=get_plaza_work_info&userid=0&works_id=2").code(), 0);
}

TEST_F(WorkDetailRequestsTest, PraiseAndCollectionsAreKept) {
  // Each call asks the server again, so every check sees the state as it is then for reader 8.
  auto info = [&] { return comic("Plaza/PlazaWork", "a=get_plaza_work_info&userid=8&works_id=1").data(); };
  EXPECT_EQ(foundation::stringValue(info(), "praised"), "0");
  EXPECT_EQ(action("Plaza/PlazaWork", "add_plaza_works_praise", {{"userid", "8", "", ""}, {"works_id", "1", "", ""}}).code(), 0);
  // The same reader's second praise is refused, and the count of 2 checked below is read after
  // both attempts, so a repeat that was counted would show.
  EXPECT_NE(action("Plaza/PlazaWork", "add_plaza_works_praise", {{"userid", "8", "", ""}, {"works_id", "1", "", ""}}).code(), 0);
  EXPECT_EQ(foundation::stringValue(info(), "praised"), "1");
  EXPECT_EQ(foundation::intValue(foundation::dictValue(info(), "work_info"), "praise"), 2);

  const Answer collected =
      action("Plaza/PlazaWorkCollect", "add_plaza_work_collect", {{"userid", "8", "", ""}, {"works_id", "1", "", ""}});
  // "collected" holds the id of the collection itself, not a 1, and goes back to "0" once it is
  // removed. The id is therefore kept for both the comparison and the delete.
  const std::string cid = foundation::stringValue(collected.data(), "cid");
  EXPECT_EQ(foundation::stringValue(info(), "collected"), cid);
  const Value list = comic("Plaza/PlazaWorkCollect", "a=get_plaza_work_collect_list&userid=8").data();
  EXPECT_EQ(foundation::arrayValue(list, "data").size(), 3u);
  // The delete takes its ids as a JSON array of strings, so a cid of 12 is sent as ["12"].
  EXPECT_EQ(action("Plaza/PlazaWorkCollect", "del_plaza_work_collect",
                   {{"userid", "8", "", ""}, {"type", "0", "", ""}, {"id", "[\"" + cid + "\"]", "", ""}})
                .code(),
            0);
  EXPECT_EQ(foundation::stringValue(info(), "collected"), "0");
}

TEST_F(WorkDetailRequestsTest, APictureCommentNeedsItsKeyAndEndsWithItsLastPage) {
  // The text and the number of pages are given here, before any picture. The works_id in the reply
  // ties the later uploads to this comment.
  const Answer prepared = action("Plaza/PlazaCommentPic", "comment_prepare_upload",
                                 {{"userid", "8", "", ""}, {"bid", "5", "", ""}, {"page_count", "2", "", ""},
                                  {"content", "两张图", "", ""}});
  ASSERT_EQ(prepared.code(), 0);
  const std::string id = foundation::stringValue(prepared.data(), "works_id");
  const std::string suffix = devserver::ServerSecrets().uploadKeySuffix;
  // The key is a parameter so that one helper can send both a wrong key and right ones. The server
  // takes the bytes without decoding them, so any content will do.
  auto upload = [&](const std::string& page, const std::string& key) {
    return post("/upload/plazacomment", {{"userid", "8", "", ""},
                                         {"works_id", id, "", ""},
                                         {"page", page, "", ""},
                                         {"key", key, "", ""},
                                         {"userhead", "not really a picture", "a.png", "application/octet-stream"}});
  };
  EXPECT_NE(upload("1", "wrong").code(), 0);
  // The key is the MD5 of user, works_id, page and suffix joined without separators: for a
  // works_id of 77, page 1 hashes "8771" and then the suffix. Page 2 needs a key of its own. The
  // refused attempt above has not used up the page.
  const Answer first = upload("1", foundation::Crypto::md5Hex("8" + id + "1" + suffix));
  EXPECT_EQ(foundation::intValue(first.data(), "status"), 1);
  // Two pages were announced, so the first upload answers 1 and the second, which completes the
  // comment, answers 2.
  const Answer last = upload("2", foundation::Crypto::md5Hex("8" + id + "2" + suffix));
  EXPECT_EQ(foundation::intValue(last.data(), "status"), 2);
  // Written out in full because floors() is fixed to work 1 and reader 0, while this comment is on
  // work 5.
  const Value page = comic("Plaza/PlazaComment", "a=plaza_get_comment&bid=5&commentid=0&type=0&sort=0&userid=8&start=0&author=0").data();
  const Value& list = foundation::arrayValue(page, "data");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(foundation::stringValue(list[0], "content"), "两张图");
  EXPECT_EQ(foundation::arrayValue(list[0], "comment_pic").size(), 2u);
}

// A queued work's pages and a comment's pictures go to one upload server:
// both are keyed with the one shared suffix and carry one picture in the
// request layer's part "userhead".
TEST_F(WorkDetailRequestsTest, BothPictureUploadsTakeTheSharedKeyAndOnePicturePart) {
  struct Route {
    const char* name;
    std::string path;
    std::string worksID;
    // Comes from the prepare reply and is sent back unchanged with each upload.
    std::string test;
  };
  // Both uploads are prepared for a single page, so the one accepted picture is also the last and
  // must answer with status 2.
  const Answer work = action("Plaza/CartoonEditor", "prepare_upload",
                             {{"userid", "8", "", ""}, {"page_count", "1", "", ""}, {"thid", "301", "", ""},
                              {"content", "一页", "", ""}, {"last_id", "0", "", ""}});
  const Answer comment = action("Plaza/PlazaCommentPic", "comment_prepare_upload",
                                {{"userid", "8", "", ""}, {"bid", "5", "", ""}, {"page_count", "1", "", ""}});
  ASSERT_EQ(work.code(), 0) << work.body;
  ASSERT_EQ(comment.code(), 0) << comment.body;
  const Route routes[] = {
      {"work page", "/upload/plaza_work/", foundation::stringValue(work.data(), "works_id"),
       foundation::stringValue(work.data(), "test")},
      {"comment picture", "/upload/plazacomment", foundation::stringValue(comment.data(), "works_id"),
       foundation::stringValue(comment.data(), "test")},
  };
  const std::string sharedKey = devserver::ServerSecrets().uploadKeySuffix;
  const httplib::MultipartFormDataItems picture = {{"userhead", "picture", "20261216110000.png", "application/octet-stream"}};
  // Same bytes and file name as the picture above; just the part's name differs, so a refusal can
  // only be due to that.
  const httplib::MultipartFormDataItems otherPart = {{"upload_1", "picture", "20261216110000.png", "application/octet-stream"}};
  httplib::MultipartFormDataItems twoPictures = picture;
  twoPictures.push_back(picture.front());
  struct Attempt {
    const char* what;
    std::string suffix;
    httplib::MultipartFormDataItems files;
    bool taken;
  };
  // Each refused attempt breaks one rule and keeps the others. The accepted one stands last
  // because it completes the single page, and its success also shows that the three refusals left
  // the upload open.
  const Attempt attempts[] = {
      {"another suffix", "brimelUpKey", picture, false},
      {"a picture in another part", sharedKey, otherPart, false},
      {"two pictures", sharedKey, twoPictures, false},
      {"the shared key and one picture", sharedKey, picture, true},
  };
  for (const Route& route : routes) {
    for (const Attempt& attempt : attempts) {
      SCOPED_TRACE(std::string(route.name) + ", " + attempt.what);
      httplib::MultipartFormDataItems items = {
          {"userid", "8", "", ""}, {"works_id", route.worksID, "", ""}, {"page", "1", "", ""},
          {"key", foundation::Crypto::md5Hex("8" + route.worksID + "1" + attempt.suffix), "", ""},
          {"test", route.test, "", ""}, {"src_server_id", "2015", "", ""}, {"ui", "0", "", ""}, {"ui_id", "0", "", ""}};
      items.insert(items.end(), attempt.files.begin(), attempt.files.end());
      const Answer answer = post(route.path, items);
      // Compared as a yes or no, so a refusal may carry any code but 0.
      EXPECT_EQ(answer.code() == 0, attempt.taken) << answer.body;
      if (attempt.taken) {
        EXPECT_EQ(foundation::intValue(answer.data(), "status"), 2);
      }
    }
  }
}

}  // namespace

namespace {

// Covers the replies under floor 1001 and the tags of work 2. Its action() is fixed to the
// PlazaWork controller, unlike the one in the fixture above.
class WorkRepliesAndTagsTest : public DevServerFixture {
 protected:
  Answer action(const std::string& name, const httplib::MultipartFormDataItems& items) {
    return post("/rilo_app/app/?c=Plaza/PlazaWork&a=" + name, items);
  }
  // Returns the ids of one page of replies. The type decides how start is read: with "2" it is the
  // id of the reply to open at, with "0" a position whose preceding replies are wanted, with "1" a
  // position to go on from. pageStart, when given, receives the position where the page begins.
  std::vector<std::string> replies(const std::string& start, const std::string& type, std::string* pageStart = nullptr) {
    const Value page = get("/rilo_app/app/?c=Plaza/PlazaComment&a=plaza_get_comment_reply&id=1001&userid=0&start=" +
                           start + "&type=" + type)
                           .data();
    if (pageStart) *pageStart = foundation::stringValue(page, "start");
    std::vector<std::string> ids;
    for (const Value& reply : foundation::arrayValue(page, "data")) ids.push_back(foundation::stringValue(reply, "id"));
    return ids;
  }
  // Returns the whole record of work 2, not just its tags. The viewer matters, as "taged" tells
  // whether that reader has tagged the work.
  Value tags(const std::string& viewer) {
    return get("/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_work_info&works_id=2&userid=" + viewer).data();
  }
};

TEST_F(WorkRepliesAndTagsTest, RepliesOpenAtAReplyAndPageBothWays) {
  std::string start;
  // Floor 1001 has nine replies, 100101 to 100109.
  EXPECT_EQ(replies("100106", "2", &start), (std::vector<std::string>{"100106", "100107", "100108", "100109"}));
  // Positions count from 0, so 100106, the sixth reply, is at 5. Going back from 5 gives the five
  // replies 100101 to 100105 and a start of 0, before which there is nothing. Going on from 9 is
  // empty too, as the nine replies end at position 8.
  EXPECT_EQ(start, "5");
  EXPECT_EQ(replies("5", "0", &start).size(), 5u);
  EXPECT_EQ(start, "0");
  EXPECT_TRUE(replies("0", "0").empty());
  EXPECT_TRUE(replies("9", "1").empty());
  // An id that matches no reply opens the list at its first one instead of failing.
  EXPECT_EQ(replies("no such reply", "2").front(), "100101");
}

TEST_F(WorkRepliesAndTagsTest, TagsAreCountedRefusedWhenEmptyAndDeletedByTheOwnerOnly) {
  const Value work = tags("8");
  ASSERT_EQ(foundation::arrayValue(work, "work_tag").size(), 3u);
  EXPECT_EQ(foundation::stringValue(foundation::arrayValue(work, "work_tag")[1], "count"), "3");
  EXPECT_EQ(foundation::stringValue(work, "taged"), "0");
  EXPECT_FALSE(foundation::stringValue(foundation::dictValue(work, "src_server_list"), "cdn").empty());

  // The bad names are tried while reader 8 has no tag yet, so the refusals can't come from the
  // limit of one tag a reader. A name of six characters is refused, while one of two is taken
  // below.
  EXPECT_NE(action("add_plaza_works_tag", {{"userid", "8", "", ""}, {"works_id", "2", "", ""}, {"tag_name", "", "", ""}})
                .code(),
            0);
  EXPECT_NE(action("add_plaza_works_tag",
                   {{"userid", "8", "", ""}, {"works_id", "2", "", ""}, {"tag_name", "一二三四五六", "", ""}})
                .code(),
            0);
  const Answer added =
      action("add_plaza_works_tag", {{"userid", "8", "", ""}, {"works_id", "2", "", ""}, {"tag_name", "好图", "", ""}});
  ASSERT_EQ(added.code(), 0);
  // The praise and the deletes below name the tag by this id.
  const std::string tagID = foundation::stringValue(added.data(), "tag_id");
  EXPECT_EQ(foundation::stringValue(tags("8"), "taged"), "1");
  EXPECT_NE(action("add_plaza_works_tag", {{"userid", "8", "", ""}, {"works_id", "2", "", ""}, {"tag_name", "再来", "", ""}})
                .code(),
            0)
      << "one tag from each user";

  EXPECT_EQ(action("add_plaza_work_tag_praise", {{"userid", "9", "", ""}, {"works_id", "2", "", ""}, {"tag_id", tagID, "", ""}})
                .code(),
            0);
  // A reader can praise a tag once; the repeat is refused.
  EXPECT_NE(action("add_plaza_work_tag_praise", {{"userid", "9", "", ""}, {"works_id", "2", "", ""}, {"tag_id", tagID, "", ""}})
                .code(),
            0);
  // Reader 8 added this tag and still may not delete it: that right belongs to the owner of the
  // work.
  EXPECT_NE(action("del_plaza_works_tag_info", {{"userid", "8", "", ""}, {"tag_id", tagID, "", ""}}).code(), 0);
  EXPECT_EQ(action("del_plaza_works_tag_info",
                   {{"userid", devserver::PlazaWorkStore::kOwnerOfWorkTwo, "", ""}, {"tag_id", tagID, "", ""}})
                .code(),
            0);
  // Back to the three tags of the start, so the delete took effect and none of the refused names
  // was kept.
  EXPECT_EQ(foundation::arrayValue(tags("8"), "work_tag").size(), 3u);
}

}  // namespace
