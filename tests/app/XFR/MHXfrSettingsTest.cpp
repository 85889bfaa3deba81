/*
 * Checks the addresses and pay values MHXfrSettings starts with and how command-line options
 * change them. The object under test is shared by the process, so the fixture puts the defaults
 * back after each test.
 */
#include "app/XFR/MHXfrSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "app/XFR/MHXfrRequestBuilder.h"

namespace {

class MHXfrSettingsTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so changed servers do not leak into the next
  // one.
  ~MHXfrSettingsTest() override { MHXfrSettings::resetToDefaults(); }
  // Stays valid across a reset, which changes the shared object in place.
  MHXfrSettings& settings = MHXfrSettings::shared();
};

TEST_F(MHXfrSettingsTest, DefaultsPointAtTheLocalStandIn) {
  EXPECT_EQ(settings.comicBase(), "http://127.0.0.1:8765/rilo_app/");
  EXPECT_EQ(settings.payBase(), "http://127.0.0.1:8765/pay/");
  EXPECT_EQ(settings.novelBase(), "http://127.0.0.1:8765/novel");
  EXPECT_EQ(settings.payKey(), "4d7e0b2f91c8a3e6");
  EXPECT_EQ(settings.productToken(), "Brimel");
  EXPECT_EQ(foundation::stringValue(settings.builtInImageServers()[0], "cdn"), "http://127.0.0.1:8765/cdn/2015/");
  EXPECT_EQ(foundation::stringValue(settings.builtInImageServers()[1], "out"), "127.0.0.1");
  std::set<int> positions;
  for (const auto& [first, second] : settings.exchangeTable()) {
    positions.insert(first);
    positions.insert(second);
  }
  // A set drops repeats, so a position used in two exchanges would lower this count.
  EXPECT_EQ(positions.size(), 6u);
  EXPECT_LE(*positions.rbegin(), 31);
}

TEST_F(MHXfrSettingsTest, TheCommandLineMovesTheServers) {
  // Options are read as "--name value" and as "--name=value", and an unknown one is passed over.
  // The pay address given by itself wins over the one that would follow from --server.
  settings.configure({"brimel", "--server", "http://10.0.0.2:9000", "--pay-api=https://pay.example/", "--other"});
  EXPECT_EQ(settings.comicBase(), "http://10.0.0.2:9000/rilo_app/");
  EXPECT_EQ(settings.payBase(), "https://pay.example/");
  EXPECT_EQ(settings.novelBase(), "http://10.0.0.2:9000/novel");
  EXPECT_EQ(foundation::stringValue(settings.builtInImageServers()[1], "out"), "10.0.0.2");
  EXPECT_EQ(MHXfrRequestBuilder::baseURL(MHXfrServer::novel), "http://10.0.0.2:9000/novel");
  // Uploads have no base of their own.
  EXPECT_EQ(MHXfrRequestBuilder::baseURL(MHXfrServer::uploadServer), "");

  MHXfrSettings::resetToDefaults();
  EXPECT_EQ(settings.comicBase(), "http://127.0.0.1:8765/rilo_app/");
}

}  // namespace
