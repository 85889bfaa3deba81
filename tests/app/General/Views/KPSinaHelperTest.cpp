/*
 * Checks the helper that sends posts and sign-in requests to the microblog SDK and passes the
 * answers to handlers. A test sends a request, feeds in an answer, and looks at what the handlers
 * received. Posts are answered directly, while a login first needs the user's profile, so drain
 * must run before the accounts are read.
 */
#include "app/General/Utility/KPSinaHelper.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "tests/app/General/Views/ShareTestSupport.h"

namespace {

using Kind = sdk::MicroBlogResponse::Kind;

class KPSinaHelperTest : public ShareFixture {
 protected:
  // Results are collected in lists rather than flags, so a handler called twice shows up as well
  // as one not called.
  std::vector<bool> posts;
  std::vector<sdk::SocialLoginAccount> accounts;

  void post() {
    KPSinaHelper::shareWeiboWithText("今天看完了第一话", graphics::Image::named("icon_mine_avatar"),
                                     [this](bool success) { posts.push_back(success); });
  }
  void login() {
    KPSinaHelper::ssoLoginSuccessHandler(
        [this](const sdk::SocialLoginAccount& account) { accounts.push_back(account); });
  }
};

TEST_F(KPSinaHelperTest, RegistersWithTheAppKeySetting) {
  EXPECT_EQ(microBlog().appKey(), "2748159064");
  // Clears the registration checked above, so the key read at the end can come only from the new
  // setting. setAppKey has to precede registerApp, which registers the key set at that time.
  sdk::MicroBlogSDK::resetForTesting();
  KPSinaHelper::setAppKey("1234567890");
  EXPECT_TRUE(KPSinaHelper::registerApp());
  EXPECT_EQ(microBlog().appKey(), "1234567890");
}

TEST_F(KPSinaHelperTest, APostIsAnsweredOnceWithTheOutcome) {
  post();
  ASSERT_EQ(microBlog().sentRequests().size(), 1u);
  const auto& request = microBlog().sentRequests()[0];
  EXPECT_EQ(request.authorize.redirectURI, KPSinaHelper::redirectURI());
  // A post asks for no scope, whereas the login test below expects "all".
  EXPECT_EQ(request.authorize.scope, "");
  EXPECT_TRUE(request.accessToken.empty());
  EXPECT_TRUE(answerPost(true));
  EXPECT_EQ(posts, std::vector<bool>{true});
  // A later failure (a login's) reaches no stale post handler.
  EXPECT_TRUE(answerWeibo(Kind::authorize, sdk::microblog::kStatusUserCancel));
  EXPECT_EQ(posts, std::vector<bool>{true});

  post();
  EXPECT_TRUE(answerPost(false));
  EXPECT_EQ(posts, (std::vector<bool>{true, false}));
}

TEST_F(KPSinaHelperTest, LoginGivesOneSinaAccountAfterTheProfile) {
  // The profile's first field is left empty on purpose: the account's uid must come from the
  // authorization answer, while the name and icon come from the profile.
  microBlog().setUserProfileResult(sdk::MicroBlogUser{"", "漫画迷", "https://img.example/u.png"});
  login();
  ASSERT_EQ(microBlog().sentRequests().size(), 1u);
  EXPECT_EQ(microBlog().sentRequests()[0].authorize.scope, "all");
  EXPECT_TRUE(answerWeibo(Kind::authorize, sdk::microblog::kStatusSuccess, "1001", "token-1"));
  drain();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].uid, "1001");
  EXPECT_EQ(accounts[0].userName, "漫画迷");
  EXPECT_EQ(accounts[0].iconURL, "https://img.example/u.png");
  EXPECT_EQ(accounts[0].platformName, "sina");
  EXPECT_EQ(microBlog().profileQueries()[0].accessToken, "token-1");
  // A second answer for the same login finds no handler.
  EXPECT_TRUE(answerWeibo(Kind::authorize, sdk::microblog::kStatusSuccess, "1001", "token-1"));
  drain();
  EXPECT_EQ(accounts.size(), 1u);
}

TEST_F(KPSinaHelperTest, ASecondLoginReplacesTheFirstAndAFailedProfileDeliversNothing) {
  std::vector<std::string> first;
  // This handler is replaced by login() before any answer arrives, so its list must stay empty
  // through both answers below.
  KPSinaHelper::ssoLoginSuccessHandler([&](const sdk::SocialLoginAccount& a) { first.push_back(a.uid); });
  login();
  answerWeibo(Kind::authorize, sdk::microblog::kStatusSuccess, "7", "t");
  drain();
  // No profile scripted: the request fails and the handler stays.
  EXPECT_TRUE(accounts.empty());
  microBlog().setUserProfileResult(sdk::MicroBlogUser{"", "name", ""});
  // No new login is made before this answer. The handler survived the failed profile request and
  // is used up only by a successful delivery.
  answerWeibo(Kind::authorize, sdk::microblog::kStatusSuccess, "7", "t");
  drain();
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].uid, "7");
}

TEST_F(KPSinaHelperTest, OnlyItsOwnReturnLinksAreTaken) {
  EXPECT_FALSE(KPSinaHelper::handleOpenURL("wx123://pay/?ret=0"));
  // The scheme carries the registered key, but nothing has been sent in this test, so id 99
  // answers no request. A matching scheme alone is not enough for a link to be taken.
  EXPECT_FALSE(KPSinaHelper::handleOpenURL("wb2748159064://response?id=99"));
  EXPECT_FALSE(KPSinaHelper::handleOpenURL("https://brimel.example"));
}

}  // namespace
