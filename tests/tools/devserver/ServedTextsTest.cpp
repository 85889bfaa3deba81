// What the stand-in servers say reads as the app shows it, over every route
// in every scene: each emoticon code in their texts is one of the app's own
// faces (so it shows as a picture, not as text), and none is in a circle
// post, whose rows draw no faces; each comment and reply names its floor
// ("N#"); each reader has one title beside the name in every reply, and the
// replies keep one clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RouteWalkFixture.h"

namespace {

namespace fs = std::filesystem;
using foundation::Value;

fs::path projectRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path(); }

std::string fileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The codes of the app's face sets: the keys of Face.plist and the "chs" of
// every emoticon package.
std::set<std::string> appFaceCodes() {
  std::set<std::string> codes;
  const std::regex code(R"(<(?:key|string)>(\[[^<\]]+\])</(?:key|string)>)");
  std::vector<fs::path> sets = {projectRoot() / "resources/Face.plist"};
  for (const auto& entry : fs::recursive_directory_iterator(projectRoot() / "resources/emoticons")) {
    if (entry.path().filename() == "brimel.plist") sets.push_back(entry.path());
  }
  for (const fs::path& path : sets) {
    const std::string text = fileText(path);
    for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) codes.insert((*it)[1]);
  }
  return codes;
}

// "[...]" codes with a character beyond ASCII, as faces are written.
std::vector<std::string> emoticonCodesIn(const std::string& text) {
  std::vector<std::string> found;
  // Built once: building it costs more than a walk's every search.
  static const std::regex code(R"(\[[^\[\]\s]{1,24}\])");
  for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) {
    const std::string match = it->str();
    for (const unsigned char c : match) {
      if (c >= 0x80) {
        found.push_back(match);
        break;
      }
    }
  }
  return found;
}

// Every object of a reply that names a person and a title.
void collectTitles(const Value& value, std::map<std::string, std::set<std::string>>& titles) {
  if (value.is_object() && value.contains("userid") && value.contains("user_title")) {
    titles[foundation::stringValue(value, "userid")].insert(
        foundation::stringValue(foundation::dictValue(value, "user_title"), "cur_title"));
  }
  if (value.is_array() || value.is_object()) {
    for (const Value& item : value) collectTitles(item, titles);
  }
}

// A circle post as the post lists send it: its circle and its pictures.
bool isCirclePost(const Value& value) {
  return value.is_object() && value.contains("thid") && value.contains("works_pic") && value.contains("content");
}

// Comments and replies (every record with "mes_id", and the comment such a
// record answers) whose floor is missing or not a floor.
void collectFloorless(const Value& value, std::vector<std::string>& floorless) {
  if (value.is_object()) {
    const bool comment = value.contains("mes_id") && value.contains("content");
    if ((comment || value.contains("floor_id")) && foundation::integerValue(value, "floor_id") < 1) {
      floorless.push_back(foundation::stringValue(value, "id") + " floor \"" + foundation::stringValue(value, "floor_id") +
                          "\"");
    }
    const Value* answered = comment ? foundation::find(value, "reply_data") : nullptr;
    if (answered && answered->is_object() && !answered->empty()) {
      if (foundation::integerValue(*answered, "floor_id") < 1) {
        floorless.push_back("the comment " + foundation::stringValue(*answered, "id") + " answered by " +
                            foundation::stringValue(value, "id"));
      }
    }
  }
  if (value.is_array() || value.is_object()) {
    for (const Value& item : value) collectFloorless(item, floorless);
  }
}

// Circle posts whose text holds a face code.
void collectPostFaces(const Value& value, std::vector<std::string>& found) {
  if (isCirclePost(value)) {
    for (const std::string& code : emoticonCodesIn(foundation::stringValue(value, "content"))) {
      found.push_back(foundation::stringValue(value, "id") + " " + code);
    }
  }
  if (value.is_array() || value.is_object()) {
    for (const Value& item : value) collectPostFaces(item, found);
  }
}

