// The stand-in's plaza lists: every page is the whole list cut at its start,
// the searches and the theme and star pages are the whole list filtered,
// and a work published from the image editor is listed with the pages
// uploaded, which the image server serves back as they came.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tools/devserver/ServerSecrets.h"

namespace {

using foundation::Value;

// Checks the plaza lists against one another instead of against fixed rows: the host list is
// walked to its end, and single pages, searches, theme and star lists must equal slices or filters
// of it. A second group of checks publishes a work: preparing it gives the id and the values each
// upload must carry, and the finished work is then read through the list, the work page and the
// image server. The constant mirrors the server's page length, so the two must change together.
constexpr std::size_t kPageSize = 10;

class PlazaListsTest : public DevServerFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The test parameter is the scale of the server's data, so each list test runs once for each
  // value in the instantiation below.
  int dataScale() const override { return GetParam(); }

  // The start is a text because wholeList hands the server's "end" straight back as the next
  // start. A failure prints just the first 200 bytes of the reply, as a list can be long.
  Value listPage(const std::string& query, const std::string& start) {
    const Answer answer = get("/rilo_app/app/?" + query + "&start=" + start);
    EXPECT_EQ(answer.code(), 0) << answer.body.substr(0, 200);
    return answer.data();
  }
  // Every row, page after page from 0 until "end" is 0.
  std::vector<Value> wholeList(const std::string& query) {
    std::vector<Value> rows;
    std::string start = "0";
    // With 25 rows the starts are 0, 10, 20 and 25; the last one gets no rows and "end" 0, which
    // stops the walk. The limit of 1000 pages, 10,000 rows at ten a page, keeps the test from
    // running forever if "end" never came back as 0.
    for (int page = 0; page < 1000; ++page) {
      const Value data = listPage(query, start);
      for (const Value& row : foundation::arrayValue(data, "data")) rows.push_back(row);
      start = foundation::stringValue(data, "end");
      if (start == "0") break;
    }
    return rows;
  }
  // The rows keep their order, so comparing the result with a server list checks the order as well
  // as the content.
  static std::vector<Value> rowsWhere(const std::vector<Value>& rows, const std::function<bool(const Value&)>& keep) {
    std::vector<Value> kept;
    for (const Value& row : rows) {
      if (keep(row)) kept.push_back(row);
    }
    return kept;
  }
  // A plain search for the word's bytes, with no folding of case. An empty word is found in every
  // text and would keep every row.
  static bool holds(const Value& row, const char* key, const std::string& word) {
    return foundation::stringValue(row, key).find(word) != std::string::npos;
  }
};

TEST_P(PlazaListsTest, EveryPageIsTheWholeListCutAtItsStart) {
  // The whole list is fetched anew for each viewer, since the rows are compared in full and may
  // carry values that depend on who asks.
  for (const std::string viewer : {"0", "215"}) {
    const std::string query = "c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=" + viewer;
    const std::vector<Value> whole = wholeList(query);
    // More than 30 rows make sure that starts 3 and 17 both have a full page after them and that
    // size - 2, an unsigned value, cannot wrap.
    ASSERT_GT(whole.size(), 3 * kPageSize);
    const std::size_t size = whole.size();
    // Starts 3 and 17 lie off the page grid, size - 2 leaves a short page of two rows, and the
    // last two starts lie at and past the end.
    for (const std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{17}, size - 2, size, size + 5}) {
      SCOPED_TRACE("viewer " + viewer + ", start " + std::to_string(start));
      const Value data = listPage(query, std::to_string(start));
      // With 40 rows, start 17 gives end 27 and ten rows, start 38 gives end 40 and two rows.
      // Start 45 also gives end 40, so the loop below does not run and an empty page is expected.
      const std::size_t end = std::min(size, start + kPageSize);
      std::vector<Value> expected;
      for (std::size_t index = start; index < end; ++index) expected.push_back(whole[index]);
      EXPECT_EQ(foundation::arrayValue(data, "data"), Value(expected));
      // The page that reaches the last row still answers the list's size, 40 in that example; only
      // a start at or past the end answers 0.
      EXPECT_EQ(foundation::intValue(data, "end"), start < size ? static_cast<long>(end) : 0);
    }
  }
}

