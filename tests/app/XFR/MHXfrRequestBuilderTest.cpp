/*
 * Checks how facade calls turn into requests and how their answers come back, without any network.
 * A call on MHXfrNetworkAPI goes through the request builder to the recording handler, where a
 * test reads the URL, parameters and signature. The test can then answer the recorded call and
 * watch the blocks, toasts and notices that follow. Failures found before sending are queued, so
 * drain() has to run before they are counted. The logged-in user and the user defaults are shared
 * objects, so a test changes them before the call that reads them.
 */
#include "app/XFR/MHXfrRequestBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/XFR/EncryptMD5Custom.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "tests/app/XFR/MHXfrFacadeFixture.h"
#include "tools/devserver/PayEnvelope.h"
#include "tools/devserver/ServerSecrets.h"

using foundation::Value;

namespace {

class MHXfrRequestBuilderTest : public MHXfrFacadeFixture {
 protected:
  // Blocks that remember what reached them.
  MHXfrSuccessBlock onReply() {
    // The reply comes as a reference that need not outlive the call, so a copy is stored. The
    // block captures the fixture and must not be called after the test has ended.
    return [this](Value& reply) { replies.push_back(reply); };
  }
  MHXfrFailureBlock onError() {
    return [this](const net::NetError& error) { errors.push_back(error); };
  }

  // Refers into the handler's list of calls. A later request can move that list, so read this
  // again after each call instead of keeping the reference. Before the first request it is the
  // empty parameters of an empty call.
  const Value& sent() const { return handler->last().params; }
  std::string sentText(const char* key) const { return foundation::stringValue(sent(), key); }

  // Opens an envelope with the pay key the builder sealed it with. The marker text makes a failed
  // opening show up as a plain mismatch in the expectation.
  static std::string opened(const std::string& sealed) {
    return EncryptMD5Custom().decode(sealed, MHXfrSettings::shared().payKey()).value_or("<not UTF-8>");
  }
  // Makes the sealed identity that a caller of the pay confirmations passes in.
  static std::string sealed(const std::string& plain) {
    return EncryptMD5Custom().encode(plain, MHXfrSettings::shared().payKey()).value_or("");
  }
  // Takes the parameters by value, so the recorded call keeps its sign. The sign cannot cover
  // itself, so it has to go before the expected one is computed from what was sent.
  static Value withoutSign(Value params) {
    params.erase("sign");
    return params;
  }

