// Every picture the stand-in servers name resolves: each route is called with
// the ids of a scene (a comic, a novel, a circle, plaza works), the
// replies are walked for picture addresses on the server's own host (and for
// picture paths under a base the reply or the image server gives), and each
// one is fetched and decoded.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "RouteWalkFixture.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace {

using foundation::Value;
using Parameters = routewalk::Parameters;

// The ids a scene's requests carry; a route's other required keys get "1".
// Each scene names pictures the walk must reach.
struct Scene {
  const char* name;
  Parameters ids;
  std::vector<const char*> reached;
};

const std::vector<Scene> kScenes = {
    {"PagedComic",  // a reader on a paged comic, its first chapter and a comment
     {{"userid", "101"}, {"bid", "1001"}, {"bookid", "1001"}, {"book_id", "1001"}, {"id", "1001"},
      {"chapterid", "1001001"}, {"commentid", "90000"}, {"mid", "90000"}, {"target_id", "101"}, {"type", "0"}},
     {"avatar/101.png", "cover/1001.jpg"}},
    {"VerticalComic",  // a vertical comic and the comic boards
     {{"userid", "102"}, {"bid", "1002"}, {"bookid", "1002"}, {"id", "1002"}, {"chapterid", "1002001"},
      {"type", "1"}, {"target_id", "102"}},
     {}},
    {"Novel",
     {{"userid", "101"}, {"bid", "5001"}, {"bookid", "5001"}, {"book_id", "5001"}, {"id", "5001"},
      {"chapterid", "5001001"}, {"type", "2"}, {"target_id", "103"}},
     {}},
    {"Circle",  // circle 801 with its master, a post and a member's home page
     {{"userid", "101"}, {"cid", "801"}, {"circleid", "801"}, {"plazaid", "801"}, {"id", "801"}, {"tag_id", "1"},
      {"works_id", "60024"}, {"work_id", "60024"}, {"tid", "60024"}, {"target_id", "301"}, {"type", "0"}},
     {"avatar/301.png", "circle/801.png"}},
    {"OtherCircles",  // the other circles' lists, as a circle poster sees them
     {{"userid", "301"}, {"cid", "802"}, {"circleid", "802"}, {"plazaid", "802"}, {"id", "802"}, {"type", "1"},
      {"target_id", "401"}},
     {}},
    {"PlazaWork",  // the plaza: a published work and a theme
     {{"userid", "101"}, {"works_id", "5001"}, {"work_id", "5001"}, {"thid", "301"}, {"id", "5001"}, {"type", "1"},
      {"target_id", "7"}},
     {}},
    {"OlderPlazaWork",
     {{"userid", "103"}, {"works_id", "1"}, {"work_id", "1"}, {"thid", "302"}, {"id", "1"}, {"type", "2"},
      {"target_id", "107"}},
     {}},
};

bool endsWithPictureExtension(std::string_view path) {
  const auto query = path.find('?');
  path = path.substr(0, query);
  for (std::string_view ext : {".jpg", ".jpeg", ".png", ".webp", ".gif"}) {
    if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) return true;
  }
  return false;
}

class ServedPicturesTest : public RouteWalkFixture, public ::testing::WithParamInterface<Scene> {
 protected:
  std::string root() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

  // The picture addresses a reply names. A path is taken under the first
  // base that serves it, else under the image server's.
  std::vector<std::string> picturesIn(const Value& reply) {
    std::vector<std::string> strings;
    routewalk::collectStrings(reply, strings);
    std::vector<std::string> bases = {server().imageBase()};
    for (const std::string& text : strings) {
      if (text.starts_with(root()) && text.ends_with("/")) bases.push_back(text);
    }
    std::vector<std::string> found;
    for (const std::string& text : strings) {
      if (!endsWithPictureExtension(text) || text.find(' ') != std::string::npos) continue;
      if (text.starts_with(root())) {
        found.push_back(text);
      } else if (!text.starts_with("http")) {
        const std::string path = text.starts_with("/") ? text.substr(1) : text;
        std::string chosen = bases.front() + path;
        for (const std::string& base : bases) {
          if (!serves(base + path)) continue;
          chosen = base + path;
          break;
        }
        found.push_back(chosen);
      }
    }
    return found;
  }

  bool serves(const std::string& url) {
    const auto known = _served.find(url);
    if (known != _served.end()) return known->second;
    const Answer answer = get(url.substr(root().size() - 1));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(answer.body.data()),
                                              answer.body.size());
    const bool ok = answer.status == 200 && graphics::ImageCodec::decode(bytes) != nullptr;
    _served[url] = ok;
    return ok;
  }

  int _port = 0;
  std::map<std::string, bool> _served;
};

// Each scene on a server of its own, so that the scenes spread over shards.
TEST_P(ServedPicturesTest, EveryPictureARouteNamesIsServed) {
  const Scene& scene = GetParam();
  _port = server().port();
  std::map<std::string, std::string> firstNamedBy;  // picture -> the route that named it
  walkRoutes({scene.ids}, [&](const std::string& route, const Value& reply) {
    for (const std::string& url : picturesIn(reply)) firstNamedBy.try_emplace(url, route);
  });
  std::string missing;
  for (const auto& [url, namedBy] : firstNamedBy) {
    if (!serves(url)) missing += "\n  " + url.substr(root().size()) + " (named by " + namedBy + ")";
  }
  EXPECT_TRUE(missing.empty()) << "pictures that do not load:" << missing;
  // The walk reached the scene's people, circles and books.
  const std::string images = server().imageBase();
  for (const char* path : scene.reached) EXPECT_TRUE(firstNamedBy.contains(images + path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ServedPicturesTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