TEST_P(PlazaListsTest, SearchesThemesAndStarsAreTheWholeListFiltered) {
  const std::vector<Value> whole = wholeList("c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=0");
  // The name comes from a listed row, so the author search has at least one match at either scale.
  const std::string author = foundation::stringValue(whole[4], "author");
  // The queries go into the URL as they stand, so the name has to be encoded first; the words in
  // the fixed queries are already written that way.
  const std::string authorInQuery = foundation::text::percentEncode(author, "", "");
  struct Case {
    std::string name;
    std::string query;
    std::function<bool(const Value&)> keep;
  };
  // Each query is paired with a filter that must pick the same rows from the host list. The
  // percent codes spell the UTF-8 bytes of the word in the filter beside them.
  const std::vector<Case> cases{
      {"search by text", "c=Plaza/EditorPlaza&a=search_plaza_list&userid=0&content=%E5%90%8C%E4%BA%BA",
       [](const Value& row) { return holds(row, "content", "同人") || holds(row, "author", "同人"); }},
      {"search by author", "c=Plaza/EditorPlaza&a=search_plaza_list&userid=0&content=" + authorInQuery,
       [&](const Value& row) { return holds(row, "content", author) || holds(row, "author", author); }},
      {"a theme", "c=Plaza/PlazaWork&a=get_plaza_theme_works&userid=0&id=302",
       [](const Value& row) { return foundation::stringValue(row, "thid") == "302"; }},
      {"a theme searched", "c=Plaza/PlazaWork&a=get_plaza_theme_works&userid=0&id=303&content=%E7%94%BB",
       [](const Value& row) {
         return foundation::stringValue(row, "thid") == "303" && (holds(row, "content", "画") || holds(row, "author", "画"));
       }},
      // A star's page searches the texts alone.
      {"every star searched by author", "c=Plaza/PlazaWork&a=get_plaza_ds_works&userid=0&dsid=&content=" + authorInQuery,
       [&](const Value& row) { return holds(row, "content", author); }},
      {"every star searched", "c=Plaza/PlazaWork&a=get_plaza_ds_works&userid=0&dsid=&content=%E7%94%BB",
       [](const Value& row) { return holds(row, "content", "画"); }},
  };
  for (const Case& listed : cases) {
    SCOPED_TRACE(listed.name);
    const std::vector<Value> expected = rowsWhere(whole, listed.keep);
    // Walking every page also tests the paging of the filtered lists, not just their first ten
    // rows.
    EXPECT_EQ(wholeList(listed.query), expected);
  }
  // A star's page holds the star's plaza works, and his circle posts beside.
  std::vector<Value> starWorks;
  for (const Value& row : wholeList("c=Plaza/PlazaWork&a=get_plaza_ds_works&userid=0&dsid=101")) {
    EXPECT_EQ(foundation::stringValue(row, "userid"), "101");
    // The filtered host list below is the measure for plaza works alone, so circle posts, known by
    // ids that start with 8, are left out first.
    if (!foundation::stringValue(row, "thid").starts_with("8")) starWorks.push_back(row);
  }
  EXPECT_EQ(starWorks, rowsWhere(whole, [](const Value& row) { return foundation::stringValue(row, "userid") == "101"; }));
}

INSTANTIATE_TEST_SUITE_P(Scales, PlazaListsTest, ::testing::Values(1, 3));

// A picture of size, one colour, encoded in format.
std::string pictureBytes(int width, int height, std::uint32_t colour, graphics::ImageFormat format) {
  auto bitmap = graphics::BitmapContext::begin({static_cast<double>(width), static_cast<double>(height)}, true);
  bitmap->context().fillRect({0, 0, static_cast<double>(width), static_cast<double>(height)},
                             graphics::Color::hex(colour));
  const auto encoded = graphics::ImageCodec::encode(*bitmap->image(), format);
  // A failed encoding becomes an empty string, which the test rules out before it uploads
  // anything.
  return encoded ? std::string(encoded->begin(), encoded->end()) : std::string();
}

class PublishedWorkTest : public DevServerFixture {
 protected:
  Answer comic(const std::string& query) { return get("/rilo_app/app/?" + query); }
  // The page count sets how many uploads complete the work. The user must be the one in
  // uploadPage, whose key starts with the same "8".
  Answer prepare(int pages) {
    return post("/rilo_app/app/?c=Plaza/CartoonEditor&a=prepare_upload",
                {{"userid", "8", "", ""}, {"page_count", std::to_string(pages), "", ""}, {"thid", "301", "", ""},
                 {"content", "三页新作", "", ""}, {"last_id", "0", "", ""}});
  }
  Answer uploadPage(const Value& prepared, int page, const std::string& bytes, const std::string& type) {
    const std::string worksID = foundation::stringValue(prepared, "works_id");
    const std::string pageText = std::to_string(page);
    // The parts are joined without separators: work 57, page 2 gives "8572" and then the suffix.
    // The page is part of the hash, so every page needs its own key.
    const std::string key =
        foundation::Crypto::md5Hex("8" + worksID + pageText + devserver::ServerSecrets().uploadKeySuffix);
    // "test" goes back exactly as the prepare reply gave it, which is why this takes the whole
    // reply. The file name ends in .png for each page, even the JPEG and the text, so the name
    // cannot be what settles the served type.
    return post("/upload/plaza_work/", {{"userid", "8", "", ""},
                                        {"works_id", worksID, "", ""},
                                        {"page", pageText, "", ""},
                                        {"key", key, "", ""},
                                        {"test", foundation::stringValue(prepared, "test"), "", ""},
                                        {"userhead", bytes, "pic_" + pageText + ".png", type}});
  }
};

