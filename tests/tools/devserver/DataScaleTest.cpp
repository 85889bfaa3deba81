// The stand-in servers at ten times their data: every long list holds ten
// times its rows, pages to its end, and every count a reply gives is the
// number of rows its list pages out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/foundation/Value.h"
#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"
#include "tools/devserver/areas/PlazaFixtureWorks.h"

namespace {

using foundation::Value;

constexpr int kScale = 10;

// The same requests at both scales, so a test can compare the lengths.
class DataScaleTest : public DevServerFixture {
 public:
  using DevServerFixture::get;
  using DevServerFixture::SetUp;
  using DevServerFixture::TearDown;

  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }

  // Every row of a paged list, following "end" until it is 0 or a page
  // comes empty; listOf picks the rows out of a reply's data.
  std::vector<Value> wholeList(const std::function<Answer(const std::string& start)>& pageAt,
                               const std::function<Value(const Value& data)>& listOf = rowsOf) {
    std::vector<Value> rows;
    std::string start = "0";
    for (int page = 0; page < 2000; ++page) {
      const Answer answer = pageAt(start);
      EXPECT_EQ(answer.code(), 0) << answer.body.substr(0, 200);
      const Value list = listOf(answer.data());
      for (const Value& row : list) rows.push_back(row);
      const Value* end = foundation::find(answer.data(), "end");
      start = end ? foundation::stringValue(answer.data(), "end") : std::to_string(rows.size());
      if (list.empty() || start.empty() || start == "0") break;
    }
    return rows;
  }
  std::vector<Value> comicList(const std::string& query) {
    return wholeList([&](const std::string& start) { return comic(query + "&start=" + start); });
  }
  static Value rowsOf(const Value& data) { return foundation::arrayValue(data, "data"); }

  // A POST signed as the app signs it.
  Answer signedPost(const std::string& path, const std::map<std::string, std::string>& parameters) {
    httplib::MultipartFormDataItems items;
    for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
    items.push_back(
        {"sign", devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable), "", ""});
    return post(path, items);
  }

  static std::set<std::string> idsOf(const std::vector<Value>& rows, const char* key = "id") {
    std::set<std::string> ids;
    for (const Value& row : rows) ids.insert(foundation::stringValue(row, key));
    return ids;
  }
};

class ScaledServer : public DataScaleTest {
 protected:
  int dataScale() const override { return kScale; }
};

// A server at scale 1 beside the scaled one.
class StandardServer : public DataScaleTest {
 public:
  void TestBody() override {}
};

// A long list read whole from a server at some scale.
struct LongList {
  const char* name;
  std::vector<Value> (*read)(DataScaleTest& test);
};

const std::vector<LongList> kLongLists = {
    {"PlazaWorks", [](DataScaleTest& test) { return test.comicList("c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=0"); }},
    {"Circles",
     [](DataScaleTest& test) { return test.comicList("c=Plaza_2_9/PlazaHitRankings&a=get_circle_rank&userid=0"); }},
    {"PostsOfCircle801",
     [](DataScaleTest& test) {
       return test.comicList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=0&type=works_list_type&thid=801");
     }},
    {"CommentsOfComic1001",
     [](DataScaleTest& test) {
       return test.comicList("c=Comment&a=get_comment_list230&bid=1001&type=0&chapterid=0&userid=0");
     }},
    {"SystemNotices", [](DataScaleTest& test) { return test.comicList("c=SystemNotice&a=get_system_notice&userid=102"); }},
    {"NovelReplies",
     [](DataScaleTest& test) {
       return test.wholeList([&](const std::string& start) {
         return test.get("/novel/app/?c=BookComment&a=get_comment_reply_user&userid=102&start=" + start);
       });
     }},
    {"Fans", [](DataScaleTest& test) { return test.comicList("c=BookDetail&a=getMineFans_290&userid=102"); }},
    {"Followings",
     [](DataScaleTest& test) { return test.comicList("c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list&userid=102"); }},
    {"ContributionRowsOf801",
     [](DataScaleTest& test) {
       // The ranks of circle 801 as its rank page asks for them.
       EXPECT_EQ(test.signedPost("/rilo_app/app/?c=Plaza_2_9/PlazaHitRankings&a=do_circle_hit_rank",
                                 {{"userid", "103"}, {"plazaid", "801"}})
                     .code(),
                 0);
       return test.wholeList(
           [&](const std::string& start) {
             return test.signedPost("/rilo_app/app/?c=Plaza_2_9/PlazaHitRankings&a=get_contribution_rank",
                                    {{"userid", "103"}, {"map_type", "2"}, {"start", start}});
           },
           [](const Value& data) { return foundation::arrayValue(data, "all_rank"); });
     }},
};

