#include "app/General/Utility/FilterListMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "testing/TemporarySandbox.h"

namespace {

std::string listOf(const std::vector<std::string>& words) {
  std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<array>\n";
  for (const std::string& word : words) document += "  <item filtername=\"" + word + "\"/>\n";
  return document + "</array>\n";
}

struct Masking {
  std::vector<std::string> words;
  std::string text;
  std::string masked;
  bool illegal;
};

TEST(FilterListMgrTest, MasksWordsInListOrder) {
  const Masking cases[] = {
      {{"ab", "abc"}, "xabcy", "x**cy", true},
      {{"abc", "ab"}, "xabcy", "x***y", true},
      {{"abc"}, "ABC", "ABC", false},
      {{"坏"}, "坏人坏事坏", "*人*事*", true},
      {{"网络赌博"}, "拒绝网络赌博", "拒绝****", true},
      {{"aa"}, "aaa", "**a", true},
      {{"😀x"}, "a😀x", "a***", true},
      {{"abc"}, "", "", false},
      {{"a*"}, "aa**", "****", true},
  };
  for (const Masking& c : cases) {
    FilterListMgr filter;
    filter.loadFilterList(listOf(c.words));
    const auto result = filter.GetFilterStrAndRes(c.text);
    EXPECT_EQ(result->ResStr, c.masked) << c.text;
    EXPECT_EQ(result->bIllegal, c.illegal) << c.text;
  }
}

TEST(FilterListMgrTest, ReadsItemsAnywhereAndSkipsUnusableWords) {
  FilterListMgr filter;
  EXPECT_FALSE(filter.FilterListArray().has_value());
  filter.loadFilterList(
      "<root><group><item filtername='one'>text</item><other filtername='no'/>"
      "<list><item filtername=\"two &amp; three\"/><item filtername='one'/></list></group>"
      "<item/><item filtername=''/><item filtername='***'/><!-- <item filtername='hidden'/> -->"
      "<item filtername='a&#x4E00;'/></root>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one", "two & three", "one", "a一"}));
  EXPECT_FALSE(filter.currentTagName().has_value());

  // A list without items masks nothing; a new load replaces the list.
  filter.loadFilterList("<root><entry filtername='one'/></root>");
  EXPECT_EQ(filter.FilterListArray(), std::vector<std::string>{});
  const auto result = filter.GetFilterStrAndRes("one");
  EXPECT_EQ(result->ResStr, "one");
  EXPECT_FALSE(result->bIllegal);
}

TEST(FilterListMgrTest, AMalformedListKeepsTheWordsBeforeTheError) {
  FilterListMgr filter;
  filter.loadFilterList("<root><item filtername='one'/><item filtername='two'></root><item filtername='three'/>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one", "two"}));
  filter.loadFilterList("<root><item filtername='one'/><item filtername='t&bad;'/></root>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one"}));
}

TEST(FilterListMgrTest, TheShippedListLoadsFromTheBundle) {
  FilterListMgr filter;
  filter.initFilterListArray();
  ASSERT_TRUE(filter.FilterListArray().has_value());
  EXPECT_FALSE(filter.FilterListArray()->empty());
  const auto result = filter.GetFilterStrAndRes("谁在网络赌博");
  EXPECT_EQ(result->ResStr, "谁在****");
  EXPECT_TRUE(result->bIllegal);
}

TEST(FilterListMgrTest, ABundleWithoutTheListKeepsWhatWasThere) {
  testsupport::TemporarySandbox sandbox;
  const std::filesystem::path previous = foundation::Bundle::resourceDirectory();
  ASSERT_TRUE(foundation::FileManager::createDirectory(sandbox.path("bundle")));
  foundation::Bundle::setResourceDirectory(sandbox.path("bundle"));

  FilterListMgr filter;
  filter.initFilterListArray();
  EXPECT_FALSE(filter.FilterListArray().has_value());
  EXPECT_FALSE(filter.GetFilterStrAndRes("网络赌博")->bIllegal);
  filter.loadFilterList(listOf({"x"}));
  filter.initFilterListArray();
  EXPECT_EQ(filter.FilterListArray(), std::vector<std::string>{"x"});

  foundation::Bundle::setResourceDirectory(previous);
}

TEST(FilterListMgrTest, Asterisks) {
  EXPECT_EQ(FilterListMgr::GetRplaceStrByLen(0), "");
  EXPECT_EQ(FilterListMgr::GetRplaceStrByLen(4), "****");
}

}  // namespace
