/*
 * Checks that the circle management requests send the right path, HTTP method, parameters and
 * signature. The table pairs each expected request with a lambda that makes the call, and
 * registering the table turns its rows into separately named tests. The hand-written tests below
 * cover what a row does not show: the exact keys that go into the signature, a nil argument, two
 * methods that must produce the same request, and the caller's blocks being run. Those tests read
 * back the calls recorded by the shared fixture, so nothing here depends on a server's answer.
 */
#include <gtest/gtest.h>

#include "app/XFR/MHXfrCircleManageRequests.h"
#include "tests/app/XFR/MHXfrCatalogueRows.h"

namespace {

using catalogue::CatalogueCase;
using catalogue::CatalogueUrl;
using catalogue::Signature;
using foundation::Value;
using CircleManageAPI = MHXfrCircleManageRequests;
using M = MHXfrMethod;
using S = MHXfrSuccessBlock;
using F = MHXfrFailureBlock;

// Nearly every argument is passed as the name of its own parameter, so two swapped arguments show
// up as a wrong value under a key. For example, sending cid under userid would give userid=cid.
// constinit makes the compiler reject a row that needs run-time initialisation, so the table is
// complete before the registration below reads it. That registration runs as the initialiser of a
// namespace-scope constant, because gtest must know its tests before they are run. Every POST row
// here is signed, while the GET rows are split, so the method alone does not tell whether a
// request carries a signature.
constinit const CatalogueCase kCircleManageCases[] = {
    {"CircleUser", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=get_circle_user", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // This is one of the three signed GET rows, next to JoinCircleList and ApplyList.
       CircleManageAPI::getCircleUserByUserid("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"CircleInfo", CatalogueUrl::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaCircle&a=get_circle_info", M::GET,
     {{"userid", "userid"}, {"cid", "cid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // The path goes through app/index.php, where the other rows of this table use app/
       // directly. The expected path has to keep that difference.
       CircleManageAPI::getPlazaCircleInfoByUserid("userid", "cid", "ui", "ui_id", url, s, f, true);
     }},
    {"CircleInfoMore", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=get_circle_info_more", M::GET,
     {{"userid", "userid"}, {"cid", "cid"}, {"is_master", "is_master"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // It takes the arguments of the plain circle info call plus is_master, which sits between
       // cid and ui.
       CircleManageAPI::getCircleInfoMoreByUserid("userid", "cid", "is_master", "ui", "ui_id", url, s, f, true);
     }},
    {"JoinCircle", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=join_circle", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::joinCircleByUserid("userid", "cid", "ui", "ui_id", url, s, f, true);
     }},
    {"OutCircle", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaCircle&a=out_circle", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) { CircleManageAPI::outCircleByUserid("userid", "cid", "ui", "ui_id", url, s, f, true); }},
    {"CircleRank", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_circle_rank", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"map_type", "map_type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // The start offset comes before map_type here, as in getContributionRankByUseridStart and
       // unlike getContributionRankByUseridMapType.
       CircleManageAPI::getCircleRankByUserid("userid", "start", "map_type", "ui", "ui_id", url, s, f, true);
     }},
    {"JoinCircleList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_join_circle_list", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::getJoinCircleListByUserid("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"ContributionRank", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_contribution_rank", M::POST,
     {{"userid", "userid"}, {"map_type", "mapType"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The map type comes before start in this signature. Its value is spelled mapType while the
       // key is map_type, so the row also shows that the key is not taken from the argument's
       // spelling.
       CircleManageAPI::getContributionRankByUseridMapType("userid", "mapType", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"ContributionRankTwin", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_contribution_rank",
     M::POST,
     {{"userid", "userid"}, {"start", "start"}, {"map_type", "map_type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The path, method and keys equal those of the row above, but start comes before map_type
       // in the argument list. All of these arguments are texts here, so calling the wrong twin
       // would compile and silently swap the two values.
       CircleManageAPI::getContributionRankByUseridStart("userid", "start", "map_type", "ui", "ui_id", url, s, f, true);
     }},
    {"MyConcernList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_my_concern_list", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::getMyConcernListByUserid("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"CircleSignIn", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=do_circle_sign", M::POST,
     {{"userid", "userid"}, {"plazaid", "plazaid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // Only one letter separates this method from plazaHitRankingsByUserid, which takes the same
       // arguments. This one calls do_circle_sign, the other do_circle_hit_rank, so the path in
       // the row is what tells them apart.
       CircleManageAPI::plazaHitRankingByUserid("userid", "plazaid", "ui", "ui_id", url, s, f, true);
     }},
    {"UseTicket", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=circle_use_ticket", M::POST,
     {{"userid", "userid"}, {"plazaid", "plazaid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The keys are the same as for signing in and for the hit rank; only the action in the path
       // differs.
       CircleManageAPI::plazaCircleUseTicketByUserid("userid", "plazaid", "ui", "ui_id", url, s, f, true);
     }},
    {"HitRank", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=do_circle_hit_rank", M::POST,
     {{"userid", "userid"}, {"plazaid", "plazaid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::plazaHitRankingsByUserid("userid", "plazaid", "ui", "ui_id", url, s, f, true);
     }},
    {"SilenceList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=get_circle_silence_list", M::POST,
     {{"userid", "userid"}, {"starttime", "starttime"}, {"plazaid", "plazaid"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The request is a signed POST although its action starts with get. The starttime argument
       // may be nil, which a separate test below covers.
       CircleManageAPI::getCircleSilenceListByUserid("userid", "starttime", "plazaid", "ui", "ui_id", url, s, f, true);
     }},
    {"DelSilence", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaHitRankings&a=del_user_silence", M::POST,
     {{"userid", "userid"}, {"to_userid", "to_userid"}, {"plazaid", "plazaid"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The second argument is the other user, sent as to_userid, and plazaid follows it. In
       // applyOutByUserid the circle comes first and to_userid third.
       CircleManageAPI::delUserSilenceByUserid("userid", "to_userid", "plazaid", "ui", "ui_id", url, s, f, true);
     }},
    {"SetNotice", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaNotice&a=set_notice", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"tid", "tid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::setNoticeByUserid("userid", "cid", "tid", "ui", "ui_id", url, s, f, true);
     }},
    {"OutNotice", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaNotice&a=out_notice", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"tid", "tid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // Setting and removing a notice send identical keys, so a mix-up between the two methods
       // would show only in the action of the path.
       CircleManageAPI::outNoticeByUserid("userid", "cid", "tid", "ui", "ui_id", url, s, f, true);
     }},
    {"ApplyCircle", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_circle", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"content", "content"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::applyCircleByUserid("userid", "cid", "content", "ui", "ui_id", url, s, f, true);
     }},
    {"ApplyList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_list", M::GET,
     {{"userid", "userid"}, {"cid", "cid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::applyListByUserid("userid", "cid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"ApplyOperation", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_operation", M::POST,
     {{"userid", "userid"}, {"applyid", "applyid"}, {"operation_type", "operation_type"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The application is addressed by applyid alone; no cid is sent with it.
       CircleManageAPI::applyOperationByUserid("userid", "applyid", "operation_type", "ui", "ui_id", url, s, f, true);
     }},
    {"ApplyOut", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaApply&a=apply_out", M::POST,
     {{"userid", "userid"}, {"cid", "cid"}, {"to_userid", "to_userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       CircleManageAPI::applyOutByUserid("userid", "cid", "to_userid", "ui", "ui_id", url, s, f, true);
     }},
};

// Rows/MHXfrCircleManageCatalogueTest.BuildsTheRequestOfItsRow/<row>
[[maybe_unused]] const bool kCircleManageRowsRegistered =
    catalogue::registerComicRows("Rows/MHXfrCircleManageCatalogueTest", "BuildsTheRequestOfItsRow", kCircleManageCases,
                                 __FILE__, __LINE__);

class MHXfrCircleManageRequestsTest : public catalogue::CatalogueFixture {};

// The signature is computed over exactly the four parameters that travel, before the sign key
// itself is added. Comparing the whole parameter object also catches a surplus key.
TEST_F(MHXfrCircleManageRequestsTest, JoiningSignsItsFourKeys) {
  CircleManageAPI::joinCircleByUserid("7", "12", "0", "0", "", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  // Kept apart from the expected object, because the sign must be computed from a value that does
  // not yet contain it.
  const Value sent = {{"userid", "7"}, {"cid", "12"}, {"ui", "0"}, {"ui_id", "0"}};
  Value expected = sent;
  expected["sign"] = QuickAsy::getSign(sent);
  EXPECT_EQ(onlyCall().params, expected);
}

// The second argument, starttime, is nil. Its key must be missing from the request and from the
// signed value alike, which leaves userid, plazaid, ui and ui_id. Signing a key that is not sent
// would give a sign that does not match the parameters.
TEST_F(MHXfrCircleManageRequestsTest, ASignedRequestWithANilSignsOnlyWhatIsSent) {
  CircleManageAPI::getCircleSilenceListByUserid("7", Value(), "12", "0", "0", "", nullptr,
                                                MHXfrFailureBlock::nothingWaits(), false);
  const Value sent = {{"userid", "7"}, {"plazaid", "12"}, {"ui", "0"}, {"ui_id", "0"}};
  Value expected = sent;
  expected["sign"] = QuickAsy::getSign(sent);
  EXPECT_EQ(onlyCall().params, expected);
}

// Both calls mean map type week and start 20, given in the order each method wants. If either
// method mapped its arguments the wrong way round, the two parameter objects would differ.
TEST_F(MHXfrCircleManageRequestsTest, TheTwoContributionRanksBuildTheSameRequest) {
  CircleManageAPI::getContributionRankByUseridMapType("7", "week", "20", "0", "0", "", nullptr,
                                                      MHXfrFailureBlock::nothingWaits(), false);
  CircleManageAPI::getContributionRankByUseridStart("7", "20", "week", "0", "0", "", nullptr,
                                                    MHXfrFailureBlock::nothingWaits(), false);
  // A fatal assertion, because the lines below index both recorded calls and must not run with
  // fewer than two.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].url, calls()[1].url);
  EXPECT_EQ(calls()[0].params, calls()[1].params);
  // Equality alone would also hold if both methods swapped the values in the same way, so the
  // actual values are pinned as well.
  EXPECT_EQ(calls()[0].params["map_type"], "week");
  EXPECT_EQ(calls()[0].params["start"], "20");
}

// Runs the recorded blocks by hand and expects the caller's own blocks to answer, once each.
TEST_F(MHXfrCircleManageRequestsTest, BlocksReachTheHandlerUnwrapped) {
  int successes = 0;
  int failures = 0;
  // The success block adds code + 1, so a reply with code 0 still counts: 0 + 1 = 1. Without the
  // extra one, a block that never ran would look the same as one that did.
  CircleManageAPI::outCircleByUserid(
      "7", "12", "0", "0", "", [&successes](Value& reply) { successes += foundation::intValue(reply, "code") + 1; },
      [&failures](const net::NetError&) { ++failures; }, false);
  // A named variable is needed because the success block takes its reply by non-const reference.
  Value reply = {{"code", 0}, {"data", Value::object()}};
  onlyCall().successBlock(reply);
  onlyCall().fail(net::NetError());
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
}

}  // namespace
