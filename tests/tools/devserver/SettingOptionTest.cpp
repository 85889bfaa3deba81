// `--set NAME=VALUE` on the stand-in's command line: what reads as a setting,
// and a setting so given making an action fail as the in-process one does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/SettingOption.h"

namespace {

using devserver::SettingOption;

// Settings are tested in two stages. A table of texts goes through SettingOption::read alone,
// covering values that hold further equals signs, an empty value, and texts that must give no
// setting. Then settings read the same way are put into a running server's context, and the same
// request is sent again to see its reply change.
TEST(SettingOptionTest, ReadsNameUpToTheFirstEqualsAndTheRestAsItStands) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::string, std::string>> expected;
  };
  const Case cases[] = {
    {"get_circle_info.refuse=7", {{"get_circle_info.refuse", "7"}}},
    {"get_circle_info.refuseMsg=服务器维护中", {{"get_circle_info.refuseMsg", "服务器维护中"}}},
    {R"(getTaHomepage.rawReply={"code":0,"data":"x"})", {{"getTaHomepage.rawReply", R"({"code":0,"data":"x"})"}}},
    {"a.rawReply=", {{"a.rawReply", ""}}},
    {"a.rawReply=x=y", {{"a.rawReply", "x=y"}}},
    {"no-equals", std::nullopt},
    {"=7", std::nullopt},
    {"", std::nullopt},
    {"two words=1", std::nullopt},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.text);
    const auto setting = SettingOption::read(entry.text);
    ASSERT_EQ(setting.has_value(), entry.expected.has_value());
    // A text expected to give nothing is done here, as the assertion above has already matched
    // both sides as empty.
    if (!setting) continue;
    EXPECT_EQ(setting->name, entry.expected->first);
    EXPECT_EQ(setting->value, entry.expected->second);
  }
}

class SettingOptionServerTest : public DevServerFixture {};

TEST_F(SettingOptionServerTest, ASettingFromTheCommandLineMakesTheActionFail) {
  const std::string path = "/rilo_app/app/?c=Plaza_2_9/PlazaCircle&a=get_circle_info&userid=0&cid=801";
  // The action must succeed first, so that the 7 below can only come from the settings.
  ASSERT_EQ(get(path).code(), 0);

  for (const char* text : {"get_circle_info.refuse=7", "get_circle_info.refuseMsg=服务器维护中"}) {
    const auto setting = SettingOption::read(text);
    ASSERT_TRUE(setting);
    server().context().setSetting(setting->name, setting->value);
  }
  const Answer refused = get(path);
  EXPECT_EQ(refused.code(), 7);
  EXPECT_EQ(refused.msg(), "服务器维护中");

  const auto raw = SettingOption::read(R"(get_circle_info.rawReply={"code":0,"data":"x"})");
  ASSERT_TRUE(raw);
  // The refusal is lifted before the raw reply is set. The body is then compared byte for byte, as
  // a raw reply is sent unchanged.
  server().context().clearSetting("get_circle_info.refuse");
  server().context().setSetting(raw->name, raw->value);
  EXPECT_EQ(get(path).body, R"({"code":0,"data":"x"})");
}

}  // namespace
