// The servers the stand-in plays. Every role answers under its own first path
// segment, so all of them can share one port or each take its own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

enum class ServerRole { comic, pay, novel, image, upload, store };

inline constexpr std::array<ServerRole, 6> kAllRoles = {ServerRole::comic, ServerRole::pay,   ServerRole::novel,
                                                        ServerRole::image, ServerRole::upload, ServerRole::store};

// The first path segment of a role: "rilo_app", "pay", "novel", "images",
// "upload", "store".
std::string_view pathSegment(ServerRole role);
// "comic", "pay", ... as the command line names roles.
std::string_view roleName(ServerRole role);
std::optional<ServerRole> roleNamed(std::string_view name);
std::optional<ServerRole> roleForSegment(std::string_view segment);

}  // namespace devserver
