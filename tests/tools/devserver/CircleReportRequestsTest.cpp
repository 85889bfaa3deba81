// The stand-in's circle reports and moderator roles: the fixture's pending
// reports, deleting a reported post, comment or reply (gone from every list
// until restored), ignoring, new reports joining the pending list, and
// moderator requests refused to users who do not moderate the circle.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DevServerFixture.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"

namespace {

using foundation::Value;

constexpr const char* kMaster = "101";  // masters 801, assists in 802
constexpr const char* kMember = "102";  // a plain member of 801

// Plays the moderator and the plain member against the report endpoints. Lists and single items
// are read with plain GETs, and moderator actions go out as signed posts. A report moves from the
// pending list either to the deleted list, when it is applied, or out of both, when it is ignored.
// The helpers fetch their lists anew on each call, so a test has to keep ids and contents it needs
// after a deletion.
class CircleReportRequestsTest : public DevServerFixture {
 protected:
  // The query has to bring its own "a=" action and is appended as it stands, without escaping.
  Answer ask(const std::string& controller, const std::string& query) {
    return get("/rilo_app/app/?c=" + controller + "&" + query);
  }
  // Both ui fields are filled in unless the caller gave them, and they are signed along with the
  // rest. The sign field is added to the form afterwards, and the controller and action are part
  // of the URL alone.
  Answer signedPost(const std::string& controller, const std::string& action,
                    std::map<std::string, std::string> parameters) {
    parameters.emplace("ui", "0");
    parameters.emplace("ui_id", "0");
    httplib::MultipartFormDataItems items;
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back({"sign", sign, "", ""});
    return post("/rilo_app/app/?c=" + controller + "&a=" + action, items);
  }
  // The pending and the deleted list take the same parameters, so the action alone selects between
  // them. It returns the whole answer because refusals are told apart by code: 17 for a user
  // without the role, 3 for user 0.
  Answer reportList(const std::string& action, const std::string& userid, const std::string& circle) {
    return ask("Plaza_2_9/PlazaReport", "a=" + action + "&userid=" + userid + "&circleid=" + circle + "&start=0");
  }
  // Drops the answer's code, so tests of refusals call reportList directly. The user must moderate
  // the circle; the default suits 801 and 802, while 803 needs its own master.
  Value pending(const std::string& circle, const std::string& userid = kMaster) {
    return foundation::arrayValue(reportList("plaza_get_report_wait_list", userid, circle).data(), "data");
  }
  // Asks as user 101, so it is of use for the circles that user moderates.
  Value deleted(const std::string& circle) {
    return foundation::arrayValue(reportList("plaza_get_report_del_list", kMaster, circle).data(), "data");
  }
  // The key depends on the action: applying and passing take a report_id from the pending list,
  // while restoring takes a delete_id from the deleted list.
  Answer handle(const std::string& action, const std::string& key, const std::string& id,
                const std::string& userid = kMaster) {
    return signedPost("Plaza_2_9/PlazaReport", action, {{"userid", userid}, {key, id}});
  }
  // The first pending report of 801 on a target of this type whose target
  // and link differ (a reply) or not.
  Value pendingOf(const std::string& type, bool reply = false) {
    for (const Value& report : pending("801")) {
      // Comments and replies share target type 1. A reply's link_id names the comment it belongs
      // to, so it differs from target_id, while for a post or a main comment the two are equal.
      const bool isReply = foundation::stringValue(report, "target_id") != foundation::stringValue(report, "link_id");
      if (foundation::stringValue(report, "target_type") == type && isReply == reply) return report;
    }
    // Marks the test as failed but lets it run on with an empty object, so later checks may fail
    // as a consequence.
    ADD_FAILURE() << "no such report";
    return Value::object();
  }
  // Shows whether a comment is still there (code 0, or 15 once deleted) and, in master_type, the
  // asking user's role in its circle.
  Answer comment(const std::string& id, const std::string& userid = kMaster) {
    return ask("Plaza_2_9/PlazaComment", "a=get_comment&userid=" + userid + "&cid=" + id);
  }
};

TEST_F(CircleReportRequestsTest, TheFixtureHasPendingReportsForModeratorsOnly) {
  const Value reports = pending("801");
  // Has to be an ASSERT, since reports[0] is indexed further down.
  ASSERT_EQ(reports.size(), 4u);
  int doubled = 0;
  for (const Value& report : reports) {
    EXPECT_FALSE(foundation::stringValue(report, "past_content").empty());
    EXPECT_FALSE(foundation::stringValue(report, "past_username").empty());
    EXPECT_EQ(foundation::stringValue(report, "circle_id"), "801");
    // Adds 1 for each report whose num is 2, so the check after the loop wants exactly one item
    // that was reported twice.
    doubled += foundation::intValue(report, "num") == 2;
  }
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(foundation::stringValue(pendingOf("0"), "target_id"), foundation::stringValue(pendingOf("0"), "link_id"));
  // The result is not needed: pendingOf itself fails the test when no reply has been reported.
  pendingOf("1", true);
  EXPECT_EQ(pending("802").size(), 2u);  // 101 assists there
  EXPECT_TRUE(deleted("801").empty());
  EXPECT_EQ(reportList("plaza_get_report_wait_list", kMaster, "801").data()["end"], 0);

  const Answer member = reportList("plaza_get_report_wait_list", kMember, "801");
  EXPECT_EQ(member.code(), 17);
  EXPECT_EQ(member.msg(), "没有管理权限");
  EXPECT_EQ(reportList("plaza_get_report_del_list", kMember, "801").code(), 17);
  // User 101 has no role in 804, so mastering one circle opens no other circle's list.
  EXPECT_EQ(reportList("plaza_get_report_wait_list", kMaster, "804").code(), 17);
  EXPECT_EQ(reportList("plaza_get_report_wait_list", "0", "801").code(), 3);
  const std::string id = foundation::stringValue(reports[0], "id");
  EXPECT_EQ(handle("plaza_apply_report", "report_id", id, kMember).code(), 17);
  EXPECT_EQ(handle("plaza_pass_report", "report_id", id, kMember).code(), 17);
  // Still four, so the two refused requests changed nothing.
  EXPECT_EQ(pending("801").size(), 4u);
}

TEST_F(CircleReportRequestsTest, ADeletedPostLeavesEveryListUntilRestored) {
  const Value report = pendingOf("0");
  // This name hides the fixture's post method inside the test body. handle still works, as it
  // reaches that method from within the class.
  const std::string post = foundation::stringValue(report, "target_id");
  const std::string info = "a=get_plaza_work_info&userid=101&works_id=" + post;
  ASSERT_EQ(ask("Plaza_2_9/PlazaWorks", info).code(), 0);
  const std::string posts = "a=get_plaza_works_list&userid=101&thid=801&type=works_list_type&start=0";
  // Fetches the list again on each call, so the same lambda serves before the deletion, after it
  // and after the restoring.
  const auto listed = [&] {
    const Value page = foundation::arrayValue(ask("Plaza_2_9/PlazaWorks", posts).data(), "data");
    for (const Value& shown : page) {
      if (foundation::stringValue(shown, "id") == post) return true;
    }
    return false;
  };
  // Without this the later EXPECT_FALSE would also pass for a post that was not on the first page
  // to begin with.
  ASSERT_TRUE(listed());

  EXPECT_EQ(handle("plaza_apply_report", "report_id", foundation::stringValue(report, "id")).code(), 0);
  EXPECT_EQ(ask("Plaza_2_9/PlazaWorks", info).code(), 63);
  EXPECT_FALSE(listed());
  EXPECT_EQ(pending("801").size(), 3u);
  const Value gone = deleted("801");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(foundation::stringValue(gone[0], "target_id"), post);
  EXPECT_EQ(foundation::stringValue(gone[0], "past_content"), foundation::stringValue(report, "past_content"));
  // The report has left the pending list, so handling it a second time gives 68 instead of
  // deleting again.
  const Answer again = handle("plaza_apply_report", "report_id", foundation::stringValue(report, "id"));
  EXPECT_EQ(again.code(), 68);
  EXPECT_FALSE(again.msg().empty());

  // Restoring works with the id of the entry in the deleted list, so it is read from there and not
  // from the report.
  const std::string deletion = foundation::stringValue(gone[0], "id");
  // The refused attempt must leave the entry in place, or the master's restore on the next line
  // could not succeed.
  EXPECT_EQ(handle("plaza_rec_report", "delete_id", deletion, kMember).code(), 17);
  EXPECT_EQ(handle("plaza_rec_report", "delete_id", deletion).code(), 0);
  EXPECT_EQ(ask("Plaza_2_9/PlazaWorks", info).code(), 0);
  EXPECT_TRUE(listed());
  EXPECT_TRUE(deleted("801").empty());
  EXPECT_EQ(handle("plaza_rec_report", "delete_id", deletion).code(), 68);
}

TEST_F(CircleReportRequestsTest, DeletedCommentsAndRepliesComeBackWhenRestored) {
  const Value mainReport = pendingOf("1");
  const std::string commentID = foundation::stringValue(mainReport, "target_id");
  // Read before the deletion, because afterwards the comment answers with code 15 and its work_id
  // and content could not be had this way.
  const Value before = comment(commentID).data();
  const std::string workID = foundation::stringValue(before, "work_id");
  const std::string info = "a=get_plaza_work_info&userid=101&works_id=" + workID;
  const long long count = foundation::integerValue(ask("Plaza_2_9/PlazaWorks", info).data()["work_info"], "comment_num");

  EXPECT_EQ(handle("plaza_apply_report", "report_id", foundation::stringValue(mainReport, "id")).code(), 0);
  EXPECT_EQ(comment(commentID).code(), 15);
  // The post's own counter follows the deletion: a post showing 5 comments would now show 4, and 5
  // again after the restoring below.
  EXPECT_EQ(foundation::integerValue(ask("Plaza_2_9/PlazaWorks", info).data()["work_info"], "comment_num"), count - 1);

  const Value replyReport = pendingOf("1", true);
  const std::string replyID = foundation::stringValue(replyReport, "target_id");
  // link_id is the id of the comment whose replies are listed, while target_id is the reply looked
  // for in that list.
  const std::string replies = "a=get_comment_reply&userid=101&type=1&start=0&id=" + foundation::stringValue(replyReport, "link_id");
  const auto replyShown = [&] {
    const Answer answer = ask("Plaza_2_9/PlazaComment", replies);
    for (const Value& reply : foundation::arrayValue(answer.data(), "data")) {
      if (foundation::stringValue(reply, "id") == replyID) return true;
    }
    return false;
  };
  // Checked after the main comment was deleted, so the reply's disappearance below comes from its
  // own report.
  ASSERT_TRUE(replyShown());
  EXPECT_EQ(handle("plaza_apply_report", "report_id", foundation::stringValue(replyReport, "id")).code(), 0);
  EXPECT_FALSE(replyShown());

  // The deleted list is fetched once, before the first pass, so restoring entries does not disturb
  // the loop.
  for (const Value& deletion : deleted("801")) {
    EXPECT_EQ(handle("plaza_rec_report", "delete_id", foundation::stringValue(deletion, "id")).code(), 0);
  }
  EXPECT_TRUE(replyShown());
  EXPECT_EQ(comment(commentID).code(), 0);
  EXPECT_EQ(foundation::stringValue(comment(commentID).data(), "content"), foundation::stringValue(before, "content"));
  EXPECT_EQ(foundation::integerValue(ask("Plaza_2_9/PlazaWorks", info).data()["work_info"], "comment_num"), count);
}

TEST_F(CircleReportRequestsTest, IgnoringLeavesTheItemAndNewReportsJoinThePendingList) {
  const Value report = pendingOf("0");
  EXPECT_EQ(handle("plaza_pass_report", "report_id", foundation::stringValue(report, "id")).code(), 0);
  // An ignored report counts as handled, just like an applied one, so a second attempt gives 68.
  EXPECT_EQ(handle("plaza_pass_report", "report_id", foundation::stringValue(report, "id")).code(), 68);
  EXPECT_EQ(pending("801").size(), 3u);
  EXPECT_TRUE(deleted("801").empty());
  EXPECT_EQ(ask("Plaza_2_9/PlazaWorks", "a=get_plaza_work_info&userid=101&works_id=" +
                                            foundation::stringValue(report, "target_id"))
                .code(),
            0);

  // A comment of a post in 803 reported by two users: one pending report.
  const Value posts = ask("Plaza_2_9/PlazaWorks", "a=get_plaza_works_list&userid=0&thid=803&type=works_list_type&start=0").data();
  std::string commentID;
  // Not every post need have a comment, so the posts are searched until one does. The ASSERT after
  // the loop stops the test if none is found.
  for (const Value& shown : foundation::arrayValue(posts, "data")) {
    const Value comments = ask("Plaza_2_9/PlazaComment", "a=get_comment_list&userid=0&type=1&start=0&work_id=" +
                                                             foundation::stringValue(shown, "id"))
                               .data();
    if (!foundation::arrayValue(comments, "data").empty()) {
      commentID = foundation::stringValue(comments["data"][0], "id");
      break;
    }
  }
  ASSERT_FALSE(commentID.empty());
  for (const char* userid : {"104", "105"}) {
    // A new report is sent without a sign field, unlike the moderator actions, and neither
    // reporter joins the circle first.
    const httplib::MultipartFormDataItems items = {{"userid", userid, "", ""},
                                                   {"target_type", "1", "", ""},
                                                   {"target_id", commentID, "", ""},
                                                   {"cause_type", "3", "", ""}};
    EXPECT_EQ(post("/rilo_app/app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", items).code(), 0);
  }
  // 803's master is a poster of the fixture.
  const std::string master = [&] {
    // Finds the master by trying each poster: the list answers with code 0 for someone who
    // moderates 803. An empty string means none of the four did.
    for (const char* userid : {"301", "302", "303", "304"}) {
      if (reportList("plaza_get_report_wait_list", userid, "803").code() == 0) return std::string(userid);
    }
    return std::string();
  }();
  ASSERT_FALSE(master.empty());
  const Value reports = pending("803", master);
  // Two reports of the same comment merge into one entry with num 2. A size of 1 also shows that
  // 803 had nothing else pending.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(foundation::stringValue(reports[0], "target_id"), commentID);
  EXPECT_EQ(foundation::stringValue(reports[0], "cause_type"), "3");
  EXPECT_EQ(foundation::intValue(reports[0], "num"), 2);
}

TEST_F(CircleReportRequestsTest, ModeratorOffersAndRequestsFollowTheCirclesRoles) {
  const std::string commentIn801 = foundation::stringValue(pendingOf("1"), "target_id");
  // Takes the second pending report of 802, which must be on a comment, since its target is looked
  // up with get_comment below.
  const std::string commentIn802 =
      foundation::stringValue(foundation::arrayValue(reportList("plaza_get_report_wait_list", kMaster, "802").data(), "data")[1],
                              "target_id");
  struct Case {
    const char* userid;
    std::string commentID;
    const char* role;
  };
  // The role belongs to the pair of user and circle: 101 gets "1" for the comment in 801 but "2"
  // for the one in 802. Plain members and other users get "0".
  const Case cases[] = {{kMaster, commentIn801, "1"}, {kMaster, commentIn802, "2"}, {kMember, commentIn801, "0"},
                        {"1", commentIn801, "0"},     {"2", commentIn802, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(foundation::stringValue(comment(c.commentID, c.userid).data(), "master_type"), c.role)
        << c.userid << " on " << c.commentID;
  }

  // Names the comment, not its author, and a request that succeeds also removes that comment.
  const auto prohibit = [&](const std::string& userid, const std::string& commentID) {
    return signedPost("Plaza_2_9/PlazaReport", "add_prohibit",
                      {{"userid", userid}, {"target_type", "1"}, {"target_id", commentID}, {"day", "1"}});
  };
  const Answer refused = prohibit(kMember, commentIn801);
  EXPECT_EQ(refused.code(), 17);
  EXPECT_EQ(refused.msg(), "没有管理权限");
  // The refused request must not have removed the comment.
  EXPECT_EQ(comment(commentIn801).code(), 0);
  // The assistant role in 802 is enough for this, and the comment then answers with 15 like one
  // deleted through a report.
  EXPECT_EQ(prohibit(kMaster, commentIn802).code(), 0);
  EXPECT_EQ(comment(commentIn802).code(), 15);
  // User 160 is refused when deleting this comment directly, without a report. The exact code is
  // left open, and what counts is that the comment is still there afterwards.
  const Answer deleteOther = signedPost("Plaza_2_9/PlazaComment", "del_comment", {{"userid", "160"}, {"cid", commentIn801}});
  EXPECT_NE(deleteOther.code(), 0);
  EXPECT_EQ(comment(commentIn801).code(), 0);
}

}  // namespace
