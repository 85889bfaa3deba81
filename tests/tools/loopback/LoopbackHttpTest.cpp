/*
 * Checks how one named encoding is taken out of a comma-separated list of accepted ones.
 */
#include "tools/loopback/LoopbackHttp.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LoopbackHttpTest, WithoutEncodingLeavesOutOnlyThatEncoding) {
  struct Case {
    std::string accepted;
    std::string expected;
  };
  // The whole name must match, ignoring case and parameters: "BR;q=1.0" goes, "brotli" stays.
  // Empty entries are dropped as well.
  const Case cases[] = {
      {"deflate, gzip, br", "deflate, gzip"},
      {"br", ""},
      {"", ""},
      {"br, gzip", "gzip"},
      {"gzip;q=0.5, BR;q=1.0, identity", "gzip;q=0.5, identity"},
      {" br ; q=1 ,gzip", "gzip"},
      {"brotli, gzip", "brotli, gzip"},
      {"gzip,,deflate", "gzip, deflate"},
      {"x-br-like", "x-br-like"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loopback::withoutEncoding(c.accepted, "br"), c.expected) << c.accepted;
  }
}

}  // namespace