  // Filled in order of arrival, so a test can tell by index which call was answered.
  std::vector<Value> replies;
  std::vector<net::NetError> errors;
};

TEST_F(MHXfrRequestBuilderTest, NilValuesAreLeftOutAndTheSignatureCoversOnlyWhatIsSent) {
  MHXfrNetworkAPI::getChapterInfoByBookID("12", nullptr, "5", "0", "0", "http://comic.test/x", onReply(), onError(),
                                          false);
  // The whole dictionary is compared, so a nil value sent as null or as empty text would fail
  // here. The expected sign covers the four remaining pairs plus the text get_chapter_list240.
  EXPECT_EQ(sent(), (Value{{"id", "12"}, {"userid", "5"}, {"ui", "0"}, {"ui_id", "0"},
                           {"sign", QuickAsy::getSign(Value{{"id", "12"}, {"userid", "5"}, {"ui", "0"}, {"ui_id", "0"}},
                                                      "get_chapter_list240")}}));
}

TEST_F(MHXfrRequestBuilderTest, ADefaultUrlGivesWayToTheCallersUrl) {
  MHXfrNetworkAPI::getLabelRankPicByUserid("5", "1", "0", "0", "http://elsewhere.test/rank?x=1", onReply(), onError(),
                                           false);
  EXPECT_EQ(handler->last().url, "http://elsewhere.test/rank?x=1");
  // An empty URL counts as none given, and the default is built from the comic base.
  MHXfrNetworkAPI::getLabelRankPicByUserid("5", "1", "0", "0", "", onReply(), onError(), false);
  EXPECT_EQ(handler->last().url, "http://comic.test/rilo_app/app/?c=MainRank&a=get_label_rank_pic");
  // A fixed URL ignores the caller's.
  MHXfrNetworkAPI::chooseSelfCityByUserid("5", "1", "a", "2", "b", "3", "c", "0", "0", "http://elsewhere.test/",
                                          onReply(), onError(), false);
  EXPECT_EQ(handler->last().url, "http://comic.test/rilo_app/choose_self_city.php");
}

TEST_F(MHXfrRequestBuilderTest, FixedValuesIgnoreWhatTheCallerPassed) {
  MHXfrNetworkAPI::getMyZibbCoinRecordByUserid("5", "20", "screen", "0", "1", "http://comic.test/log", onReply(),
                                               onError(), false);
  // The caller passed "screen", yet the row's fixed "0" is what goes out.
  EXPECT_EQ(sentText("ui"), "0");
  MHXfrNetworkAPI::getTMCommentSimpleByUserID("5", "12", "screen", "0", onReply(), onError(), false);
  EXPECT_EQ(sentText("ui"), "0");
  EXPECT_EQ(handler->last().url, "http://comic.test/rilo_app/app/?c=Comment&a=get_comment_simple");
  MHXfrNetworkAPI::preparePayByUserid("5", "1", "http://pay.test/p", onReply(), onError(), false);
  EXPECT_EQ(sentText("ident_type"), "0");
}

// A userid that does not read as a non-zero number gives way to the logged-in user: with 77 logged
// in, "0", nil and "abc" become "77", while "5" and the number 5 stay. With nobody logged in, "0"
// is sent as it is.
TEST_F(MHXfrRequestBuilderTest, CommentListsFillInTheLoggedInUser) {
  struct Case {
    const char* loggedIn;  // nullptr: nobody
    Value userid;
    std::string sentUserid;
  };
  const Case cases[] = {
      {"77", "0", "77"}, {nullptr, "0", "0"}, {"77", nullptr, "77"}, {"77", "abc", "77"}, {"77", "5", "5"},
      {"77", 5, "5"},
  };
  for (const Case& c : cases) {
    // The user manager is shared between rows. Without this reset, the row with nobody logged in
    // would still see user 77 from the row before it.
    UserManager::sharedManager().setUserModel(nullptr);
    if (c.loggedIn) logIn(c.loggedIn);
    MHXfrNetworkAPI::getCommentByUserid(c.userid, "12", "0", "1", nullptr, nullptr, "0", "0", "", onReply(),
                                        onError(), false);
    EXPECT_EQ(sentText("userid"), c.sentUserid) << c.userid.dump();
    // The reply list follows the same rule, so both requests are checked with the same row.
    MHXfrNetworkAPI::getCommentReplyByUserid(c.userid, "9", "0", "1", "0", "0", "", onReply(), onError(), false);
    EXPECT_EQ(sentText("userid"), c.sentUserid) << c.userid.dump();
  }
  // The comment list and the chapter list differ only in the keys sent.
  MHXfrNetworkAPI::getCommentByUserid("5", "12", "0", "1", nullptr, nullptr, "0", "0", "", onReply(), onError(),
                                      false);
  // The two nil arguments leave no key behind, not even one with an empty value.
  EXPECT_FALSE(sent().contains("chapterid"));
  EXPECT_FALSE(sent().contains("commentid"));
}

// Some nil values are replaced rather than left out: the userid becomes "0", the receipt and
// support_order become empty text. The replacement has to come before signing, or the sign would
// not match the parameters sent.
TEST_F(MHXfrRequestBuilderTest, NilUseridAndEmptyTextDefaultsAreSignedAsSent) {
  MHXfrNetworkAPI::getSnacthListByUserid(nullptr, "0", "0", "0", "http://comic.test/s", onReply(), onError(), false);
  EXPECT_EQ(sentText("userid"), "0");
  // Recomputed from the recorded parameters, so the defaults filled in by the builder are part of
  // what the sign must cover.
  EXPECT_EQ(sentText("sign"), QuickAsy::getSign(withoutSign(sent())));

  MHXfrNetworkAPI::completeRecharge_userid("5", "P1", "O1", nullptr, nullptr, "0", "0", "0", "", onReply(), onError(),
                                           false);
  EXPECT_EQ(handler->last().url, "http://pay.test/app/?c=Pay&a=buy_end");
  // at() needs the key to be present, so this tells empty text that is sent from a value that was
  // left out.
  EXPECT_EQ(sent().at("support_order"), "");
  EXPECT_EQ(sent().at("receipt"), "");
  EXPECT_EQ(sentText("sign"), QuickAsy::getSign(withoutSign(sent())));
}

TEST_F(MHXfrRequestBuilderTest, CollectionScriptsSendTheDeviceIdWhenOneIsStored) {
  MHXfrNetworkAPI::setUpdateTipComicCollectByUserid("5", "1", "1", "[\n  \"12\"\n]", "screen", "0", "", onReply(),
                                                    onError(), false);
  // Comparing everything shows that the caller's "screen" is not sent and that this script gets no
  // sign.
  EXPECT_EQ(sent(), (Value{{"userid", "5"}, {"list", "[\n  \"12\"\n]"}, {"device", kDeviceId}, {"push", "1"},
                           {"auto", "1"}}));
  // With no stored id the device key disappears from the request instead of going out empty.
  foundation::UserDefaults::standardUserDefaults().removeObjectForKey("key_My_UUID");
  MHXfrNetworkAPI::addComicCollectByUserid("5", "12", "0", "0", "", onReply(), onError(), false);
  EXPECT_EQ(sent(), (Value{{"userid", "5"}, {"bid", "12"}}));
}

// The JSON text has a line for each item, indented by two spaces, and numbers and text keep their
// kind. A single id is wrapped first: 17 becomes a list with one item.
TEST_F(MHXfrRequestBuilderTest, ListsTravelAsPrettyPrintedJsonText) {
  MHXfrNetworkAPI::deleteWorkCollectByUserid("5", 17, "0", "0", "http://comic.test/del", onReply(), onError(), false);
  EXPECT_EQ(sentText("id"), "[\n  17\n]");
  EXPECT_EQ(sentText("type"), "0");

  MHXfrNetworkAPI::confirmBuyChapterByUserid("5", Value::array({"11", 12}), sealed("PID"), "1", onReply(), onError(),
                                             false);
  EXPECT_EQ(sentText("cid"), "[\n  \"11\",\n  12\n]");
}

// A missing id ends this call silently, with neither a request nor an error. Other missing
// required values do reach the failure block, as the next test shows.
TEST_F(MHXfrRequestBuilderTest, AWorkCollectDeletionWithoutAnIdDoesNothingAtAll) {
  MHXfrNetworkAPI::deleteWorkCollectByUserid("5", nullptr, "0", "0", "http://comic.test/del", onReply(), onError(),
                                             false);
  // Runs what was queued, so a failure reported on a later turn would be caught by the checks
  // below.
  drain();
  EXPECT_TRUE(handler->calls.empty());
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MHXfrRequestBuilderTest, MissingRequiredValuesAndUrlsFailLaterWithoutSending) {
  MHXfrNetworkAPI::getLabelRankPicByUserid("5", nullptr, "0", "0", "", onReply(), onError(), false);
  MHXfrNetworkAPI::getBookUnlockSaleInfo("12", nullptr, onReply(), onError(), true);
  MHXfrNetworkAPI::confirmBuyChapterByUserid("5", nullptr, sealed("PID"), "1", onReply(), onError(), false);
  MHXfrNetworkAPI::getBookInfoByBookID("12", "5", "0", "0", "", onReply(), onError(), false);
  EXPECT_TRUE(errors.empty()) << "failures come on a later turn, as a transfer's would";
  drain();
  EXPECT_TRUE(handler->calls.empty());
  // The errors keep the order of the calls: indexes 0 to 2 are the missing values and 3 is the
  // missing URL.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].code, net::NetErrorCode::Unknown);
  // The detail names the key that had no value, here the type of the first call.
  EXPECT_NE(errors[0].detail.find("type"), std::string::npos);
  EXPECT_EQ(errors[3].code, net::NetErrorCode::BadURL);
  EXPECT_TRUE(replies.empty());

  // Without a failure block nothing is called.
  MHXfrNetworkAPI::getBookInfoByBookID("12", "5", "0", "0", "", onReply(), MHXfrFailureBlock::nothingWaits(), false);
  // Drained again, so a failure that was wrongly queued would have had its turn before the count
  // is compared.
  drain();
  EXPECT_EQ(errors.size(), 4u);
}

// A row takes one value for each arg key, and a fixed key takes none. This row has one of each, so
// two values are an error and one is enough.
TEST_F(MHXfrRequestBuilderTest, AWrongNumberOfValuesIsAnError) {
  const MHXfrRequestRow row{"test:", MHXfrServer::comic, MHXfrUrlRule::fixed, "x", MHXfrMethod::GET,
                            {MHXfrKey::arg("a"), MHXfrKey::fixed("b", "0")}};
  EXPECT_TRUE(MHXfrRequestBuilder::build(row, {"1", "2"}, "").error);
  EXPECT_FALSE(MHXfrRequestBuilder::build(row, {"1"}, "").error);
}

TEST_F(MHXfrRequestBuilderTest, BareAndNovelUrls) {
  MHXfrNetworkAPI::getAdvertiseByRequestUrl("http://comic.test/rilo_app/app/?c=Main&a=x&type=3", onReply(),
                                            onError(), false);
  EXPECT_EQ(handler->last().url, "http://comic.test/rilo_app/app/?c=Main&a=x&type=3");
  // The query stays inside the caller's URL and is not taken apart into parameters.
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(handler->last().networkType, 1);

  MHXfrNetworkAPI::getCommentComicByUserid("5", "12", "0", "1", nullptr, nullptr, "0", "0", "", onReply(), onError(),
                                           false);
  // This request is made through the comic facade but goes to the novel base.
  EXPECT_EQ(handler->last().url, "http://novel.test/app/?c=BookComment&a=get_comment");
}

TEST_F(MHXfrRequestBuilderTest, DebugLinesShowTheUrlAndParameters) {
  // Has to exist before the first request, since it collects the lines written from here on.
  foundation::DebugLog::Capture capture;
  MHXfrNetworkAPI::getCommentByUserid("5", "12", "0", "1", nullptr, nullptr, "0", "0", "http://comic.test/thread",
                                      onReply(), onError(), false);
  EXPECT_TRUE(capture.lines().empty()) << "only a default URL is logged";
  MHXfrNetworkAPI::getCommentByUserid("5", "12", "0", "1", nullptr, nullptr, "0", "0", "", onReply(), onError(),
                                      false);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("http://comic.test/rilo_app/app/?c=Comment&a=get_comment_list270"),
            std::string::npos);
  capture.clear();
  // This row logs its parameters too, and does so for a URL given by the caller, unlike the
  // comment list above.
  MHXfrNetworkAPI::getOrderConnectDesByUserid("5", "0", "0", "http://comic.test/des", onReply(), onError(), false);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("http://comic.test/des {"), std::string::npos);
  EXPECT_NE(capture.lines()[0].find("\"userid\":\"5\""), std::string::npos);
}

