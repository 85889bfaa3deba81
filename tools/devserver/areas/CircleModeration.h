// What circle moderation shares between the stand-in's request areas: who
// may moderate a circle, the moderator's delete-and-ban of a post, and the
// refusal of a banned user who posts or comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"

namespace devserver {

class CircleStore;

namespace CircleModeration {
inline constexpr int kNotModerator = 17;
inline constexpr int kBanned = 19;
inline constexpr int kGone = 50;
inline constexpr int kBadDay = 4;
inline constexpr const char* kNotModeratorText = "没有管理权限";

// A refusal unless the user masters or assists the circle.
std::optional<DevReply> refuseNonModerator(const CircleStore& store, const std::string& userid,
                                           const std::string& circleID);
// A refusal while the user is banned in the circle; doing names what is
// refused ("发帖", "评论").
std::optional<DevReply> refuseBanned(const CircleStore& store, const std::string& userid,
                                     const std::string& circleID, const std::string& doing, std::int64_t now);
// The ban length of "day": 0, 1 or 15; nullopt for anything else.
std::optional<int> banDays(const std::string& day);
// "add_prohibit" on a post ("target_type" "0"): a moderator of the post's
// circle deletes it and, for 1 or 15 days from now, bans its author there.
DevReply prohibitPost(CircleStore& store, const DevRequest& request, std::int64_t now);
}  // namespace CircleModeration

}  // namespace devserver