// A list a case each, so that the lists spread over shards.
class ScaledLongList : public DataScaleTest, public ::testing::WithParamInterface<LongList> {
 protected:
  int dataScale() const override { return kScale; }
};

TEST_P(ScaledLongList, HoldsTenTimesItsRowsAndPagesToItsEnd) {
  const std::size_t scaled = GetParam().read(*this).size();
  StandardServer standard;
  standard.SetUp();
  const std::size_t one = GetParam().read(standard).size();
  standard.TearDown();
  EXPECT_GT(one, 0u);
  EXPECT_EQ(scaled, one * kScale);
}

INSTANTIATE_TEST_SUITE_P(Lists, ScaledLongList, ::testing::ValuesIn(kLongLists),
                         [](const ::testing::TestParamInfo<LongList>& info) { return std::string(info.param.name); });

// A circle's post count, and a post's comment count.
void circleCounts(DataScaleTest& test, const std::string& circle) {
  const Value info = test.comic("c=Plaza_2_9/PlazaCircle&a=get_circle_info&userid=0&cid=" + circle).data();
  const std::vector<Value> posts =
      test.comicList("c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list&userid=0&type=works_list_type&thid=" + circle);
  EXPECT_EQ(DataScaleTest::idsOf(posts).size(), posts.size());
  const Value& circleInfo = foundation::dictValue(foundation::dictValue(info, "data"), "circle_info");
  EXPECT_EQ(foundation::stringValue(circleInfo, "article_num"), std::to_string(posts.size()));
  ASSERT_FALSE(posts.empty());
  for (const Value& post : {posts.front(), posts.back()}) {
    const std::string postID = foundation::stringValue(post, "id");
    const std::vector<Value> comments = test.comicList("c=Plaza_2_9/PlazaComment&a=get_comment_list&work_id=" + postID);
    EXPECT_EQ(foundation::stringValue(post, "comment_num"), std::to_string(comments.size())) << postID;
  }
}

// The counts the replies give, a case each on a scaled server of its own, so
// that the cases spread over shards.
struct CountCase {
  const char* name;
  void (*check)(DataScaleTest& test);
};

const std::vector<CountCase> kCountCases = {
    {"Circle801", [](DataScaleTest& test) { circleCounts(test, "801"); }},
    {"Circle806", [](DataScaleTest& test) { circleCounts(test, "806"); }},
    {"Circle860", [](DataScaleTest& test) { circleCounts(test, "860"); }},
    // A plaza work's comment count.
    {"PlazaWorkComments",
     [](DataScaleTest& test) {
       const std::vector<Value> works = test.comicList("c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=0");
       EXPECT_EQ(DataScaleTest::idsOf(works).size(), works.size());
       for (const std::size_t index : {std::size_t{0}, std::size_t{4}, works.size() - 1}) {
         const std::string workID = foundation::stringValue(works[index], "id");
         const std::vector<Value> floors =
             test.comicList("c=Plaza/PlazaComment&a=plaza_get_comment&sort=1&userid=0&bid=" + workID);
         EXPECT_EQ(foundation::stringValue(works[index], "comment_num"), std::to_string(floors.size())) << workID;
         EXPECT_EQ(DataScaleTest::idsOf(floors).size(), floors.size()) << workID;
       }
     }},
    // A comic's hot count and the chapter badge.
    {"ComicHotComments",
     [](DataScaleTest& test) {
       const std::vector<Value> hot = test.comicList("c=Comment&a=get_hot_comment_list260&bid=1003");
       EXPECT_EQ(foundation::stringValue(test.comic("c=Comment&a=get_hot_comment_num&bid=1003").data(), "hot_num"),
                 std::to_string(hot.size()));
     }},
    {"ComicAllComments",
     [](DataScaleTest& test) {
       const std::vector<Value> all = test.comicList("c=Comment&a=get_comment_list230&bid=1003&type=0&chapterid=0&userid=0");
       EXPECT_EQ(DataScaleTest::idsOf(all).size(), all.size());
     }},
    // The unread count of the notices, all read once paged.
    {"UnreadNotices",
     [](DataScaleTest& test) {
       const char* count = "c=SystemNotice&a=get_system_notice_new_state&userid=103";
       const long unread = foundation::intValue(test.comic(count).data(), "new_num");
       EXPECT_EQ(static_cast<std::size_t>(unread), test.comicList("c=SystemNotice&a=get_system_notice&userid=103").size());
       EXPECT_EQ(foundation::intValue(test.comic(count).data(), "new_num"), 0);
     }},
    // The My page's fan and following counts.
    {"FansAndFollowings",
     [](DataScaleTest& test) {
       for (const char* type : {"1", "2"}) {
         const long counted = foundation::intValue(
             foundation::dictValue(test.comic(std::string("c=BookDetail&a=getMineCounts&userid=104&type=") + type).data(),
                                   "data"),
             "count");
         const std::vector<Value> rows = test.comicList(std::string(type) == "1"
                                                            ? "c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list&userid=104"
                                                            : "c=BookDetail&a=getMineFans_290&userid=104");
         EXPECT_EQ(static_cast<std::size_t>(counted), rows.size()) << type;
         EXPECT_EQ(static_cast<std::size_t>(counted), 2u * kScale) << type;
       }
     }},
};

