/*
 * Checks the record built from a post's dictionary, the rewriting of addresses in its text into a
 * link word, and the short forms of counts. Each test builds its own record or calls the text
 * functions directly, so no test needs another to run first. The link cases go through a small
 * helper that wraps one text in a dictionary and reads it back rewritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Circle/CircleHome/CircleCountText.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PostLinkText.h"
#include "platform/ui/Screen.h"

namespace {

using foundation::Value;

std::string realContentOf(const std::string& content) {
  Value dic = Value::object();
  dic["content"] = content;
  return PlazaAnnounceModel::initDataWithDic(dic)->realContent();
}

// Numbers and text are accepted for each other: comment_num "12" comes out as the number 12, while
// the number 88 under "id" comes out as the text "88".
TEST(PlazaAnnounceModelTest, FillsEveryFieldAndReadsCountsAsNumbers) {
  const Value dic = Value::parse(R"({"author":"画手","circle_name":"同人圈","comment_num":"12","content":"你好",
      "head":"http://h/a.png","id":88,"time":"0","page_count":2,"praise":3,"share_count":"1","thid":"7",
      "userid":"101","is_administer":"1","works_pic":[{"thumb":"a.jpg"},{"thumb":"b.jpg"}],
      "works_tag":[{"tag_id":"1","tag_name":"日常"}],"works_pic_head":"http://img/","is_notice":"1","is_praise":"1"})");
  const auto model = PlazaAnnounceModel::initDataWithDic(dic);
  EXPECT_EQ(model->author, "画手");
  EXPECT_EQ(model->circle_name, "同人圈");
  EXPECT_EQ(model->comment_num, 12);
  EXPECT_EQ(model->praise, 3);
  EXPECT_EQ(model->idStr, "88");
  EXPECT_EQ(model->headUrl, "http://h/a.png");
  EXPECT_EQ(model->thid, "7");
  EXPECT_EQ(model->userid, "101");
  EXPECT_EQ(model->is_administer, "1");
  EXPECT_EQ(model->pictureCount(), 2u);
  EXPECT_EQ(model->works_tag.size(), 1u);
  EXPECT_EQ(model->works_pic_head, "http://img/");
  EXPECT_TRUE(model->isPinned());
  EXPECT_TRUE(model->isPraised());
  EXPECT_FALSE(model->lastqtime.empty());
}

// A list key that holds plain text counts as no list, so works_pic "x" gives 0 pictures rather
// than 1.
TEST(PlazaAnnounceModelTest, MissingListsCountNothingAndMissingTextIsEmpty) {
  const auto model = PlazaAnnounceModel::initDataWithDic(Value::parse(R"({"id":"1","works_pic":"x"})"));
  EXPECT_EQ(model->pictureCount(), 0u);
  EXPECT_EQ(model->works_tag.size(), 0u);
  EXPECT_EQ(model->realContent(), "");
  EXPECT_FALSE(model->isPinned());
  EXPECT_EQ(model->comment_num, 0);
}

TEST(PlazaAnnounceModelTest, MaxWidthIgnoresWhatWasWritten) {
  const auto model = PlazaAnnounceModel::initDataWithDic(Value::object());
  // The written 10 has no effect: the width read back is the screen's less 48, so a screen 375
  // wide gives 327.
  model->setMaxWidth(10);
  EXPECT_DOUBLE_EQ(model->maxWidth(), ui::Screen::mainScreen().bounds().width() - 48);
}

TEST(PlazaAnnounceModelTest, ReplacesWebAddressesWithTheLinkWord) {
  // The link word brings a space on each side, which doubles the spaces already in the text. Only
  // lowercase schemes match, and an address stops before "!", "(" or Chinese text. A last host
  // part matches up to six letters, so "abcdefgh" leaves "gh" behind.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"没有链接的帖子", "没有链接的帖子"},
      {"看 http://a.com/x 和 https://b.org/y 吧", "看  网页链接  和  网页链接  吧"},
      {"HTTP://a.com 不算", "HTTP://a.com 不算"},
      {"www.a.com 不算", "www.a.com 不算"},
      {"http://a.com/path中文", " 网页链接 中文"},
      {"http://a.com/p!后面", " 网页链接 !后面"},
      {"http://a.com/p(x)", " 网页链接 (x)"},
      {"http://a.abcdefgh", " 网页链接 gh"},
      {"http://1.2.3.4:80/x", " 网页链接 "},
      {"http://a.com 再来 http://a.com", " 网页链接  再来  网页链接 "},
  };
  for (const auto& [content, expected] : cases) EXPECT_EQ(realContentOf(content), expected) << content;
}

TEST(PlazaAnnounceModelTest, ReportsEachReplacementInOrder) {
  std::vector<std::string> addresses;
  std::vector<std::string> texts;
  PostLinkText::replaceAddresses("a http://x.com b ftp://y.net", PlazaAnnounceModel::kLinkWord,
                                 [&](const std::string& text, const std::string& address) {
                                   texts.push_back(text);
                                   addresses.push_back(address);
                                 });
  EXPECT_EQ(addresses, (std::vector<std::string>{"http://x.com", "ftp://y.net"}));
  // The callback gets the text as it stands after that one replacement, so at the first call the
  // ftp address is still unreplaced.
  EXPECT_EQ(texts.front(), "a  网页链接  b ftp://y.net");
  EXPECT_TRUE(PostLinkText::isOpenableAddress("https://x.com"));
  EXPECT_FALSE(PostLinkText::isOpenableAddress("ftp://y.net"));
}

TEST(CircleCountTextTest, FormatsCountsAndBadges) {
  // One decimal is kept up to 99998, where 9.9998 rounds to "10.0万"; from 99999 on the decimal is
  // dropped, giving "10万".
  const std::vector<std::pair<std::int64_t, std::string>> counts = {
      {0, "0"}, {9999, "9999"}, {10000, "1.0万"}, {12345, "1.2万"}, {99998, "10.0万"}, {99999, "10万"}, {250000, "25万"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(CircleCountText::countText(count), text) << count;
  // A badge is exact up to 99 and "100+" up to 9999; from 10000 it takes the same form as the
  // plain count.
  const std::vector<std::pair<std::int64_t, std::string>> badges = {
      {7, "7"}, {99, "99"}, {100, "100+"}, {9999, "100+"}, {10000, "1.0万"}};
  for (const auto& [count, text] : badges) EXPECT_EQ(CircleCountText::praiseBadgeText(count), text) << count;
}

}  // namespace
