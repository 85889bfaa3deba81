// URLs handed to libcurl already parsed must be exactly those it would give
// back as written, so the effective URL it reports does not change.
#include "platform/net/ParsedUrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace net {
namespace {

// What libcurl makes of a URL text given alone: parsed, then formatted anew.
std::string formattedByCurl(const std::string& url) {
  // The handle is owned by the pointer, so the early returns below release it as well.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  // Parsing uses the flags of the class under test, so both sides follow the same rules. The
  // bracketed texts returned on failure cannot equal a URL from the tables, so a plain URL that
  // libcurl refuses fails the comparison.
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), ParsedUrl::kParseFlags) != CURLUE_OK) {
    return "(rejected)";
  }
  char* formatted = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_URL, &formatted, 0) != CURLUE_OK) return "(no URL)";
  // libcurl allocates the text and the caller must release it with curl_free, so it is copied
  // first.
  std::string text(formatted);
  curl_free(formatted);
  return text;
}

TEST(ParsedUrlTest, TakesUsualUrlsAndLeavesTheRestToLibcurl) {
  struct Case {
    std::string url;
    // False does not mean invalid, only that the text is not taken as already being in libcurl's
    // own form.
    bool plain;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/api/ping?c=Bench", true},
      {"https://img.example.com/comic/12/3.jpg", true},
      {"http://example.com/", true},
      {"http://a-b.example.com:443/x?y=1&z=%E4%B8%AD", true},
      {"http://10.0.0.255/", true},
      {"http://example.com/a//b?x?y", true},
      {"http://localhost:65535/.x", false},  // a segment starting with a dot
      {"http://example.com", false},          // libcurl adds the "/"
      {"http://example.com?x=1", false},
      {"HTTP://example.com/", false},
      {"http://Example.com/", false},
      {"ftp://example.com/", false},
      {"example.com/", false},
      {"//example.com/", false},
      {"http://user:pw@example.com/", false},
      {"http://[::1]:80/", false},
      {"http://example.com/#top", false},
      {"http://example.com/a b", false},
      {"http://example.com/a\tb", false},
      {"http://example.com/a\\b", false},
      {"http://example.com/\xe4\xb8\xad", false},
      {"http://example.com/a/../b", false},
      {"http://example.com/a/./b", false},
      {"http://example.com/a/%2e%2e/b", false},
      {"http://example.com/a?", false},
      {"http://example.com:/", false},
      {"http://example.com:080/", false},
      {"http://example.com:65536/", false},
      {"http://example.com:8x/", false},
      {"http://127.1/", false},
      {"http://0x7f.0.0.1/", false},
      {"http://127.0.0.01/", false},
      {"http://256.0.0.1/", false},
      {"http://1.2.3.4.5/", false},
      {"http://example.com./", false},
      {"http://exa..mple.com/", false},
      {"http://exa_mple.com/", false},
      {"http:///", false},
      {"", false},
  };
  for (const auto& [url, plain] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(ParsedUrl::isPlain(url), plain);
    // Asks isPlain again instead of using the expected value, so a URL accepted by mistake is also
    // compared with libcurl's text.
    if (ParsedUrl::isPlain(url)) {
      EXPECT_EQ(formattedByCurl(url), url);
    }
  }
}

// Every URL made of these pieces that goes the parsed way comes back from
// libcurl exactly as written.
TEST(ParsedUrlTest, EveryPlainUrlComesBackFromLibcurlAsWritten) {
  // The lists combine to 3 schemes, 17 hosts, 10 ports, 33 paths and 10 queries, 168,300 URLs in
  // all. A piece added to one list multiplies the whole run.
  const std::vector<std::string> schemes = {"http://", "https://", "Http://"};
  const std::vector<std::string> hosts = {"example.com", "a.b-c.d", "x1", "1.2.3.4", "0.0.0.0", "255.255.255.255",
                                          "1.2.3", "012.1.1.1", "0x10.1.1.1", "9.example", "example.9", "-a.b",
                                          "a-.b", "localhost", "UPPER.com", "127.0.0.1.5", ""};
  // 80 and 443 meet both http and https, so a default port dropped in formatting would show up as
  // a difference.
  const std::vector<std::string> ports = {"", ":80", ":443", ":1", ":0", ":65535", ":65536", ":08", ":", ":x"};
  const std::vector<std::string> paths = {"",       "/",     "/a",      "/a/b/",   "/a/../b", "/./a",  "/.a",
                                          "/a/.",   "/a/..", "//",      "/%20",    "/%2e/",   "/a;b",  "/a:b",
                                          "/~u/",   "/a+b",  "/a%ZZ",   "/é",      "/a b",    "/a\"b", "/a{b}",
                                          "/a|b",   "/a^b",  "/a`b",    "/a<b>",   "/a'b",    "/a!b",  "/a$b",
                                          "/a&b=c", "/a(b)", "/a*b,c",  "/a@b",    "/[x]"};
  // "?/../" has dots that belong to the query, not to the path, while "?a#b" brings in a fragment.
  const std::vector<std::string> queries = {"", "?", "?a=1", "?a=1&b=%2F", "?a?b", "?a/b", "?a#b", "?a b", "?.", "?/../"};
  int plainSeen = 0;
  for (const auto& scheme : schemes) {
    for (const auto& host : hosts) {
      for (const auto& port : ports) {
        for (const auto& path : paths) {
          for (const auto& query : queries) {
            const std::string url = scheme + host + port + path + query;
            // Nothing is claimed about URLs that are not plain. An isPlain that refuses too much
            // would pass here; the table in the test above guards that side.
            if (!ParsedUrl::isPlain(url)) continue;
            ++plainSeen;
            EXPECT_EQ(formattedByCurl(url), url);
          }
        }
      }
    }
  }
  // The pieces above do make plain URLs (the loop checked something).
  EXPECT_GT(plainSeen, 0);
}

}  // namespace
}  // namespace net