// The signature is the same on every request of the user: the log shows it
// masked, as it shows passwords, in the parameters and in a URL's query.
TEST_F(MHXfrRequestBuilderTest, DebugLinesMaskTheSignatureAndPasswords) {
  foundation::DebugLog::Capture capture;
  MHXfrNetworkAPI::getOrderConnectDesByUserid("5", "0", "0", "http://comic.test/des", onReply(), onError(), false);
  const std::string sign = sentText("sign");
  // Searching for an empty text matches at position 0, so without this guard an empty sign would
  // fail the search below for a misleading reason.
  ASSERT_FALSE(sign.empty());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].find(sign), std::string::npos) << capture.lines()[0];
  EXPECT_NE(capture.lines()[0].find(R"("sign":"***")"), std::string::npos) << capture.lines()[0];
  EXPECT_NE(capture.lines()[0].find(R"("userid":"5")"), std::string::npos) << "the rest is shown";

  capture.clear();
  // Covers three password keys in one row. The sign key takes no value from the caller, so the
  // four arg keys need four values.
  const MHXfrRequestRow row{"test:", MHXfrServer::comic, MHXfrUrlRule::caller, "x", MHXfrMethod::GET,
                            {MHXfrKey::arg("username"), MHXfrKey::arg("pwd"), MHXfrKey::arg("new_pwd"),
                             MHXfrKey::arg("password"), MHXfrKey::sign()},
                            {}, MHXfrDebugLine::urlAndParameters};
  // The URL carries a sign and a password of its own. The mask has to stop at the next "&" for the
  // first and at "#" for the second, so that a=1 and #top stay readable.
  MHXfrRequestBuilder::send(row, {"reader", "secret-1", "secret-2", "secret-3"},
                            "http://comic.test/x?a=1&sign=abc123def&pwd=secret-4#top", onReply(), onError(), false);
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string line = capture.lines()[0];
  // Holds the three parameter passwords, the password and sign from the URL, and the sign computed
  // for this request.
  const std::vector<std::string> secrets{"secret-1", "secret-2", "secret-3", "secret-4", "abc123def", sentText("sign")};
  for (const std::string& secret : secrets) {
    EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
  }
  EXPECT_NE(line.find("http://comic.test/x?a=1&sign=***&pwd=***#top {"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("username":"reader")"), std::string::npos) << line;
  EXPECT_EQ(sentText("pwd"), "secret-1") << "only the log is masked";
}

// The user id travels inside a sealed JSON document. The envelope is made first and signed like
// any other parameter, so the sign has to be computed last.
TEST_F(MHXfrRequestBuilderTest, PayPreparationSealsTheUserIdAndSignsOverTheEnvelope) {
  MHXfrNetworkAPI::preparePayByUserid("101", "1", "http://pay.test/app/?c=Pay&a=prepare_pay", onReply(), onError(),
                                      false);
  EXPECT_EQ(opened(sentText("en_secrt")), R"({"userid":"101"})");
  EXPECT_EQ(sentText("sign"), QuickAsy::getSign(withoutSign(sent())));
}

// The caller's identity is opened, put under pay_ident in a JSON document and sealed again. The
// text sent therefore differs from the one passed in, though both carry PID-9.
TEST_F(MHXfrRequestBuilderTest, PayConfirmationsOpenTheCallersIdentityAndSealItAgain) {
  const std::string payIdent = sealed("PID-9");
  MHXfrNetworkAPI::confirmPayByUserid("5", "0", payIdent, "3", "2", "12", 1, "http://pay.test/c", onReply(), onError(),
                                      false);
  EXPECT_EQ(opened(sentText("en_secrt")), R"({"pay_ident":"PID-9"})");
  EXPECT_NE(sentText("en_secrt"), payIdent);
  // The caller passed the number 1, and it is sent as text.
  EXPECT_EQ(sent().at("book_type"), "1");
  EXPECT_EQ(sentText("sign"), QuickAsy::getSign(withoutSign(sent())));

  MHXfrNetworkAPI::confirmBuyChapterByUserid("5", Value::array({"1"}), payIdent, "-1", onReply(), onError(), false);
  EXPECT_EQ(opened(sentText("en_secrt")), R"({"pay_ident":"PID-9"})");
  // This confirmation adds its own text to the signature, while the one above signs the parameters
  // alone.
  EXPECT_EQ(sentText("sign"), QuickAsy::getSign(withoutSign(sent()), "confirm_buy_chapter"));

  // An identity that does not open is sent as an empty one; the server refuses it.
  MHXfrNetworkAPI::confirmBuyChapterByUserid("5", Value::array({"1"}), "garbage", "-1", onReply(), onError(), false);
  EXPECT_EQ(opened(sentText("en_secrt")), R"({"pay_ident":""})");
}

TEST_F(MHXfrRequestBuilderTest, PayEnvelopesHoldOneJsonKeyWhateverTheValue) {
  // What the pay server does with "en_secrt": open it, then read it as JSON.
  devserver::ServerSecrets server;
  // The server side must share the key and the exchange table with the client settings, or no
  // envelope would open.
  server.payKey = MHXfrSettings::shared().payKey();
  server.exchangeTable = MHXfrSettings::shared().exchangeTable();
  // An envelope that does not open and text that is not JSON both give no value, so either one
  // fails the comparison with the expected object.
  auto serverReads = [&](const std::string& envelope) {
    const std::optional<std::string> plain = devserver::PayEnvelope::open(envelope, server);
    return plain ? foundation::parseJSON(*plain) : std::nullopt;
  };

  struct Case {
    std::string value;
    std::string userDocument;  // the sealed text of a pay preparation for that user id
    bool sealable;             // ASCII: survives the seal of a pay identity
  };
  const Case cases[] = {
      {"101", R"({"userid":"101"})", true},
      {R"(a"b\c)", R"({"userid":"a\"b\\c"})", true},
      {R"(x","userid":"999)", R"({"userid":"x\",\"userid\":\"999"})", true},
      {"line\nbreak", R"({"userid":"line\nbreak"})", true},
      {"漫画", R"({"userid":"\u6f2b\u753b"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    MHXfrNetworkAPI::preparePayByUserid(c.value, "1", "http://pay.test/p", onReply(), onError(), false);
    EXPECT_EQ(opened(sentText("en_secrt")), c.userDocument);
    // Reading the document back must give the value the caller started with, under a single key.
    EXPECT_EQ(serverReads(sentText("en_secrt")), (Value{{"userid", c.value}}));
    if (!c.sealable) continue;

    // Swaps the key and keeps the escaped value: from {"userid":"101"} the first ten characters
    // are cut, which leaves "101"} to follow {"pay_ident":.
    const std::string identDocument = R"({"pay_ident":)" + c.userDocument.substr(std::string(R"({"userid":)").size());
    MHXfrNetworkAPI::confirmPayByUserid("5", "0", sealed(c.value), "3", "2", "12", 1, "http://pay.test/c", onReply(),
                                        onError(), false);
    EXPECT_EQ(opened(sentText("en_secrt")), identDocument);
    EXPECT_EQ(serverReads(sentText("en_secrt")), (Value{{"pay_ident", c.value}}));
    MHXfrNetworkAPI::confirmBuyChapterByUserid("5", Value::array({"1"}), sealed(c.value), "-1", onReply(), onError(),
                                               false);
    EXPECT_EQ(serverReads(sentText("en_secrt")), (Value{{"pay_ident", c.value}}));
  }
}

// Answers four pay requests and checks which of them raise a toast. The wrapper comes on top of
// the caller's block, so the block still gets the reply in each case.
TEST_F(MHXfrRequestBuilderTest, PayRepliesWithAnErrorLineShowItForThreeSeconds) {
  const Value withLine = {{"code", 51}, {"msg", "先绑定手机"}, {"data", {{"error_line", "L7"}}}};
  MHXfrNetworkAPI::prepareToRecharge_userid("5", "6", "0", "0", "0", "", onReply(), onError(), false);
  handler->last().reply(withLine);
  MHXfrNetworkAPI::confirmBuyChapterByUserid("5", Value::array({"1"}), sealed("P"), "1", onReply(), onError(), false);
  handler->last().reply(withLine);
  MHXfrNetworkAPI::cancelToRecharge_userid("5", "P", "O", "0", "0", "0", "", onReply(), onError(), false);
  handler->last().reply(withLine);  // not a wrapped request
  MHXfrNetworkAPI::completeRecharge_userid("5", "P", "O", "", "", "0", "0", "0", "", onReply(), onError(), false);
  handler->last().reply({{"code", 0}, {"msg", "ok"}, {"data", Value::array()}});

  // Two toasts for four replies: the cancellation shows none despite its error line, and the last
  // reply has no error line to show.
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].text, "先绑定手机 :L7");
  EXPECT_EQ(toasts[0].seconds, 3);
  // The chapter purchase shows the line alone, whereas the recharge above puts the reply's message
  // in front of it.
  EXPECT_EQ(toasts[1].text, "error_line L7");
  ASSERT_EQ(replies.size(), 4u);
  // The toast must not change the reply on its way to the caller.
  EXPECT_EQ(replies[0], withLine);
  EXPECT_EQ(replies[1], withLine);
}