class ScaledCounts : public DataScaleTest, public ::testing::WithParamInterface<CountCase> {
 protected:
  int dataScale() const override { return kScale; }
};

TEST_P(ScaledCounts, TheCountsTheRepliesGiveAreTheRowsTheListsPageOut) { GetParam().check(*this); }

INSTANTIATE_TEST_SUITE_P(Cases, ScaledCounts, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(ScaledServer, BillsPageToTheirEndAndLeaveTheBalancesAsTheyWere) {
  const Value balance =
      foundation::dictValue(comic("c=BookDetail&a=get_recharge_or_task_points&userid=103").data(), "data");
  const std::vector<Value> coins = comicList("c=Pay&a=get_user_coin_check_detail&userid=103");
  // The point bill is signed over its start too.
  const std::vector<Value> points = wholeList([&](const std::string& start) {
    const std::map<std::string, std::string> parameters{{"userid", "103"}, {"start", start}};
    const std::string sign =
        devserver::RequestSignature::compute(parameters, "", devserver::ServerSecrets().exchangeTable);
    return comic("c=Pay&a=get_member_socre_record&userid=103&start=" + start + "&sign=" + sign);
  });
  for (const auto& [bills, amount] : {std::pair{coins, "coin"}, std::pair{points, "score"}}) {
    EXPECT_EQ(bills.size(), 2u * devserver::ChapterShop::kSeedBillPairs * kScale) << amount;
    long sum = 0;
    for (const Value& bill : bills) sum += foundation::intValue(bill, amount);
    EXPECT_EQ(sum, 0) << amount;
  }
  EXPECT_EQ(foundation::stringValue(balance, "coin"), std::to_string(server().fixtures().user("103")->coins));
}

}  // namespace

namespace {

// The data of a hundred times the works stays a hundred times the data: a
// work past the standard set holds no more praisers, nor plans more floors
// at its scale, than the standard set's works do.
TEST(ScaledPlazaWorks, GrowWithTheScaleNotWithItsSquare) {
  const auto standard = devserver::PlazaFixtureWorks::works(devserver::FixtureData::generate(1));
  std::size_t mostPraisers = 0;
  int mostFloors = 0;
  for (const auto& work : standard) {
    mostPraisers = std::max(mostPraisers, work.praisers.size());
    mostFloors = std::max(mostFloors, work.plannedFloors);
  }
  constexpr int kHundred = 100;
  const auto data = devserver::FixtureData::generate(kHundred);
  const auto scaled = devserver::PlazaFixtureWorks::works(data, devserver::PlazaFixtureWorks::kWorkCount * kHundred);
  for (const auto& work : scaled) {
    EXPECT_LE(work.praisers.size(), mostPraisers) << work.id;
    EXPECT_LE(work.plannedFloors, mostFloors * kHundred) << work.id;
  }
}

}  // namespace
