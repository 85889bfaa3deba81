// The circles of the stand-in server and what users do in them: the
// generated circles with their masters, assistant moderators and members,
// their posts with pictures and tags, joins, daily sign-ins, praises,
// reports (pending, ignored, deleted and restored) and deleted posts. What users do is kept for the life of the
// server. Thread-safe: every public function takes the store's lock, and
// what it hands out are copies.
//
// Ids: circles "801".."806"; posts "60001" onwards; tags "1".."6"; users are
// the fixture users "101".."106" and a few posters "301".."304".
// User "101" masters circle 801, moderates (assistant) circle 802 and is a
// member of 803; user "102" is a plain member of 801. Users "303" (15 days)
// and "304" (1 day) are banned in circle 801.
// Tickets: user "101" holds 12 and "102" 5, "103" none, anyone else 3, plus
// what the daily tasks earn. This week "102" gave circle 801 the fifth most
// tickets and "101" the twelfth; circle 806 lies four tickets behind 805.
#pragma once

#include <algorithm>
#include <cstdint>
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
#include "tools/devserver/FixtureData.h"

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
  // The praises from before the start too, sorted: a flat list, as a
  // hundred times the data holds some 10^7 of them.
  std::vector<std::string> praisedBy;
  std::int64_t commentCount = 0;
  std::int64_t shareCount = 0;
  bool pinned = false;
  bool deleted = false;
  std::size_t announcedPages = 0;  // pictures a new post waits for

  bool isComplete() const { return pictures.size() >= announcedPages; }
  std::int64_t praiseCount() const { return static_cast<std::int64_t>(praisedBy.size()); }
  bool isPraisedBy(const std::string& userid) const {
    return std::binary_search(praisedBy.begin(), praisedBy.end(), userid);
  }
};

struct Circle {
  std::string id;
  std::string name;
  std::string headPath;  // under the image server: "circle/<id>.png"
  std::string introduction;
  std::string master;
  std::set<std::string> assistants;
  std::set<std::string> members;  // the master and assistants included
  std::int64_t earlierMembers = 0;
  std::int64_t weekTickets = 0;
  std::set<std::string> signedToday;
};

// A pending application to become an assistant moderator of a circle.
struct CircleApplication {
  std::string id;
  std::string circleID;
  std::string userid;
  std::string content;
  std::int64_t time = 0;
};

// One user's tickets given to a circle this week.
struct CircleContribution {
  std::string userid;
  std::int64_t tickets = 0;
};

// A user's progress today in the daily tasks of one circle.
struct CircleDailyTasks {
  std::int64_t signIns = 0;
  std::int64_t comments = 0;
  std::int64_t posts = 0;
};

// A reported post or comment as the report lists show it.
struct CircleReportTarget {
  std::string postID;    // the post, or the post a comment belongs to
  std::string circleID;  // filled by the store
  std::string userid;    // its author
  std::string content;
  std::int64_t time = 0;
  std::string linkID;  // what opens it: the post, or the main comment
};

// The comments live with the comment requests, which hand the store these
// so that reports can find, delete and restore them. Each takes a comment or
// reply id.
struct CircleCommentTargets {
  std::function<std::optional<CircleReportTarget>(const std::string&)> find;
  // Deletes it and keeps it for a restore; false when it is not found.
  std::function<bool(const std::string&)> remove;
  std::function<bool(const std::string&)> restore;
};

// A pending report (one per reported item, however many reported it), or an
// item deleted through reports.
struct CircleReport {
  std::string id;  // the report's id, or the deletion's
  std::string circleID;
  std::string targetType;  // "0" a post, "1" a comment or reply
  std::string targetID;
  std::string causeType;  // the first reporter's
  std::int64_t time = 0;  // the first report's
  std::set<std::string> reporters;
  CircleReportTarget target;  // as listed or as deleted
};

