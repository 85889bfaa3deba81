// A daily task credits what the task list announces: the points grow the
// balance with a line of the point bill, the experience the level's progress.
// Each case runs on a day of its own, as a task pays once a day.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/RequestSignature.h"

namespace {

using foundation::Value;

// Each daily task is performed as one reader, and four accounts of its reward are compared: the
// task list's text, the action's own reply, the change in points and experience, and the first
// line of the point bill. The totals are read just before and after the action, so their
// difference belongs to that action. The server's "today" setting is moved on before each case,
// because payments are remembered by day. The end goes back to an earlier day to show that a paid
// task stays paid.
class TaskRewardsTest : public DevServerFixture {
 protected:
  static constexpr const char* kUser = "103";

  // The signature is computed over the parameters before "sign" joins them, then sent with them
  // either in the query or as a multipart field. The path must already hold a "?", since each pair
  // is appended with "&", as in "&userid=103". Query values are not escaped here, so they must be
  // plain URL characters.
  Answer signedCall(const std::string& path, std::map<std::string, std::string> parameters, bool asPost) {
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    if (!asPost) {
      std::string query;
      for (const auto& [key, value] : parameters) query += "&" + key + "=" + value;
      return get(path + query + "&sign=" + sign);
    }
    httplib::MultipartFormDataItems items;
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back({"sign", sign, "", ""});
    return post(path, items);
  }

  // The announced "奖励: 经验+E Zibb坷垃+P" of each task, by name.
  std::map<std::string, std::string> announced() {
    // Keyed by name, so two tasks with one name would leave a single entry, and the size checked
    // in the test counts distinct names.
    std::map<std::string, std::string> byName;
    const Answer tasks = get(std::string("/rilo_app/app/?c=Pay&a=get_member_task_info&userid=") + kUser);
    for (const Value& task : foundation::arrayValue(tasks.data(), "data")) {
      byName[foundation::stringValue(task, "name")] = foundation::stringValue(task, "description");
    }
    return byName;
  }
  long points() {
    const Answer balances = get(std::string("/rilo_app/app/?c=BookDetail&a=get_recharge_or_task_points&userid=") + kUser);
    return foundation::intValue(foundation::dictValue(balances.data(), "data"), "total_score");
  }
  // The two fields are added together because the test compares their sum, which must grow by
  // exactly the experience the action reports.
  long experience() {
    const Answer level = signedCall("/rilo_app/app/?c=Pay&a=get_member_socre_read", {{"userid", kUser}}, false);
    EXPECT_EQ(level.code(), 0) << level.body;
    const Value& record = foundation::arrayValue(level.data(), "data")[0];
    return foundation::intValue(record, "cur_exp") + foundation::intValue(record, "exp_next");
  }
  // The newest line of the point bill.
  Value newestBillLine() {
    const Answer bill = signedCall("/rilo_app/app/?c=Pay&a=get_member_socre_record", {{"userid", kUser}}, false);
    const Value& lines = foundation::arrayValue(bill.data(), "data");
    // The bill is read as newest first. An empty bill gives a null Value, as there is no first
    // element to index.
    return lines.empty() ? Value() : lines[0];
  }
};

TEST_F(TaskRewardsTest, ATaskCreditsWhatTheTaskListAnnounces) {
  struct Case {
    std::string task;  // its name in the task list
    std::string path;
    std::map<std::string, std::string> parameters;
    bool isSigned;
  };
  const std::vector<Case> cases{
      {"每日签到", "/rilo_app/app/?c=LogicCommon&a=sign_in", {{"userid", kUser}}, false},
      {"阅读漫画", "/rilo_app/app/?c=BookDetail&a=view_book", {{"userid", kUser}, {"bid", "1001"}}, true},
      {"阅读漫画", "/novel/app/?c=BookDetail&a=view_book", {{"userid", kUser}, {"bid", "5001"}}, true},
      {"分享作品", "/rilo_app/app/?c=BookDetail&a=share_success", {{"userid", kUser}, {"bid", "1001"}}, true},
      {"广场点赞", "/rilo_app/app/?c=Plaza/PlazaWork&a=add_plaza_works_praise", {{"userid", kUser}, {"works_id", "5001"}},
       false},
  };
  const std::map<std::string, std::string> rewards = announced();
  // Five cases share four tasks: reading a comic and reading a novel both count as "阅读漫画".
  ASSERT_EQ(rewards.size(), 4u);
  int day = 1;
  for (const Case& c : cases) {
    // The cases run on 20270311 to 20270315: day starts at 1, so the first is 10 + 1. Without the
    // change of day the novel case would earn nothing, its task having been paid by the comic
    // before it.
    server().context().setSetting("today", "202703" + std::to_string(10 + day++));
    const long pointsBefore = points();
    const long experienceBefore = experience();
    const Answer done = c.isSigned ? signedCall(c.path, c.parameters, true) : [&] {
      httplib::MultipartFormDataItems items;
      for (const auto& [key, value] : c.parameters) items.push_back({key, value, "", ""});
      return post(c.path, items);
    }();
    ASSERT_EQ(done.code(), 0) << c.path << " " << done.body;
    const Value& score = foundation::dictValue(done.data(), "get_score");
    const long addedPoints = foundation::intValue(score, "add_score");
    const long addedExperience = foundation::intValue(score, "add_exp");
    // The announced text is rebuilt from the reply's numbers, so an add_exp of 5 and an add_score
    // of 10 would have to read "奖励: 经验+5 Zibb坷垃+10". A task name absent from the list makes at()
    // throw.
    EXPECT_EQ(rewards.at(c.task), "奖励: 经验+" + std::to_string(addedExperience) + " Zibb坷垃+" +
                                      std::to_string(addedPoints))
        << c.path;
    EXPECT_GT(addedExperience, 0) << c.path;
    EXPECT_EQ(points(), pointsBefore + addedPoints) << c.path;
    EXPECT_EQ(experience(), experienceBefore + addedExperience) << c.path;
    const Value line = newestBillLine();
    EXPECT_EQ(foundation::stringValue(line, "record"), foundation::stringValue(score, "record")) << c.path;
    EXPECT_EQ(foundation::intValue(line, "score"), addedPoints) << c.path;
  }
  // Reading a book again the day a novel was read pays nothing more.
  server().context().setSetting("today", "20270313");
  const long pointsBefore = points();
  // The third case, the novel, ran on 20270313. The request itself still succeeds; just the reward
  // is withheld.
  EXPECT_EQ(signedCall("/rilo_app/app/?c=BookDetail&a=view_book", {{"userid", kUser}, {"bid", "1001"}}, true).code(), 0);
  EXPECT_EQ(points(), pointsBefore);
}

}  // namespace
