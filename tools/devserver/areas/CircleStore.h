// The circles of the stand-in server and what users do in them: the
// generated circles with their masters, assistant moderators and members,
// their posts with pictures and tags, joins, daily sign-ins, praises,
// reports and deleted posts. What users do is kept for the life of the
// server. Thread-safe: every public function takes the store's lock, and
// what it hands out are copies.
//
// Ids: circles "801".."806"; posts "60001" onwards; tags "1".."6"; users are
// the fixture users "101".."106" and a few posters "301".."304".
// User "101" masters circle 801, moderates (assistant) circle 802 and is a
// member of 803; user "102" is a plain member of 801. Users "303" (15 days)
// and "304" (1 day) are banned in circle 801.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class ServerContext;

struct CirclePicture {
  std::string path;  // under the image server
  int width = 0;
  int height = 0;
  int page = 0;  // from 1 for stored pages; 0 for generated posts
};

struct CircleTag {
  std::string id;
  std::string name;
};

struct CirclePost {
  std::string id;
  std::string circleID;
  std::string userid;
  std::string content;
  std::int64_t time = 0;
  std::vector<CirclePicture> pictures;
  std::vector<CircleTag> tags;
  std::set<std::string> praisedBy;
  std::int64_t earlierPraises = 0;  // praises from before the server started
  std::int64_t commentCount = 0;
  std::int64_t shareCount = 0;
  bool pinned = false;
  bool deleted = false;
  std::size_t announcedPages = 0;  // pictures a new post waits for

  bool isComplete() const { return pictures.size() >= announcedPages; }
  std::int64_t praiseCount() const { return earlierPraises + static_cast<std::int64_t>(praisedBy.size()); }
};

struct Circle {
  std::string id;
  std::string name;
  std::string headPath;  // under the image server
  std::string introduction;
  std::string master;
  std::set<std::string> assistants;
  std::set<std::string> members;  // the master and assistants included
  std::int64_t earlierMembers = 0;
  std::int64_t weekTickets = 0;
  std::set<std::string> signedToday;
};

// A user banned in a circle: from created until ends, in server seconds.
struct CircleBan {
  std::string userid;
  std::string circleID;
  std::int64_t created = 0;
  std::int64_t ends = 0;
};

// One page of a circle's bans; next is where the next page starts, 0 after
// the last.
struct CircleBanPage {
  std::vector<CircleBan> bans;
  std::int64_t next = 0;
};

// What a user's role in a circle is: "0" none, "1" circle master, "2"
// assistant moderator.
namespace CircleRole {
inline constexpr const char* kNone = "0";
inline constexpr const char* kMaster = "1";
inline constexpr const char* kAssistant = "2";
}  // namespace CircleRole

class CircleStore {
 public:
  static constexpr const char* kMasterUser = "101";
  static constexpr const char* kMemberUser = "102";
  static constexpr std::size_t kPageSize = 10;

  CircleStore();

  static std::string userName(const std::string& userid);
  // The comments a fixture post starts with; the comment requests generate
  // as many.
  static std::int64_t fixtureCommentCount(const std::string& postID);

  // --- Posts (deleted posts, and new posts still waiting for pictures, are not found) ---
  std::optional<CirclePost> findPost(const std::string& postID) const;
  // Adds delta to the post's comment count, never below 0; false for an
  // unknown or deleted post.
  bool changeCommentCount(const std::string& postID, std::int64_t delta);
  // The live posts that keep accepts, newest first.
  std::vector<CirclePost> posts(const std::function<bool(const CirclePost&)>& keep) const;
  // The hot posts: most praised and commented first.
  std::vector<CirclePost> hotPosts() const;
  // Marks the post deleted; false when it was not found.
  bool deletePost(const std::string& postID);
  // Praises the post for the user or takes the praise back; the new state,
  // or nullopt for an unknown post.
  std::optional<bool> togglePraise(const std::string& userid, const std::string& postID);
  bool setPinned(const std::string& postID, bool pinned);
  // Records a report; false when the user had reported the target before.
  bool addReport(const std::string& userid, const std::string& targetType, const std::string& targetID);
  // A member's new post, newest in its circle, found once its announced
  // pages are stored; its id, or nullopt when the circle is unknown or the
  // user is not a member.
  std::optional<std::string> addPost(CirclePost post);
  // Stores one page of a post that waits for it, keeping page order; false
  // for an unknown post, a page outside the announced ones or one stored
  // before.
  bool addPicture(const std::string& postID, CirclePicture picture);
  // Tags by name: a known name keeps its id, a new one gets the next id.
  std::vector<CircleTag> tagsNamed(const std::vector<std::string>& names);

  // The post as the post lists and the post detail send it, for a viewer.
  foundation::Value postJSON(const CirclePost& post, const std::string& viewer, const ServerContext& context) const;

  // --- Circles ---
  std::optional<Circle> findCircle(const std::string& circleID) const;
  std::vector<Circle> circles() const;
  // The circles ordered by this week's tickets, most first.
  std::vector<Circle> rankedCircles() const;
  // The circle's place in this week's rank, from 1; 0 for an unknown circle.
  int rankOf(const std::string& circleID) const;
  std::string roleOf(const std::string& userid, const std::string& circleID) const;
  bool isMember(const std::string& userid, const std::string& circleID) const;
  std::int64_t memberCount(const std::string& circleID) const;
  std::int64_t postCount(const std::string& circleID) const;
  // False for an unknown circle.
  bool join(const std::string& userid, const std::string& circleID);
  bool leave(const std::string& userid, const std::string& circleID);
  // Today's sign-in; false when the user had signed in today already.
  bool signIn(const std::string& userid, const std::string& circleID);
  bool hasSignedIn(const std::string& userid, const std::string& circleID) const;
  // The circles the user joined, in circle order.
  std::vector<Circle> joinedCircles(const std::string& userid) const;

  // --- Bans ---
  // Bans the user in the circle for days days from now; a running ban that
  // ends later keeps its end. False for an unknown circle or no days.
  bool ban(const std::string& userid, const std::string& circleID, int days, std::int64_t now);
  // False when the user had no running ban there.
  bool liftBan(const std::string& userid, const std::string& circleID, std::int64_t now);
  // The circle's bans still running at now, newest first.
  std::vector<CircleBan> bans(const std::string& circleID, std::int64_t now) const;
  // The running bans made before start (0: from the newest), newest first:
  // size of them, and the bans made in the same second as the last.
  CircleBanPage banPage(const std::string& circleID, std::int64_t now, std::int64_t start, std::size_t size) const;
  // When the user's running ban in the circle ends; nullopt when none runs.
  std::optional<std::int64_t> bannedUntil(const std::string& userid, const std::string& circleID,
                                          std::int64_t now) const;

 private:
  void generate();
  CirclePost* livePost(const std::string& postID);
  const CirclePost* livePost(const std::string& postID) const;
  Circle* circle(const std::string& circleID);
  const Circle* circle(const std::string& circleID) const;
  std::string roleLocked(const std::string& userid, const Circle& circle) const;

  mutable std::mutex _mutex;
  std::vector<Circle> _circles;
  std::vector<CirclePost> _posts;  // newest first
  std::vector<CircleTag> _tags;
  std::set<std::tuple<std::string, std::string, std::string>> _reports;
  std::int64_t _lastPostID = 60000;
  // Two users banned in circle 801 a little before the server started.
  std::vector<CircleBan> _bans = fixtureBans(std::time(nullptr));
  static std::vector<CircleBan> fixtureBans(std::int64_t start);
};

}  // namespace devserver