TEST_F(MHXfrRequestBuilderTest, NotificationWrappersPostAfterTheCallersBlockOnlyOnCodeZero) {
  // The notice is named testNotice and carries the reply's data, with the value sent as tid added
  // under thid.
  const MHXfrRequestRow row{"test:", MHXfrServer::comic, MHXfrUrlRule::fixed, "x", MHXfrMethod::POST,
                            {MHXfrKey::arg("tid")}, MHXfrWrapper::notify("testNotice", "thid", "tid")};
  std::vector<std::string> order;
  std::vector<Value> objects;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      "testNotice", [&](const foundation::Notification& notification) {
        order.push_back("notice");
        if (const Value* object = notification.objectAs<Value>()) objects.push_back(*object);
      });
  auto block = [&](Value&) { order.push_back("block"); };

  // One request is enough for the three replies below, because the recorded call keeps its block
  // after it has been called.
  MHXfrRequestBuilder::send(row, {"88"}, "", block, onError(), false);
  handler->last().reply({{"code", 0}, {"data", {{"praise", 3}}}});
  handler->last().reply({{"code", "0"}, {"data", {{"praise", 4}}}});
  handler->last().reply({{"code", 2}, {"data", {{"praise", 5}}}});
  // Without a block of the caller's no notice is posted, even for code 0. That is why praise 6
  // turns up in neither list.
  MHXfrRequestBuilder::send(row, {"88"}, "", nullptr, onError(), false);
  handler->last().reply({{"code", 0}, {"data", {{"praise", 6}}}});

  // Codes 0 and "0" give a block and then a notice each, code 2 gives the block alone, and the
  // request without a block adds nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"block", "notice", "block", "notice", "block"}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], (Value{{"praise", 3}, {"thid", "88"}}));
}

