// The stand-in servers and the app share the signature and the pay envelope:
// what the app signs and seals, the servers accept and open, and back.
#include <gtest/gtest.h>

#include "app/XFR/EncryptMD5Custom.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/MHXfrUploadKey.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/Crypto.h"
#include "tools/devserver/PayEnvelope.h"
#include "tools/devserver/RequestSignature.h"
#include "tools/devserver/ServerSecrets.h"

namespace {

// Copies the pay key and the exchange table from the app's settings as they are at the time of the
// call; the upload suffix keeps the server's own default.
devserver::ServerSecrets appSecrets() {
  devserver::ServerSecrets secrets;
  secrets.payKey = MHXfrSettings::shared().payKey();
  secrets.exchangeTable = MHXfrSettings::shared().exchangeTable();
  return secrets;
}

TEST(StandInSecrets, TheServersDefaultsAreTheAppsDefaults) {
  // The settings are shared by the whole process, so each test resets them first rather than rely
  // on what ran before.
  MHXfrSettings::resetToDefaults();
  const devserver::ServerSecrets defaults;
  EXPECT_EQ(defaults.payKey, MHXfrSettings::shared().payKey());
  EXPECT_EQ(defaults.exchangeTable, MHXfrSettings::shared().exchangeTable());
  EXPECT_EQ(defaults.uploadKeySuffix, MHXfrSettings::shared().uploadKeySuffix());
}

TEST(StandInSecrets, EveryPictureUploadIsKeyedWithTheOneSuffix) {
  MHXfrSettings::resetToDefaults();
  const std::string suffix = devserver::ServerSecrets().uploadKeySuffix;
  // The three arguments are joined without separators and the suffix is added before hashing: "8",
  // "1201" and "3" give "812013" plus the suffix.
  EXPECT_EQ(MHXfrUploadKey::keyFor("8", "1201", "3"), foundation::Crypto::md5Hex("812013" + suffix));
  // The suffix is read at each call, so the next key already uses the new one. The reset at the
  // end keeps it from reaching later tests.
  MHXfrSettings::shared().setUploadKeySuffix("AnotherKey1");
  EXPECT_EQ(MHXfrUploadKey::keyFor("8", "1201", "3"), foundation::Crypto::md5Hex("812013AnotherKey1"));
  MHXfrSettings::resetToDefaults();
}

TEST(StandInSecrets, WhatTheAppSignsTheServersCheck) {
  MHXfrSettings::resetToDefaults();
  // view_type is a number on the app's side but the text "1" in what the server receives; both
  // must give the same signature.
  const foundation::Value params = {{"id", "1001"}, {"userid", "0"}, {"ui", "0"}, {"ui_id", "0"}, {"view_type", 1}};
  const std::map<std::string, std::string> received = {
      {"id", "1001"}, {"userid", "0"}, {"ui", "0"}, {"ui_id", "0"}, {"view_type", "1"}};
  // Covers signing with an empty action as well as with a named one.
  for (const char* action : {"", "get_chapter_list240"}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(QuickAsy::getSign(params, action),
              devserver::RequestSignature::compute(received, action, appSecrets().exchangeTable));
  }
}

TEST(StandInSecrets, SealedValuesOpenOnBothSides) {
  MHXfrSettings::resetToDefaults();
  const std::string key = MHXfrSettings::shared().payKey();
  const EncryptMD5Custom envelope;
  const std::string plain = R"({"userid":"101"})";

  std::optional<std::string> byApp = envelope.encode(plain, key);
  // encode may return nothing, and the value is dereferenced on the next line.
  ASSERT_TRUE(byApp);
  EXPECT_EQ(devserver::PayEnvelope::open(*byApp, appSecrets()), plain);

  // The way back: the server seals with the secrets copied from the app, and the app opens the
  // result with the same pay key.
  const std::string byServer = devserver::PayEnvelope::seal(R"({"pay_ident":"P-1"})", appSecrets(), 31337);
  EXPECT_EQ(envelope.decode(byServer, key), R"({"pay_ident":"P-1"})");
}

}  // namespace
