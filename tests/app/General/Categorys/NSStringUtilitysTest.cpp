/*
 * Checks how picture URLs are rewritten for other sizes, how long texts are cut, and how URL text
 * is escaped and restored. The helpers work on the characters of the string, so the cases show
 * where a cut or a suffix falls.
 */
#include "app/General/Categorys/NSStringUtilitys.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringUtilitysTest, PictureUrlVariants) {
  const std::string url = "http://img.example.com/book/12/b.jpg";
  const std::string small = NSStringUtilitys::getSmallPicUrlWithUrlStr(url, "s");
  // The suffix goes in front of the extension, joined with "_", which is the mark the replacing
  // helper later cuts at.
  EXPECT_EQ(small, "http://img.example.com/book/12/b_s.jpg");
  EXPECT_EQ(NSStringUtilitys::addExtentionPicUrlWithUrlStr(url, "s"), small);
  EXPECT_EQ(NSStringUtilitys::replaceSmallPicUrlWithUrlStr(small, "m"), "http://img.example.com/book/12/b_m.jpg");
  // The cut is at the first "_" anywhere in the URL.
  EXPECT_EQ(NSStringUtilitys::replaceSmallPicUrlWithUrlStr("http://img.example.com/my_book/b_s.png", "m"),
            "http://img.example.com/my_m.png");
  // Without an extension the URL is cut at its first ".".
  EXPECT_EQ(NSStringUtilitys::getSmallPicUrlWithUrlStr("http://img.example.com/b", "s"), "http://img_s.");
}

TEST(NSStringUtilitysTest, ObjectStorageResize) {
  const std::string url = "http://oss.example.com/w/1.jpg";
  // The first size is the width and the second the height. Fractions are cut before tripling:
  // 100.7 becomes 100 and then 300, where tripling first would give 302.
  EXPECT_EQ(NSStringUtilitys::mannagerOSSImageUrlWithUrl(url, 100.7, 50),
            url + "?x-oss-process=image/resize,m_mfit,h_150,w_300");
  EXPECT_EQ(NSStringUtilitys::mannagerOSSImageUrlWithUrl(url, 1365, 1365),
            url + "?x-oss-process=image/resize,m_mfit,h_4095,w_4095");
  EXPECT_EQ(NSStringUtilitys::mannagerOSSImageUrlWithUrl(url, 1366, 10), url);
  // The limit is tested on the uncut size: 1365.5 is refused, although cut to 1365 it would pass.
  EXPECT_EQ(NSStringUtilitys::mannagerOSSImageUrlWithUrl(url, 10, 1365.5), url);
}

TEST(NSStringUtilitysTest, CuttingWithDots) {
  struct Case {
    std::string text;
    std::int64_t length;
    std::string result;
  };
  // Dots appear when the text is longer than the length, and the character at that index is still
  // kept. With length 10, ten characters stay as they are, while eleven and twelve both give
  // eleven characters and dots.
  const Case cases[] = {
      {"一二三四五六七八九十", 10, "一二三四五六七八九十"},
      {"一二三四五六七八九十百", 10, "一二三四五六七八九十百..."},
      {"一二三四五六七八九十百千", 10, "一二三四五六七八九十百..."},
      // The composed character at the cut is kept whole.
      {"abc👍🏽def", 4, "abc👍🏽..."},
      {"abc", 0, "a..."},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NSStringUtilitys::subStrFromContentAndPadPotsIfNeed(c.text, c.length), c.result) << c.text;
  }
}

TEST(NSStringUtilitysTest, UrlEncodingEscapesEveryReservedCharacter) {
  EXPECT_EQ(NSStringUtilitys::URLEncode("a-b_c.d~e"), "a-b_c.d~e");
  EXPECT_EQ(NSStringUtilitys::URLEncode("!*'\"();:@&=+$,/?%#[] "),
            "%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
  // Other characters are escaped byte by byte from their UTF-8 form, so these two give three
  // escapes each.
  EXPECT_EQ(NSStringUtilitys::URLEncode("漫画"), "%E6%BC%AB%E7%94%BB");
}

TEST(NSStringUtilitysTest, UrlDecodingGivesTheTextBackWhenItFails) {
  EXPECT_EQ(NSStringUtilitys::URLDecode("%E6%BC%AB%E7%94%BB%20a"), "漫画 a");
  EXPECT_EQ(NSStringUtilitys::URLDecode("100%"), "100%");
  EXPECT_EQ(NSStringUtilitys::URLDecode("%zz"), "%zz");
  // These escapes are well formed, but the bytes FF FE are not valid UTF-8, so the input comes
  // back as it was.
  EXPECT_EQ(NSStringUtilitys::URLDecode("%FF%FE"), "%FF%FE");
  EXPECT_EQ(NSStringUtilitys::URLDecode(NSStringUtilitys::URLEncode("a b&c=漫")), "a b&c=漫");
}

}  // namespace