TEST_F(MHXfrRequestBuilderTest, TheAdvertPositionIsAnsweredFromItsOwnCacheWhenTheNetworkFails) {
  const net::NetError offline(net::NetErrorCode::NotConnectedToInternet, "");
  auto ask = [&](const char* typeMap) {
    MHXfrNetworkAPI::getMainAdvertisingPositionByUserid("5", "12", typeMap, "0", "0", "", onReply(), onError(),
                                                        false);
    // The lambda returns the call by value, so the copy stays usable after later requests have
    // made the handler's list grow.
    return handler->last();
  };

  ask("1").fail(offline);
  ASSERT_EQ(errors.size(), 1u) << "nothing stored yet";

  const Value refused = {{"code", 3}, {"msg", "none"}};
  ask("1").reply(refused);
  // The same position fails now that a reply is stored: the success block gets the stored reply
  // and the error count stays at 1.
  ask("1").fail(offline);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1], refused) << "even a refusal is stored and replayed";

  // The type is part of what the stored reply is kept under, so type 2 finds nothing and its error
  // goes through.
  ask("2").fail(offline);
  EXPECT_EQ(errors.size(), 2u) << "another position never gets the first one's advert";
  EXPECT_EQ(replies.size(), 2u);
}

// The label is escaped as UTF-8 bytes. The space becomes %20, and the "&" becomes %26, because a
// bare one would end the type_label value.
TEST_F(MHXfrRequestBuilderTest, TheTagLabelUrlEscapesTheLabel) {
  EXPECT_EQ(MHXfrNetworkAPI::typeLabelURL("热血 & 冒险"),
            "http://comic.test/rilo_app/get_tag_book.php?type_label=%E7%83%AD%E8%A1%80%20%26%20%E5%86%92%E9%99%A9");
}

