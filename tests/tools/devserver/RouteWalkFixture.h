// Walks every route of the stand-in servers as the app would call it: each
// route with the ids of a few scenes (a comic, a novel, a circle, plaza
// works), reads first and then the writes, and hands each JSON reply on.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RequestSignature.h"

namespace routewalk {

using Parameters = std::map<std::string, std::string>;

// The ids a scene's requests carry; a route's other required keys get "1".
inline const std::vector<Parameters> kScenes = {
    // A reader on a paged comic, its first chapter and a comment.
    {{"userid", "101"}, {"bid", "1001"}, {"bookid", "1001"}, {"book_id", "1001"}, {"id", "1001"},
     {"chapterid", "1001001"}, {"commentid", "90000"}, {"mid", "90000"}, {"target_id", "101"}, {"type", "0"}},
    // A vertical comic and the comic boards.
    {{"userid", "102"}, {"bid", "1002"}, {"bookid", "1002"}, {"id", "1002"}, {"chapterid", "1002001"},
     {"type", "1"}, {"target_id", "102"}},
    // A novel.
    {{"userid", "101"}, {"bid", "5001"}, {"bookid", "5001"}, {"book_id", "5001"}, {"id", "5001"},
     {"chapterid", "5001001"}, {"type", "2"}, {"target_id", "103"}},
    // Circle 801 with its master, a post and a member's home page.
    {{"userid", "101"}, {"cid", "801"}, {"circleid", "801"}, {"plazaid", "801"}, {"id", "801"}, {"tag_id", "1"},
     {"works_id", "60024"}, {"work_id", "60024"}, {"tid", "60024"}, {"target_id", "301"}, {"type", "0"}},
    // The other circles' lists, as a circle poster sees them.
    {{"userid", "301"}, {"cid", "802"}, {"circleid", "802"}, {"plazaid", "802"}, {"id", "802"}, {"type", "1"},
     {"target_id", "401"}},
    // The plaza: a published work, a theme and an older work.
    {{"userid", "101"}, {"works_id", "5001"}, {"work_id", "5001"}, {"thid", "301"}, {"id", "5001"}, {"type", "1"},
     {"target_id", "7"}},
    {{"userid", "103"}, {"works_id", "1"}, {"work_id", "1"}, {"thid", "302"}, {"id", "1"}, {"type", "2"},
     {"target_id", "107"}},
};

inline std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \r\n\t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \r\n\t") - first + 1);
}

inline void collectStrings(const Value& value, std::vector<std::string>& strings) {
  if (value.is_string()) {
    strings.push_back(trimmed(value.get<std::string>()));
  } else if (value.is_array() || value.is_object()) {
    for (const Value& item : value) collectStrings(item, strings);
  }
}

}  // namespace routewalk

class RouteWalkFixture : public DevServerFixture {
 protected:
  using Parameters = routewalk::Parameters;

  // The request of a route in a scene: its address and its parameters.
  Answer call(const devserver::RouteDescription& route, const Parameters& scene) {
    Parameters parameters = scene;
    for (const std::string& key : route.required) parameters.try_emplace(key, "1");
    const std::string segment(devserver::pathSegment(route.role));
    std::string target = "/" + segment + "/";
    std::string query;
    if (route.controller.empty()) {
      target += route.path;
    } else {
      target += "app/";
      query = "c=" + route.controller + "&a=" + route.action;
    }
    if (route.isSigned) {
      Parameters signedOnes = parameters;
      for (const std::string& key : route.urlKeys) signedOnes.erase(key);
      for (const std::string& key : route.unsignedKeys) signedOnes.erase(key);
      parameters["sign"] = devserver::RequestSignature::compute(signedOnes, route.signatureAction,
                                                                devserver::ServerSecrets().exchangeTable);
    }
    if (route.method == "POST") {
      httplib::MultipartFormDataItems items;
      for (const auto& [key, value] : parameters) items.push_back({key, value, "", ""});
      return post(target + (query.empty() ? "" : "?" + query), items);
    }
    for (const auto& [key, value] : parameters) query += (query.empty() ? "" : "&") + key + "=" + escaped(value);
    return get(target + (query.empty() ? "" : "?" + query));
  }

  static std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
        out.push_back(static_cast<char>(c));
      } else {
        static const char* const kHex = "0123456789ABCDEF";
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  }

  // Every route but the files and sealed ones, in every scene, reads first:
  // seen gets the route's name and each JSON reply.
  void walkRoutes(const std::function<void(const std::string& route, const foundation::Value& reply)>& seen) {
    walkRoutes(routewalk::kScenes, seen);
  }
  // The same for the scenes given.
  void walkRoutes(const std::vector<Parameters>& scenes,
                  const std::function<void(const std::string& route, const foundation::Value& reply)>& seen) {
    std::vector<devserver::RouteDescription> routes = server().router().describeRoutes();
    // Reads first, then the writes (which may delete what a read names).
    std::stable_partition(routes.begin(), routes.end(),
                          [](const devserver::RouteDescription& route) { return route.method != "POST"; });
    for (const devserver::RouteDescription& route : routes) {
      if (route.isFiles || route.isSealed || route.role == devserver::ServerRole::image) continue;
      const std::string name = route.controller.empty() ? route.path : route.controller + "/" + route.action;
      for (const Parameters& scene : scenes) {
        const Answer answer = call(route, scene);
        if (!answer.json.is_null()) seen(name, answer.json);
      }
    }
  }
};
