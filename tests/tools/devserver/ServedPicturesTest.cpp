// Every picture the stand-in servers name resolves: each route is called with
// the ids of a few scenes (a comic, a novel, a circle, plaza works), the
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

bool endsWithPictureExtension(std::string_view path) {
  const auto query = path.find('?');
  path = path.substr(0, query);
  for (std::string_view ext : {".jpg", ".jpeg", ".png", ".webp", ".gif"}) {
    if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) return true;
  }
  return false;
}

class ServedPicturesTest : public RouteWalkFixture {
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

TEST_F(ServedPicturesTest, EveryPictureARouteNamesIsServed) {
  _port = server().port();
  std::map<std::string, std::string> firstNamedBy;  // picture -> the route that named it
  walkRoutes([&](const std::string& route, const Value& reply) {
    for (const std::string& url : picturesIn(reply)) firstNamedBy.try_emplace(url, route);
  });
  std::string missing;
  for (const auto& [url, namedBy] : firstNamedBy) {
    if (!serves(url)) missing += "\n  " + url.substr(root().size()) + " (named by " + namedBy + ")";
  }
  EXPECT_TRUE(missing.empty()) << "pictures that do not load:" << missing;
  // The walk reached the circles, their people and the plaza.
  const std::string images = server().imageBase();
  for (const char* path : {"avatar/101.png", "avatar/301.png", "circle/801.png", "cover/1001.jpg"}) {
    EXPECT_TRUE(firstNamedBy.contains(images + path)) << path;
  }
}

}  // namespace