TEST_F(MHXfrRequestBuilderTest, UploadsGoToTheHandlersUploadEntryWithTheCallersParts) {
  int progressCalls = 0;
  // Only its address matters: the handler should receive the very pointer the caller gave.
  const int delegateObject = 0;
  MHXfrImageDictionary images = {{"p1", graphics::Image::solidColor(graphics::Color::black())}};
  MHXfrNetworkAPI::uploadWorksByUserid("5", "1", "W", "K", images, "T", "S", "0", "0", "http://upload.test/u",
                                       &delegateObject, [&](std::int64_t, std::int64_t, double) { ++progressCalls; },
                                       onReply(), onError(), true);
  const auto& call = handler->last();
  EXPECT_TRUE(call.upload);
  EXPECT_EQ(call.networkType, 2);
  EXPECT_EQ(call.url, "http://upload.test/u");
  EXPECT_EQ(call.delegate, &delegateObject);
  EXPECT_TRUE(call.showHUD);
  ASSERT_EQ(call.images.size(), 1u);
  EXPECT_EQ(call.images[0].first, "p1");
  // Called by hand to show that the recorded block is the caller's own.
  call.progressBlock(1, 2, 0.5);
  EXPECT_EQ(progressCalls, 1);
  // The text fields of this upload go out without a signature.
  EXPECT_FALSE(call.params.contains("sign"));
}

}  // namespace