// The keys that date a thing already done, and the times they hold.
void collectDates(const Value& value, std::vector<std::pair<std::string, std::int64_t>>& dates) {
  static const std::set<std::string> kDoneKeys = {"time",        "creat_at",           "createtime", "inputtime",
                                                  "event_time",  "prohibit_creattiem", "committime", "reply_time"};
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      const std::string text = item.is_string() ? item.get<std::string>()
                                                : (item.is_number_integer() ? std::to_string(item.get<std::int64_t>()) : "");
      if (kDoneKeys.contains(key) && text.size() == 10 && text.find_first_not_of("0123456789") == std::string::npos) {
        dates.emplace_back(key, std::stoll(text));
      }
    }
  }
  if (value.is_array() || value.is_object()) {
    for (const Value& item : value) collectDates(item, dates);
  }
}

class ServedTextsTest : public RouteWalkFixture, public ::testing::WithParamInterface<std::size_t> {};

// A walk over every route in one scene, each scene on a server of its own so
// that the scenes spread over shards: each emoticon code is one of the app's
// faces, each reader has one title, and nothing done is dated after the
// servers' present.
TEST_P(ServedTextsTest, EveryReplyReadsAsTheAppShowsIt) {
  const std::size_t scene = GetParam();
  const std::set<std::string> faces = appFaceCodes();
  ASSERT_GT(faces.size(), 20u);
  std::map<std::string, std::string> unknownFaces;  // code -> the route that sent it
  std::size_t facesSeen = 0;
  std::map<std::string, std::set<std::string>> titles;
  std::map<std::string, std::string> future;  // route -> the first date after the present
  std::map<std::string, std::string> floorless;  // route -> the first record without a floor
  std::map<std::string, std::string> postFaces;  // route -> the first face in a circle post
  std::size_t postsSeen = 0;
  walkRoutes({routewalk::kScenes[scene]}, [&](const std::string& route, const Value& reply) {
    std::vector<std::string> found;
    collectFloorless(reply, found);
    if (!found.empty()) floorless.try_emplace(route, found.front());
    found.clear();
    collectPostFaces(reply, found);
    if (!found.empty()) postFaces.try_emplace(route, found.front());
    if (reply.dump().find("\"works_pic\"") != std::string::npos) ++postsSeen;
    std::vector<std::string> strings;
    routewalk::collectStrings(reply, strings);
    for (const std::string& text : strings) {
      for (const std::string& code : emoticonCodesIn(text)) {
        ++facesSeen;
        if (!faces.contains(code)) unknownFaces.try_emplace(code, route);
      }
    }
    collectTitles(reply, titles);
    std::vector<std::pair<std::string, std::int64_t>> dates;
    collectDates(reply, dates);
    const std::int64_t present = server().context().clock().now();
    for (const auto& [key, time] : dates) {
      if (time > present) future.try_emplace(route, key + " " + std::to_string(time) + " > " + std::to_string(present));
    }
  });

  // The paged comic's comments carry faces.
  if (scene == 0) {
    EXPECT_GT(facesSeen, 0u) << "the walk met no emoticon at all";
  }
  std::string listed;
  for (const auto& [code, route] : unknownFaces) listed += "\n  " + code + " (sent by " + route + ")";
  EXPECT_TRUE(unknownFaces.empty()) << "codes no face set of the app holds:" << listed;

  if (scene == 0) {
    ASSERT_TRUE(titles.contains("101"));
  }
  std::string mixed;
  for (const auto& [userid, shown] : titles) {
    if (shown.size() < 2) continue;
    mixed += "\n  " + userid + ":";
    for (const std::string& title : shown) mixed += " \"" + title + "\"";
  }
  EXPECT_TRUE(mixed.empty()) << "readers shown with more than one title:" << mixed;

  std::string later;
  for (const auto& [route, date] : future) later += "\n  " + route + ": " + date;
  EXPECT_TRUE(future.empty()) << "dated after the servers' present:" << later;

  std::string unfloored;
  for (const auto& [route, record] : floorless) unfloored += "\n  " + route + ": " + record;
  EXPECT_TRUE(floorless.empty()) << "comments without a floor to show (\"N#\"):" << unfloored;

  // Circle 801's posts hold every fixture text.
  if (scene == 3) {
    EXPECT_GT(postsSeen, 0u) << "the walk met no circle post";
  }
  std::string faced;
  for (const auto& [route, face] : postFaces) faced += "\n  " + route + ": " + face;
  EXPECT_TRUE(postFaces.empty()) << "faces in circle posts, whose rows draw none:" << faced;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ServedTextsTest, ::testing::Range<std::size_t>(0, routewalk::kScenes.size()));

}  // namespace