enum class CircleReportHandling { done, handledBefore, targetGone };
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

  // dataScale: how many times the standard circles, posts a circle,
  // comments a post and contribution rows; the times count back from
  // referenceTime (FixtureData::referenceTime).
  explicit CircleStore(int dataScale = 1, std::int64_t referenceTime = FixtureData::kReferenceTime);

  // The comments a fixture post starts with; the comment requests generate
  // as many.
  std::int64_t fixtureCommentCount(const std::string& postID) const;
  // The fixture times count back from it.
  std::int64_t referenceTime() const { return _referenceTime; }

  // --- Posts (deleted posts, and new posts still waiting for pictures, are not found) ---
  std::optional<CirclePost> findPost(const std::string& postID) const;
  // The pages an announced post waits for or holds, listed or not; 0 for an
  // unknown or deleted post.
  std::size_t announcedPages(const std::string& postID) const;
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
  // The posts of the circle the user has not seen: those posted after the
  // user's last look at its newest posts; before any look, those of all but
  // the fixture's first twelve hours.
  std::int64_t unseenPosts(const std::string& userid, const std::string& circleID) const;
  // The user looked at the circle's newest posts.
  void markSeen(const std::string& userid, const std::string& circleID);

  // --- Assistant moderators and applications ---
  // Circle 801 has assistants "301" and "302" and twelve pending
  // applications from its members "103", "104", "106" and "401" to "409".
  static constexpr std::size_t kMaxAssistants = 10;
  // Why an application, a decision or a revoke was refused; ok when done.
  enum class MemberChange { ok, unknownCircle, unknownApplication, notMaster, notMember, alreadyModerator,
                            alreadyApplied, notAssistant, circleFull };
  // The circle's assistants in id order.
  std::vector<std::string> assistantsOf(const std::string& circleID) const;
  // The master takes the assistant role back; the user stays a member.
  MemberChange revokeAssistant(const std::string& master, const std::string& circleID, const std::string& assistant);
  // A member's application with a reason, at a time in seconds.
  MemberChange apply(const std::string& userid, const std::string& circleID, const std::string& content,
                     std::int64_t time);
  // Whether the user could apply now: ok, or why not.
  MemberChange mayApply(const std::string& userid, const std::string& circleID) const;
  // The circle's pending applications, newest first.
  std::vector<CircleApplication> pendingApplications(const std::string& circleID) const;
  // The circle's master passes (the applicant becomes an assistant) or
  // refuses the application; either way it is no longer pending.
  MemberChange decideApplication(const std::string& master, const std::string& applicationID, bool pass);
  // --- Tickets, contributions and daily tasks ---
  // A day of the stand-in lasts as long as the server: what users do "today"
  // is what they did since it started, besides the fixture's earlier today.
  // Each task earns a ticket per step: signing in once, commenting twice and
  // posting twice, in each circle.
  static constexpr std::int64_t kCommentTask = 2;
  static constexpr std::int64_t kPostTask = 2;
  // The tickets the user holds: a fixture stock, plus what the daily tasks
  // earned, less what was spent.
  std::int64_t ticketsOf(const std::string& userid) const;
  // Spends all the user's tickets on the circle, raising its week's tickets
  // and the user's contribution; the number spent (0 when the user holds
  // none), or nullopt for an unknown circle or a user who is no member.
  std::optional<std::int64_t> useTickets(const std::string& userid, const std::string& circleID);
  // This week's contributors of the circle, most tickets first; among equals
  // who gave first.
  std::vector<CircleContribution> contributions(const std::string& circleID) const;
  CircleDailyTasks dailyTasks(const std::string& userid, const std::string& circleID) const;
  // A comment or reply written on a post of the circle; true when it
  // earned a ticket.
  bool recordComment(const std::string& userid, const std::string& circleID);
  // The circle whose ranks the user looked at last (the contribution rank
  // names no circle): else the user's first joined circle, else the first
  // of the week's rank.
  void setRankCircle(const std::string& userid, const std::string& circleID);
  std::string rankCircleOf(const std::string& userid) const;
  // --- Reports ---
  // Ids: pending reports from "5001", deletions from "7001". The fixture has
  // pending reports on posts, comments and a reply in circles 801 and 802.
  static constexpr long long kFixtureReplyIDBase = 900'000'000;
  // The ids the comment requests give the comments and replies they
  // generate: the n-th comment of a post, the n-th reply of a comment.
  static std::string fixtureCommentID(const std::string& postID, long long n);
  static std::string fixtureReplyID(const std::string& commentID, long long n);
  void setCommentTargets(CircleCommentTargets targets);
  // Records a report with its cause, made at time, and makes it pending in
  // the target's circle; false when the user had reported the target before.
  bool addReport(const std::string& userid, const std::string& targetType, const std::string& targetID,
                 const std::string& causeType, std::int64_t time);
  // The circle's pending reports whose items still exist, oldest first.
  std::vector<CircleReport> pendingReports(const std::string& circleID);
  // The items of the circle deleted through reports, newest first.
  std::vector<CircleReport> deletedReports(const std::string& circleID) const;
  // The circle of a pending report or of a deletion; nullopt when unknown.
  std::optional<std::string> circleOfPendingReport(const std::string& reportID) const;
  std::optional<std::string> circleOfDeletion(const std::string& deletionID) const;
  // Deletes the reported item (gone from every list) and lists it among the
  // deleted; every pending report on it ends.
  CircleReportHandling applyReport(const std::string& reportID);
  // Ignores the report: it leaves the pending list.
  CircleReportHandling passReport(const std::string& reportID);
  // Brings a deleted item back and takes it off the deleted list.
  CircleReportHandling restoreDeletion(const std::string& deletionID);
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
  void generateTickets();
  CircleDailyTasks dailyTasksLocked(const std::string& userid, const std::string& circleID) const;
  std::int64_t ticketsLocked(const std::string& userid) const;

  const int _dataScale;
  const std::int64_t _referenceTime;
  const std::int64_t _firstPostTime;
  mutable std::mutex _mutex;
  std::vector<Circle> _circles;
  std::vector<CirclePost> _posts;  // newest first
  std::vector<CircleTag> _tags;
  std::set<std::tuple<std::string, std::string, std::string>> _reports;
  std::int64_t _lastPostID = 60000;
  // Assistant moderators and applications.
  void generateApplications();
  MemberChange mayApplyLocked(const std::string& userid, const Circle& circle) const;
  std::vector<CircleApplication> _applications;  // oldest first
  std::int64_t _lastApplicationID = 90000;
  // Tickets, contributions and daily tasks.
  using UserCircle = std::pair<std::string, std::string>;  // user, circle
  std::int64_t _lastFixturePostID = 0;
  std::map<std::string, std::int64_t> _ticketStock;
  std::map<std::string, std::int64_t> _ticketsSpent;
  std::map<std::string, std::vector<CircleContribution>> _contributions;  // by circle, in order of giving
  std::map<UserCircle, std::int64_t> _commentsToday;
  std::map<UserCircle, std::int64_t> _postsBeforeStart;  // fixture posts of earlier today
  std::map<std::string, std::string> _rankCircles;
  std::map<UserCircle, std::int64_t> _lastSeenPost;  // the newest post id when the user looked

  void generateReports();
  std::optional<CircleReportTarget> resolveTarget(const std::string& targetType, const std::string& targetID) const;
  void addPendingLocked(const std::string& circleID, const std::string& userid, const std::string& targetType,
                        const std::string& targetID, const std::string& causeType, std::int64_t time);
  std::optional<CircleReport> takePendingLocked(const std::string& reportID);
  CircleCommentTargets _commentTargets;
  std::vector<CircleReport> _pendingReports;  // oldest first
  std::vector<CircleReport> _deletedReports;  // newest first
  std::int64_t _lastReportID = 5000;
  std::int64_t _lastDeletionID = 7000;
  // Two users banned in circle 801 a little before the servers' present.
  std::vector<CircleBan> _bans = fixtureBans();
  std::vector<CircleBan> fixtureBans() const;
};

}  // namespace devserver
