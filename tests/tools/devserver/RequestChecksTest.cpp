// The checks a route makes before its handler: the signature "sign" and the
// sealed pay value "en_secrt"; and a reply held back while a test says so.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/foundation/Crypto.h"
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/PayEnvelope.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerContext.h"

namespace {

using devserver::DevReply;
using devserver::DevRequest;
using devserver::PayEnvelope;
using devserver::RequestSignature;
using devserver::ServerContext;
using devserver::ServerRole;
using devserver::ServerSecrets;

// Exercises the signature and the sealed value first as plain functions, then through a running
// server with routes added for the test. The function tests rebuild the expected digest from the
// MD5 of the signed text and the exchange in kTable, while the request tests sign with
// RequestSignature itself and check what the router makes of it. kTable comes from a default
// ServerSecrets, so a server with another table would refuse these signs. The two hold tests send
// their request from a second thread, because its reply stays back until the test or the server's
// stop lets it go.
const devserver::ExchangeTable kTable = ServerSecrets().exchangeTable;

// Takes the digest by value, because exchangeBytes works in place and callers still need their own
// text.
std::string exchanged(std::string digest) {
  devserver::exchangeBytes(digest, kTable);
  return digest;
}

TEST(RequestSignature, SignsSortedPairsThenTheActionWithTheExchangeApplied) {
  struct Case {
    std::map<std::string, std::string> parameters;
    std::string action;
    std::string text;
  };
  // Keys sort by byte value, as std::map keeps them: '_' (0x5F) comes before 'd' (0x64), so ui_id
  // precedes uid, and 'B' (0x42) comes before 'a' (0x61). Pairs are joined with '&', but the
  // action follows the last value with no separator.
  const std::vector<Case> cases = {
      {{}, "", ""},
      {{{"uid", "3"}, {"ui_id", "2"}, {"ui", "1"}}, "", "ui=1&ui_id=2&uid=3"},
      {{{"b", "2"}, {"B", "1"}, {"a_", "x"}}, "", "B=1&a_=x&b=2"},
      {{{"id", "1001"}, {"userid", "0"}}, "get_chapter_240", "id=1001&userid=0get_chapter_240"},
      {{{"content", "好看"}}, "", "content=好看"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RequestSignature::signedText(c.parameters, c.action), c.text);
    EXPECT_EQ(RequestSignature::compute(c.parameters, c.action, kTable),
              exchanged(foundation::Crypto::md5Hex(c.text)));
  }
  // The empty text's digest, with the default table's pairs exchanged.
  EXPECT_EQ(RequestSignature::compute({}, "", kTable), exchanged("d41d8cd98f00b204e9800998ecf8427e"));
  // Guards the comparison above: with a table that exchanged nothing, both sides would be the
  // plain MD5 and a missing exchange would pass.
  EXPECT_NE(exchanged("d41d8cd98f00b204e9800998ecf8427e"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(RequestSignature, ExchangingTwiceGivesTheDigestBackAndShortTextsStay) {
  const std::string digest = foundation::Crypto::md5Hex("abc");
  // The exchange is its own inverse, so one function both applies and undoes it.
  EXPECT_EQ(exchanged(exchanged(digest)), digest);
  EXPECT_EQ(exchanged("short"), "short");
}

TEST(PayEnvelope, SealsOpenAndDifferByRandomKey) {
  const ServerSecrets secrets;
  const std::string plain = R"({"userid":"101"})";
  const std::string first = PayEnvelope::seal(plain, secrets, 12345);
  const std::string second = PayEnvelope::seal(plain, secrets, 777);
  // Equal texts would mean that the third argument does not reach the sealed form. open is not
  // given that argument, so the sealed text must carry what is needed to undo it.
  EXPECT_NE(first, second);
  EXPECT_EQ(PayEnvelope::open(first, secrets), plain);
  EXPECT_EQ(PayEnvelope::open(second, secrets), plain);
  // 16 characters make 32 bytes, padded with a whole block: 48 bytes, 64 in base64.
  EXPECT_EQ(PayEnvelope::seal("0123456789abcdef", secrets, 1).size(), 64u);
  EXPECT_EQ(PayEnvelope::seal("", secrets, 1), "");
  // Too short for the exchange table: sealed without it, and still opens.
  EXPECT_EQ(PayEnvelope::open(PayEnvelope::seal("ab", secrets, 5), secrets), "ab");
}

TEST(PayEnvelope, RefusesWhatDoesNotOpen) {
  ServerSecrets other;
  other.payKey = "0000000000000000";
  const ServerSecrets secrets;
  // Text that is not base64 and a value sealed under other secrets both come back as nullopt, so a
  // caller learns that the value did not open, but not why.
  EXPECT_EQ(PayEnvelope::open("not base64!", secrets), std::nullopt);
  EXPECT_EQ(PayEnvelope::open("", secrets), std::nullopt);
  EXPECT_EQ(PayEnvelope::open(PayEnvelope::seal("{}", other, 9), secrets), std::nullopt);
}

// The routes added here share one echo handler, so code 0 in these tests means that the checks let
// the request through.
class RequestChecksTest : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    // Hands the opened pay value back under "sealed" when the router has set one, which lets a
    // test see what the handler received.
    auto echo = [](const DevRequest& request, ServerContext&) {
      foundation::Value data = foundation::Value::object();
      if (request.sealedValue) data["sealed"] = *request.sealedValue;
      return DevReply::success(data);
    };
    // The calls chained to a route set its checks: signedRequest takes the word that ends the
    // signed text, urlKeys and unsignedKeys name parameters left out of it, and sealed has
    // en_secrt opened. The last route has no checks and serves the hold tests.
    server().router().action(ServerRole::comic, "Test", "signed", echo).signedRequest();
    server().router().action(ServerRole::comic, "Test", "chapter", echo).signedRequest("get_chapter_240");
    server().router().script(ServerRole::comic, "test_list.php", echo).signedRequest().urlKeys({"type_label"});
    server().router().action(ServerRole::comic, "Test", "post", echo).signedRequest().unsignedKeys({"late"});
    server().router().action(ServerRole::pay, "Pay", "sealed", echo).sealed().signedRequest();
    server().router().action(ServerRole::comic, "Test", "plain", echo);
  }

  std::string sign(const std::map<std::string, std::string>& parameters, const std::string& action = "") {
    return RequestSignature::compute(parameters, action, kTable);
  }
};

TEST_F(RequestChecksTest, SignedRequestsPassOnlyWithTheRightSign) {
  const std::string good = sign({{"id", "1001"}, {"userid", "0"}});
  EXPECT_EQ(get("/rilo_app/app/?c=Test&a=signed&id=1001&userid=0&sign=" + good).code(), 0);

  // The sign was made for id 1001, so changing the id alone must break it.
  auto wrong = get("/rilo_app/app/?c=Test&a=signed&id=1002&userid=0&sign=" + good);
  EXPECT_EQ(wrong.code(), devserver::ReplyCode::kBadSignature);
  EXPECT_EQ(wrong.msg(), "签名错误");
  EXPECT_TRUE(logHas("bad sign: GET rilo_app/app/?c=Test&a=signed over keys [id,userid]"));
  // A missing sign shares its code with a wrong one; the message tells them apart.
  auto missing = get("/rilo_app/app/?c=Test&a=signed&id=1001&userid=0");
  EXPECT_EQ(missing.code(), devserver::ReplyCode::kBadSignature);
  EXPECT_EQ(missing.msg(), "缺少签名");

  // The action word of the signature may differ from the action of the path.
  const std::string chapter = sign({{"cid", "1001001"}, {"ui", "0"}}, "get_chapter_240");
  EXPECT_EQ(get("/rilo_app/app/?c=Test&a=chapter&cid=1001001&ui=0&sign=" + chapter).code(), 0);
  // The same parameters signed without the word are refused, which shows that the word counts.
  EXPECT_NE(get("/rilo_app/app/?c=Test&a=chapter&cid=1001001&ui=0&sign=" + sign({{"cid", "1001001"}, {"ui", "0"}}))
                .code(),
            0);
}

TEST_F(RequestChecksTest, TheUrlsOwnItemsAndKeysSetAfterTheSignAreNotSigned) {
  // type_label stays out of the sign because the route lists it in urlKeys. The tag is signed as
  // decoded text, though the address carries it percent-encoded.
  const std::string listSign = sign({{"start", "0"}, {"tag", "热血"}});
  EXPECT_EQ(get("/rilo_app/test_list.php?type_label=x&tag=%E7%83%AD%E8%A1%80&start=0&sign=" + listSign).code(), 0);

  const std::string postSign = sign({{"content", "好看"}, {"userid", "101"}});
  auto posted = post("/rilo_app/app/?c=Test&a=post", {{"content", "好看", "", ""},
                                                      {"userid", "101", "", ""},
                                                      {"sign", postSign, "", ""},
                                                      {"late", "after the sign", "", ""}});
  EXPECT_EQ(posted.code(), 0);
}

TEST_F(RequestChecksTest, SealedValuesAreOpenedBeforeTheSignIsChecked) {
  const ServerSecrets secrets;
  const std::string sealed = PayEnvelope::seal(R"({"userid":"101"})", secrets, 4242);
  // The sign covers en_secrt in its sealed form, while the handler receives it opened.
  const std::string good = sign({{"en_secrt", sealed}, {"userid", "101"}});
  auto answer = post("/pay/app/?c=Pay&a=sealed",
                     {{"userid", "101", "", ""}, {"en_secrt", sealed, "", ""}, {"sign", good, "", ""}});
  ASSERT_EQ(answer.code(), 0);
  EXPECT_EQ(foundation::stringValue(answer.data()["sealed"], "userid"), "101");

  // No sign is sent, yet the reply is kBadSealedValue and not kBadSignature: opening comes first
  // and its failure ends the request.
  auto broken = post("/pay/app/?c=Pay&a=sealed", {{"userid", "101", "", ""}, {"en_secrt", "AAAA", "", ""}});
  EXPECT_EQ(broken.code(), devserver::ReplyCode::kBadSealedValue);
  EXPECT_TRUE(logHas("en_secrt does not open"));
}

// A failure bound for a reply to reach the hold, not a timing.
constexpr std::chrono::seconds kArrivalLimit{60};

TEST_F(RequestChecksTest, AHeldReplyGoesOutOnceTheHoldIsCleared) {
  ServerContext& context = server().context();
  context.setSetting("plain.hold", "1");
  auto answered = std::async(std::launch::async, [this] { return get("/rilo_app/app/?c=Test&a=plain"); });
  // Without this wait the next check could pass merely because the request had not arrived yet.
  ASSERT_TRUE(context.waitForHeld(1, kArrivalLimit));
  EXPECT_EQ(answered.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  context.clearSetting("plain.hold");
  EXPECT_EQ(answered.get().code(), 0);
  EXPECT_EQ(context.heldCount(), 0u);
}

TEST_F(RequestChecksTest, AStoppingServerLetsItsHeldRepliesGo) {
  ServerContext& context = server().context();
  context.setSetting("plain.hold", "1");
  auto answered = std::async(std::launch::async, [this] { return get("/rilo_app/app/?c=Test&a=plain"); });
  ASSERT_TRUE(context.waitForHeld(1, kArrivalLimit));
  // The setting is still in place, so it is the stop that must release the reply; otherwise the
  // wait below would not return.
  server().stop();
  answered.wait();
  EXPECT_EQ(context.heldCount(), 0u);
}

}  // namespace
