/*
 * Feeds sample server replies to three readers and checks what each makes of them. PageUploadReply
 * sorts a page's reply into next page, finished or refused, UploadPreparation yields the upload
 * target or nothing, and StorageTokenReply fills a credential or leaves it blank. The first two
 * take parsed JSON and judge the code before the data; the third takes raw text, so it also gets
 * text that doesn't parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Circle/PhotoPost/StorageTokenReply.h"
#include "app/Shared/SendQueue/PageUploadReply.h"
#include "app/Shared/SendQueue/UploadPreparation.h"
#include "platform/foundation/Value.h"

namespace {

// Calls value() unchecked, so the text must be valid JSON; a typo in a case ends the test here
// instead of reaching the reader.
foundation::Value json(const char* text) { return foundation::parseJSON(text).value(); }

struct PageCase {
  const char* reply;
  PageUploadReply::Outcome expected;
};

TEST(PageUploadReplyTest, OnlyAcceptedStatusOneAsksForTheNextPage) {
  using Outcome = PageUploadReply::Outcome;
  // The code is judged first: a status of 1 under code 1, a null code or no code is still refused.
  // Once accepted, a missing or non-object data means finished. Numbers and numeric strings count
  // alike.
  const PageCase cases[] = {
      {R"({"code":0,"data":{"status":1,"page":"1"}})", Outcome::nextPage},
      {R"({"code":"0","data":{"status":"1"}})", Outcome::nextPage},
      {R"({"code":0,"data":{"status":2}})", Outcome::finished},
      {R"({"code":0,"data":{"status":0}})", Outcome::finished},
      {R"({"code":0,"data":[]})", Outcome::finished},
      {R"({"code":0})", Outcome::finished},
      {R"({"code":1,"data":{"status":1}})", Outcome::refused},
      {R"({"code":"1","data":{"status":2}})", Outcome::refused},
      {R"({"data":{"status":1}})", Outcome::refused},
      {R"({"code":null,"data":{"status":1}})", Outcome::refused},
      {R"([{"code":0}])", Outcome::refused},
  };
  for (const PageCase& item : cases) {
    EXPECT_EQ(PageUploadReply::outcome(json(item.reply)), item.expected) << item.reply;
  }
}

TEST(UploadPreparationTest, ReadsWhereThePagesGoOnlyFromAnAcceptedReply) {
  const auto work = UploadPreparation::read(json(
      R"({"code":0,"data":{"up_server":"http://127.0.0.1:9/plaza_work/","works_id":301,"test":"t301",)"
      R"("src_server_id":"2015","up_res":"0"}})"));
  ASSERT_TRUE(work.has_value());
  EXPECT_EQ(work->upServer, "http://127.0.0.1:9/plaza_work/");
  // The reply holds the number 301, yet the field is text.
  EXPECT_EQ(work->worksID, "301");
  EXPECT_EQ(work->test, "t301");
  EXPECT_EQ(work->srcServerID, "2015");
  EXPECT_FALSE(work->takenWhole);

  const auto whole = UploadPreparation::read(json(R"({"code":"0","data":{"works_id":"5","up_res":1}})"));
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(whole->takenWhole);

  // With no up_server and no up_res the reply is still accepted; the address stays empty and
  // takenWhole is false.
  const auto comment = UploadPreparation::read(json(R"({"code":0,"data":{"works_id":"77","test":"0"}})"));
  ASSERT_TRUE(comment.has_value());
  EXPECT_EQ(comment->worksID, "77");
  EXPECT_TRUE(comment->upServer.empty());
  EXPECT_FALSE(comment->takenWhole);

  for (const char* refused : {R"({"code":1,"data":{"works_id":"5"}})", R"({"data":{"works_id":"5"}})", "[]"}) {
    EXPECT_FALSE(UploadPreparation::read(json(refused)).has_value()) << refused;
  }
}

TEST(StorageTokenReplyTest, TakesTheCredentialFromDataAndNothingFromBrokenReplies) {
  const sdk::FederationToken token = StorageTokenReply::token(
      R"({"code":0,"data":{"AccessKeyId":"STS.id","AccessKeySecret":"secret","SecurityToken":"sts-token-1",)"
      R"("Expiration":"2099-01-01T00:00:00Z"}})");
  EXPECT_EQ(token.accessKeyId, "STS.id");
  EXPECT_EQ(token.accessKeySecret, "secret");
  EXPECT_EQ(token.securityToken, "sts-token-1");
  EXPECT_EQ(token.expiration, "2099-01-01T00:00:00Z");

  // Covers empty text, cut-off JSON, data of the wrong type, and fields that are null, an array or
  // an object; none may leak into the token as text.
  for (const char* broken : {"", R"({"code":0,"da)", R"({"code":0,"data":[1]})",
                             R"({"data":{"AccessKeyId":null,"SecurityToken":["t"],"Expiration":{}}})"}) {
    const sdk::FederationToken empty = StorageTokenReply::token(broken);
    EXPECT_TRUE(empty.accessKeyId.empty() && empty.accessKeySecret.empty() && empty.securityToken.empty() &&
                empty.expiration.empty())
        << broken;
  }
}

}  // namespace
