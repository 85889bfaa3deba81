/*
 * Gives each role its path segment and its command-line name, and finds a role again by trying
 * those two functions over kAllRoles. No second table exists to keep in step, but a role left out
 * of kAllRoles would have its texts and never be found by them.
 */
#include "tools/devserver/ServerRole.h"

namespace devserver {

std::string_view pathSegment(ServerRole role) {
  switch (role) {
    case ServerRole::comic: return "rilo_app";
    case ServerRole::pay: return "pay";
    case ServerRole::novel: return "novel";
    case ServerRole::image: return "images";
    case ServerRole::upload: return "upload";
    case ServerRole::store: return "store";
  }
  return "";
}

std::string_view roleName(ServerRole role) {
  switch (role) {
    case ServerRole::comic: return "comic";
    case ServerRole::pay: return "pay";
    case ServerRole::novel: return "novel";
    case ServerRole::image: return "image";
    case ServerRole::upload: return "upload";
    case ServerRole::store: return "store";
  }
  return "";
}

std::optional<ServerRole> roleNamed(std::string_view name) {
  for (ServerRole role : kAllRoles) {
    if (roleName(role) == name) return role;
  }
  return std::nullopt;
}

// "images" finds ServerRole::image here, while roleNamed knows that role as "image".
std::optional<ServerRole> roleForSegment(std::string_view segment) {
  for (ServerRole role : kAllRoles) {
    if (pathSegment(role) == segment) return role;
  }
  return std::nullopt;
}

}  // namespace devserver
