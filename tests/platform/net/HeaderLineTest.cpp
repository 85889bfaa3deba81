// Reading reply header lines as libcurl hands them over, and comparing
// field names.
#include "platform/net/CurlSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/net/HeaderFields.h"
#include "platform/net/Response.h"

namespace net {
namespace {

// Case folding by the 0x20 bit alone would pass the letter pairs and still be wrong: '@' is 0x40
// and '`' is 0x60, '-' is 0x2D and '\r' is 0x0D. The longer "Content-Lengthx" catches a comparison
// that stops at the end of the shorter name.
TEST(HeaderFieldsTest, NamesCompareWithoutCaseForLettersOnly) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"Content-Length", "content-length", true},
      {"CONTENT-TYPE", "Content-Type", true},
      {"ETag", "etag", true},
      {"", "", true},
      {"X-1", "x-1", true},
      {"Content-Length", "Content-Lengthx", false},
      {"Content-Length", "Content_Length", false},
      {"Content-Type", "Content-Typf", false},
      // Pairs that differ only in the 0x20 bit but are not letters.
      {"a@", "a`", false},
      {"[", "{", false},
      {"^", "~", false},
      {"]", "}", false},
      {"-", "\r", false},
  };
  for (const auto& [a, b, equal] : cases) {
    SCOPED_TRACE(a + " / " + b);
    // Asked in both orders, so that the answer cannot depend on which side is longer or holds the
    // capitals.
    EXPECT_EQ(HeaderFields::namesEqual(a, b), equal);
    EXPECT_EQ(HeaderFields::namesEqual(b, a), equal);
  }
}

// Feeds the lines in order into one response, so a line acts on what the earlier ones left there.
// That is how a second status line can clear the fields of a redirect.
Response readLines(const std::vector<std::string>& lines) {
  Response response;
  for (const auto& line : lines) CurlSupport::readHeaderLine(line, response);
  return response;
}

TEST(HeaderLineTest, ReadsTheStatusLineAndFields) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    int status;
    std::int64_t length;
    Fields fields;
  };
  // A length of -1 means that no usable Content-Length was read. "+12" counts as 12, while "-5",
  // "abc" and an empty value leave -1, yet their text is still kept among the fields.
  const std::vector<Case> cases = {
      {"plain reply",
       {"HTTP/1.1 200 OK\r\n", "Content-Type: text/html\r\n", "Content-Length: 36\r\n"},
       200,
       36,
       {{"Content-Type", "text/html"}, {"Content-Length", "36"}}},
      {"version without minor", {"HTTP/2 404\r\n"}, 404, -1, {}},
      {"spaces around names and values",
       {"HTTP/1.1 200 OK\r\n", " Spaced Name :  v a l \t\r\n", "X-Empty:\r\n", "Bare:\n"},
       200,
       -1,
       {{"Spaced Name", "v a l"}, {"X-Empty", ""}, {"Bare", ""}}},
      {"length in any case, with a plus",
       {"HTTP/1.1 200 OK\r\n", "content-LENGTH:  +12 \r\n"},
       200,
       12,
       {{"content-LENGTH", "+12"}}},
      {"lengths that are not lengths",
       {"HTTP/1.1 200 OK\r\n", "Content-Length: -5\r\n", "Content-Length: abc\r\n", "Content-Length:\r\n"},
       200,
       -1,
       {{"Content-Length", "-5"}, {"Content-Length", "abc"}, {"Content-Length", ""}}},
      {"lines without a name are skipped",
       {"HTTP/1.1 200 OK\r\n", ":no name\r\n", "no colon at all\r\n", "Kept: yes\r\n"},
       200,
       -1,
       {{"Kept", "yes"}}},
      {"a redirect's fields give way to the final reply's",
       {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "Content-Length: 0\r\n", "HTTP/1.1 200 OK\r\n",
        "Content-Type: text/html\r\n"},
       200,
       -1,
       {{"Content-Type", "text/html"}}},
      {"repeated fields are all kept",
       {"HTTP/1.1 200 OK\r\n", "Set-Cookie: a=1\r\n", "Set-Cookie: b=2\r\n"},
       200,
       -1,
       {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const Response response = readLines(testCase.lines);
    EXPECT_EQ(response.statusCode, testCase.status);
    EXPECT_EQ(response.expectedContentLength, testCase.length);
    // Compares whole lists, so order, repeats and the spelling of names as received matter, not
    // just which fields exist.
    EXPECT_EQ(response.headers.fields(), testCase.fields);
  }
}

// The first of the two Content-Type lines decides: "Text/HTML ; Charset="UTF-8"" is cut at the
// semicolon, trimmed and lowered to "text/html", and the charset loses its quotes and becomes
// "utf-8". A reply without the field gives an empty type.
TEST(HeaderLineTest, ContentTypeReadsWithoutCaseOrParameters) {
  const Response response =
      readLines({"HTTP/1.1 200 OK\r\n", "CONTENT-TYPE:  Text/HTML ; Charset=\"UTF-8\"\r\n", "Content-Type: image/png\r\n"});
  EXPECT_EQ(response.mimeType(), "text/html");
  EXPECT_EQ(response.textEncodingName(), "utf-8");
  EXPECT_EQ(readLines({"HTTP/1.1 204 No Content\r\n"}).mimeType(), "");
}

}  // namespace
}  // namespace net