TEST_F(PublishedWorkTest, APublishedWorkIsListedWithItsUploadedPagesServedBackByteForByte) {
  struct Page {
    std::string bytes;
    std::string sentType;
    std::string servedType;
    int width;
    int height;
  };
  // The two pictures are sent as plain bytes and must come back with the type and size read from
  // their content. The third page has neither to read, so it keeps the type it was sent with and
  // is listed as 300 by 400.
  const std::vector<Page> pages{
      {pictureBytes(120, 80, 0xd03020, graphics::ImageFormat::png), "application/octet-stream", "image/png", 120, 80},
      {pictureBytes(90, 160, 0x2040c0, graphics::ImageFormat::jpeg), "application/octet-stream", "image/jpeg", 90, 160},
      // Bytes that read as no picture still come back as they were sent.
      {"not a picture", "text/plain", "text/plain", 300, 400},
  };
  ASSERT_FALSE(pages[0].bytes.empty());
  ASSERT_FALSE(pages[1].bytes.empty());
  const Answer prepared = prepare(static_cast<int>(pages.size()));
  ASSERT_EQ(prepared.code(), 0) << prepared.body;
  const std::string workID = foundation::stringValue(prepared.data(), "works_id");
  // The pages may arrive in any order.
  for (const int page : {2, 3, 1}) {
    const Page& sent = pages[static_cast<std::size_t>(page - 1)];
    const Answer answer = uploadPage(prepared.data(), page, sent.bytes, sent.sentType);
    ASSERT_EQ(answer.code(), 0) << answer.body;
    // Status 1 means pages are still missing, 2 that the work is complete. Page 1 is sent last, so
    // the 2 falls on it.
    EXPECT_EQ(foundation::intValue(answer.data(), "status"), page == 1 ? 2 : 1);
  }

  // The row is copied out of the temporary reply, which keeps the reference to its pages below
  // valid.
  const Value listed = foundation::arrayValue(
      comic("c=Plaza/EditorPlaza&a=get_plaza_host_works&userid=8&start=0").data(), "data")[0];
  ASSERT_EQ(foundation::stringValue(listed, "id"), workID);
  EXPECT_EQ(foundation::stringValue(listed, "page_count"), "3");
  // The work takes its size from page 1, 120 by 80, although that page arrived last.
  EXPECT_EQ(foundation::stringValue(listed, "w"), "120");
  EXPECT_EQ(foundation::stringValue(listed, "h"), "80");
  const Value& listedPages = foundation::arrayValue(listed, "work_pic");
  const Value info = comic("c=Plaza/PlazaWork&a=get_plaza_work_info&userid=8&works_id=" + workID).data();
  const Value& pagesOfInfo = foundation::arrayValue(info, "work_pic");
  ASSERT_EQ(listedPages.size(), pages.size());
  ASSERT_EQ(pagesOfInfo.size(), pages.size());
  const std::string cdn = "/images/cdn/" + foundation::stringValue(listed, "src_server_id") + "/";
  for (std::size_t index = 0; index < pages.size(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index + 1));
    const Page& sent = pages[index];
    const std::string thumb = foundation::stringValue(listedPages[index], "thumb");
    EXPECT_EQ(foundation::stringValue(listedPages[index], "w"), std::to_string(sent.width));
    EXPECT_EQ(foundation::stringValue(listedPages[index], "h"), std::to_string(sent.height));
    EXPECT_EQ(foundation::stringValue(pagesOfInfo[index], "thumb"), thumb) << "the work page shows the same pages";
    // The page and its small form, as the lists ask for it.
    const std::string small = thumb.substr(0, thumb.rfind('.')) + "_s" + thumb.substr(thumb.rfind('.'));
    for (const std::string& path : {thumb, small}) {
      const Answer served = get(cdn + path);
      EXPECT_EQ(served.status, 200) << path;
      // Compared inside EXPECT_TRUE so that a failure prints the two lengths instead of the raw
      // picture bytes. The small form is expected to hold the same bytes as the page, not a scaled
      // picture.
      EXPECT_TRUE(served.body == sent.bytes) << path << ": " << served.body.size() << " bytes served, "
                                             << sent.bytes.size() << " sent";
      EXPECT_EQ(served.contentType, sent.servedType) << path;
    }
  }
}

}  // namespace
