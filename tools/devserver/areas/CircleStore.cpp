/*
 * Keeps the circles of a development server in memory, with their posts, tags, members, tickets,
 * applications, reports and bans. The constructor fills the store with fixture data computed from
 * the data scale and the reference time. After that, requests read and change the same containers
 * under one mutex and get copies back. Helpers that return pointers, and those whose names end in
 * Locked, take no lock and count on the caller holding it. The mutex is given up before calls into
 * the comment side or into methods that lock for themselves. A reported item goes from the pending
 * list to the deletion list, from which it can be restored.
 */
#include "tools/devserver/areas/CircleStore.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/ServerContext.h"

namespace devserver {

using foundation::Value;

namespace {

// Circles at data scale 1.
constexpr int kCircleCount = 6;
// The first post, before the reference time.
constexpr std::int64_t kFirstPostAge = 40 * 86400;

// The names are picked with an index modulo kCircleCount, so this list must have at least that
// many entries.
const char* const kCircleNames[] = {"同人绘画圈", "四格漫画圈", "追番日常圈", "手帐涂鸦圈", "校园漫画圈", "治愈系圈"};
// The ids run from "1" without gaps. tagsNamed relies on that when it numbers a new tag by the
// size of the list.
const CircleTag kTags[] = {{"1", "同人"}, {"2", "日常"}, {"3", "四格漫画"}, {"4", "手绘练习中"}, {"5", "求教程"},
                           {"6", "治愈"}};
// Posts pick their text with an index modulo 6, so a shorter list would be read past its end.
const char* const kPostTexts[] = {
    "今天画了一张新图，大家看看怎么样～",
    "第一次发帖，请多指教！",
    "分享一个上色教程 http://example.com/tutorial 大家可以看看",
    "追了好久的番终于完结了，画一张纪念一下。主角太帅了，配角也很有意思，期待第二季早日开播，到时候再来画一组",
    "四格漫画第三弹，欢迎催更～",
    "有没有人一起画同人？",
};
// Only the sizes are used from here. The path stays empty until the post has its id, because the
// id is part of the picture's file name.
const CirclePicture kPictureSizes[] = {{"", 300, 400}, {"", 400, 300}, {"", 300, 300}, {"", 360, 240}};

// When the users last looked at their circles' newest posts, after the
// first post.
constexpr std::int64_t kFixtureLookAfter = 12 * 3600;
// Members 500 to 599 praised the fixture posts.
constexpr int kFirstPraiser = 500;

// Posts per circle: a long list for 801, a handful for the others.
int postCountOf(int circle, int scale) { return (circle == 0 ? 24 : 3 + circle % 4) * scale; }

// "同人绘画圈", and past the first six "同人绘画圈2", ...
std::string circleName(int circle) {
  const std::string name = kCircleNames[circle % kCircleCount];
  return circle < kCircleCount ? name : name + std::to_string(circle / kCircleCount + 1);
}

// Of every five posts in a circle, the first is by kMasterUser, the second by kMemberUser and the
// other three by users from 301 to 304. In circle index 1, post 2 gives 301 + 3 % 4, user "304".
std::string posterOf(int circle, int post) {
  if (post % 5 == 0) return CircleStore::kMasterUser;
  if (post % 5 == 1) return CircleStore::kMemberUser;
  return std::to_string(301 + (circle + post) % 4);
}

}  // namespace

// A scale below 1 is raised to 1, because the scale is used as a divisor for the post times and as
// a factor for the counts.
CircleStore::CircleStore(int dataScale, std::int64_t referenceTime)
    : _dataScale(std::max(1, dataScale)),
      _referenceTime(referenceTime),
      _firstPostTime(referenceTime - kFirstPostAge),
      _tags(std::begin(kTags), std::end(kTags)) {
  // Runs without the lock, as no other thread can reach the store while it is being constructed.
  generate();
}

// Works out the number from the post id alone, so the same id gives the same count at a given
// scale. It reads no shared list and needs no lock. Post 3 at scale 1 gets 4 + 21 % 23 = 25
// comments. Ids divisible by five and text that is no positive number get 0.
std::int64_t CircleStore::fixtureCommentCount(const std::string& postID) const {
  const long long id = std::atoll(postID.c_str());
  if (id < 1 || id % 5 == 0) return 0;
  return (4 + (id * 7) % 23) * _dataScale;
}


// Creates the circles first, then their posts without ids, and numbers the posts only once they
// are sorted by time. The tickets, applications and reports follow, since they build on the
// finished circles and post ids.
void CircleStore::generate() {
  const int circleCount = kCircleCount * _dataScale;
  for (int c = 0; c < circleCount; ++c) {
    Circle circle;
    circle.id = std::to_string(801 + c);
    circle.name = circleName(c);
    circle.headPath = "circle/" + circle.id + ".png";
    circle.introduction = c % kCircleCount == 5 ? "" : "欢迎来到" + circle.name + "，一起分享作品吧！";
    // The circles after the first get masters 302, 303, 304, 301, 302 and so on.
    circle.master = c == 0 ? kMasterUser : std::to_string(301 + c % 4);
    if (c == 1) circle.assistants.insert(kMasterUser);
    // Moderators must also be members. Circle index 1 has its assistant set before the copy into
    // members below. The first circle gets its assistants later, but "301" and "302" are already
    // in this list.
    circle.members = {circle.master, "301", "302"};
    circle.members.insert(circle.assistants.begin(), circle.assistants.end());
    if (c <= 2) circle.members.insert(kMasterUser);
    if (c == 0) circle.members.insert(kMemberUser);
    if (c == 0) circle.assistants = {"301", "302"};
    // Only a number, for members who have no entry in the set. memberCount adds it to the size of
    // the set, while isMember knows nothing of them.
    circle.earlierMembers = 120 + 37 * c;
    _circles.push_back(std::move(circle));
  }
  std::vector<CirclePost> posts;
  for (int c = 0; c < circleCount; ++c) {
    // At scale 1 the first circle gets 24 posts and the others 4, 5, 6, 3 and 4, which makes 46.
    for (int p = 0; p < postCountOf(c, _dataScale); ++p) {
      CirclePost post;
      post.circleID = _circles[static_cast<std::size_t>(c)].id;
      post.userid = posterOf(c, p);
      post.content = kPostTexts[(c + p) % 6];
      // Over the same forty days at any scale.
      post.time = _firstPostTime + static_cast<std::int64_t>(p * circleCount + c) * 3600 / (_dataScale * _dataScale);
      // Both counts below use the same remainder, so a post has as many tags as pictures, from
      // none to four.
      const int pictureCount = (c + p) % 5;
      for (int n = 0; n < pictureCount; ++n) {
        const CirclePicture size = kPictureSizes[(p + n) % 4];
        post.pictures.push_back({"", size.width, size.height});
      }
      const int tagCount = (c + p) % 5;
      // Takes neighbouring tags from the list and wraps around at its end. With at most four out
      // of six, no tag comes twice on a post.
      for (int t = 0; t < tagCount; ++t) post.tags.push_back(kTags[(c + p + t) % 6]);
      // Members of the community praised it before the start.
      const int praises = (c * 7 + p * 13) % 40;
      // The first circle's post 1 has 13 praises, from users 501 to 513. The remainder keeps the
      // ids within the hundred users from kFirstPraiser on.
      for (int k = 0; k < praises; ++k) post.praisedBy.push_back(std::to_string(kFirstPraiser + (p + k) % 100));
      // togglePraise does a binary search in this list, so it must be sorted as strings and hold
      // each user once.
      std::sort(post.praisedBy.begin(), post.praisedBy.end());
      post.praisedBy.erase(std::unique(post.praisedBy.begin(), post.praisedBy.end()), post.praisedBy.end());
      post.shareCount = p % 3;
      post.pinned = p == 1;
      posts.push_back(std::move(post));
    }
  }
  // Sorting before the numbering makes ids grow with time over all circles. unseenPosts and
  // dailyTasksLocked depend on this when they take a higher id for a newer post.
  std::stable_sort(posts.begin(), posts.end(), [](const CirclePost& a, const CirclePost& b) { return a.time < b.time; });
  for (CirclePost& post : posts) {
    // The comment count and the picture paths come from the id, so they can be set only now. The
    // first picture of post 7 at 300 by 400 becomes "work/300x400/circle7_1.jpg".
    post.id = std::to_string(++_lastPostID);
    post.commentCount = fixtureCommentCount(post.id);
    for (std::size_t n = 0; n < post.pictures.size(); ++n) {
      CirclePicture& picture = post.pictures[n];
      picture.path = "work/" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + "/circle" +
                     post.id + "_" + std::to_string(n + 1) + ".jpg";
    }
  }
  // The list is kept newest first from here on, and addPost holds to that by inserting at the
  // front.
  std::reverse(posts.begin(), posts.end());
  _posts = std::move(posts);
  // Must follow the numbering, because it stores the last id given out as the border between
  // fixture posts and new ones.
  generateTickets();
  generateApplications();
  generateReports();
}

// Gives the first circle twelve pending applications, 90 minutes apart and starting three days
// before the reference time. They are stored oldest first, the order that apply continues and
// pendingApplications reverses.
void CircleStore::generateApplications() {
  const char* const reasons[] = {"我每天都会来圈子里看帖，想帮大家维护好圈子的氛围。",
                                 "发帖很积極，也贡献了很多Zibb票，希望能成为小圈主！",
                                 "喜欢这个圈子，愿意花时间整理精华帖和处理举报。"};
  Circle& first = _circles.front();
  // User "105" stays outside the circle.
  std::vector<std::string> applicants = {"103", "104", "106"};
  for (int n = 401; n <= 409; ++n) applicants.push_back(std::to_string(n));
  std::int64_t time = _referenceTime - 3 * 86400;
  for (std::size_t n = 0; n < applicants.size(); ++n) {
    // Applicants have to be members, the same rule that mayApplyLocked enforces for later
    // applications.
    first.members.insert(applicants[n]);
    _applications.push_back({std::to_string(++_lastApplicationID), first.id, applicants[n], reasons[n % 3], time});
    time += 5400;
  }
}

// Finds a post that is neither deleted nor still incomplete, or returns null. The caller must hold
// the lock and must not keep the pointer past it, since addPost inserts at the front of the vector
// and moves the others.
CirclePost* CircleStore::livePost(const std::string& postID) {
  for (CirclePost& post : _posts) {
    if (post.id == postID && !post.deleted && post.isComplete()) return &post;
  }
  return nullptr;
}

const CirclePost* CircleStore::livePost(const std::string& postID) const {
  // The search itself changes nothing, so the cast only spares a second copy of the loop. The
  // result is const again for the caller.
  return const_cast<CircleStore*>(this)->livePost(postID);
}

// Returns null for an unknown id. The pointer leads into the store, so the caller must hold the
// lock for as long as it is used.
Circle* CircleStore::circle(const std::string& circleID) {
  for (Circle& circle : _circles) {
    if (circle.id == circleID) return &circle;
  }
  return nullptr;
}

const Circle* CircleStore::circle(const std::string& circleID) const {
  return const_cast<CircleStore*>(this)->circle(circleID);
}

std::optional<CirclePost> CircleStore::findPost(const std::string& postID) const {
  std::lock_guard lock(_mutex);
  const CirclePost* post = livePost(postID);
  if (!post) return std::nullopt;
  return *post;
}

// Searches by itself instead of through livePost, so that it also answers for a post whose
// pictures are still arriving. A missing or deleted post gives 0.
std::size_t CircleStore::announcedPages(const std::string& postID) const {
  std::lock_guard lock(_mutex);
  const auto post = std::find_if(_posts.begin(), _posts.end(),
                                 [&](const CirclePost& candidate) { return candidate.id == postID && !candidate.deleted; });
  return post == _posts.end() ? 0 : post->announcedPages;
}

bool CircleStore::changeCommentCount(const std::string& postID, std::int64_t delta) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  // The count stops at zero, so a post with 2 comments and a delta of -3 ends at 0.
  post->commentCount = std::max<std::int64_t>(0, post->commentCount + delta);
  return true;
}

// Returns copies in stored order, newest first. The filter runs while the lock is held, so it must
// not call methods of the store that lock.
std::vector<CirclePost> CircleStore::posts(const std::function<bool(const CirclePost&)>& keep) const {
  std::lock_guard lock(_mutex);
  std::vector<CirclePost> kept;
  for (const CirclePost& post : _posts) {
    if (!post.deleted && post.isComplete() && keep(post)) kept.push_back(post);
  }
  return kept;
}

std::vector<CirclePost> CircleStore::hotPosts() const {
  std::vector<CirclePost> hot = posts([](const CirclePost&) { return true; });
  // Sorts by praises and comments together. The sort is stable, so posts with equal sums stay
  // newest first.
  std::stable_sort(hot.begin(), hot.end(), [](const CirclePost& a, const CirclePost& b) {
    return a.praiseCount() + a.commentCount > b.praiseCount() + b.commentCount;
  });
  return hot;
}

bool CircleStore::deletePost(const std::string& postID) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  // The post is only marked and stays in the list, which is what lets restoreDeletion bring it
  // back with its praises and pictures.
  post->deleted = true;
  return true;
}

// Returns true when the praise was added, false when it was taken back, and nothing when there is
// no such live post. Callers must tell the last two apart.
std::optional<bool> CircleStore::togglePraise(const std::string& userid, const std::string& postID) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return std::nullopt;
  auto& praisers = post->praisedBy;
  // One search serves both cases: it finds the user's entry or the place where it belongs, so
  // inserting there keeps the list sorted.
  const auto at = std::lower_bound(praisers.begin(), praisers.end(), userid);
  if (at != praisers.end() && *at == userid) {
    praisers.erase(at);
    return false;
  }
  praisers.insert(at, userid);
  return true;
}

bool CircleStore::setPinned(const std::string& postID, bool pinned) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  post->pinned = pinned;
  return true;
}

// Only members of an existing circle may post. The number is taken after that check, so a refused
// post uses up no id. The post goes to the front as the newest, whatever its time says.
std::optional<std::string> CircleStore::addPost(CirclePost post) {
  std::lock_guard lock(_mutex);
  const Circle* owner = circle(post.circleID);
  if (!owner || !owner->members.count(post.userid)) return std::nullopt;
  post.id = std::to_string(++_lastPostID);
  _posts.insert(_posts.begin(), std::move(post));
  return _posts.front().id;
}

// Adds one page to a post that may still be incomplete, which is why livePost is not used. Pages
// count from 1 up to the announced number. A page outside that range or one already stored is
// refused.
bool CircleStore::addPicture(const std::string& postID, CirclePicture picture) {
  std::lock_guard lock(_mutex);
  const auto post = std::find_if(_posts.begin(), _posts.end(),
                                 [&](const CirclePost& candidate) { return candidate.id == postID && !candidate.deleted; });
  if (post == _posts.end() || picture.page < 1 || static_cast<std::size_t>(picture.page) > post->announcedPages) {
    return false;
  }
  auto& pictures = post->pictures;
  // Finds the first stored page that is not before the new one, so pages may arrive in any order.
  // With 1 and 3 stored, page 2 goes in front of 3.
  const auto place = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const CirclePicture& stored) { return stored.page >= picture.page; });
  if (place != pictures.end() && place->page == picture.page) return false;
  pictures.insert(place, std::move(picture));
  return true;
}

// Returns a tag for each name in the order asked for and creates those not yet known. A name given
// twice yields the same tag twice, since the second round finds what the first one added.
std::vector<CircleTag> CircleStore::tagsNamed(const std::vector<std::string>& names) {
  std::lock_guard lock(_mutex);
  std::vector<CircleTag> named;
  for (const std::string& name : names) {
    auto known = std::find_if(_tags.begin(), _tags.end(), [&](const CircleTag& tag) { return tag.name == name; });
    // With the six fixture tags in place, the first new one gets id "7". The insertion may move
    // the vector's storage, so the iterator is replaced by the one it returns.
    if (known == _tags.end()) known = _tags.insert(_tags.end(), {std::to_string(_tags.size() + 1), name});
    named.push_back(*known);
  }
  return named;
}

// Writes the post as it was handed in and does not look it up again, so its counts are as old as
// that object. The circle's name and the viewer's role are read from the store at the time of the
// call. The lock is held throughout, also while the people are looked up.
Value CircleStore::postJSON(const CirclePost& post, const std::string& viewer, const ServerContext& context) const {
  std::lock_guard lock(_mutex);
  const Circle* owner = circle(post.circleID);
  Value json = Value::object();
  json["id"] = post.id;
  json["userid"] = post.userid;
  json["author"] = context.people().nickname(post.userid);
  json["head"] = context.people().head(post.userid);
  json["time"] = std::to_string(post.time);
  json["content"] = post.content;
  json["thid"] = post.circleID;
  json["circle_name"] = owner ? owner->name : "";
  json["comment_num"] = std::to_string(post.commentCount);
  json["praise"] = std::to_string(post.praiseCount());
  json["share_count"] = std::to_string(post.shareCount);
  json["page_count"] = std::to_string(post.pictures.size());
  json["is_administer"] = owner ? roleLocked(viewer, *owner) : CircleRole::kNone;
  json["is_notice"] = post.pinned ? "1" : "0";
  json["is_praise"] = post.isPraisedBy(viewer) ? "1" : "0";
  json["works_pic_head"] = context.imageURL("");
  Value pictures = Value::array();
  // Page numbers come from the position in the list, which addPicture keeps in page order.
  for (std::size_t n = 0; n < post.pictures.size(); ++n) {
    const CirclePicture& picture = post.pictures[n];
    pictures.push_back({{"id", post.id + std::to_string(n + 1)},
                        {"page", std::to_string(n + 1)},
                        {"thumb", picture.path},
                        {"w", std::to_string(picture.width)},
                        {"h", std::to_string(picture.height)}});
  }
  json["works_pic"] = pictures;
  Value tags = Value::array();
  for (const CircleTag& tag : post.tags) tags.push_back({{"tag_id", tag.id}, {"tag_name", tag.name}});
  json["works_tag"] = tags;
  return json;
}

std::optional<Circle> CircleStore::findCircle(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  if (!found) return std::nullopt;
  return *found;
}

std::vector<Circle> CircleStore::circles() const {
  std::lock_guard lock(_mutex);
  return _circles;
}

// Sorts a copy by this week's tickets, so the store's own order stays as it is. Circles with equal
// tickets keep that order. No lock is taken here because circles() takes it.
std::vector<Circle> CircleStore::rankedCircles() const {
  std::vector<Circle> ranked = circles();
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Circle& a, const Circle& b) { return a.weekTickets > b.weekTickets; });
  return ranked;
}

// Places count from 1, and 0 stands for an unknown circle. Circles with equal tickets still get
// different places, by their stored order.
int CircleStore::rankOf(const std::string& circleID) const {
  const std::vector<Circle> ranked = rankedCircles();
  for (std::size_t place = 0; place < ranked.size(); ++place) {
    if (ranked[place].id == circleID) return static_cast<int>(place + 1);
  }
  return 0;
}

// The master is checked first, so a master who were also listed as an assistant would count as
// master. Being a plain member gives no role.
std::string CircleStore::roleLocked(const std::string& userid, const Circle& circle) const {
  if (userid == circle.master) return CircleRole::kMaster;
  if (circle.assistants.count(userid)) return CircleRole::kAssistant;
  return CircleRole::kNone;
}

std::string CircleStore::roleOf(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  return found ? roleLocked(userid, *found) : CircleRole::kNone;
}

bool CircleStore::isMember(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  return found && found->members.count(userid) > 0;
}

std::int64_t CircleStore::memberCount(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  return found ? found->earlierMembers + static_cast<std::int64_t>(found->members.size()) : 0;
}

std::int64_t CircleStore::postCount(const std::string& circleID) const {
  return static_cast<std::int64_t>(posts([&](const CirclePost& post) { return post.circleID == circleID; }).size());
}

// Joining again changes nothing and still returns true. Only an unknown circle gives false.
bool CircleStore::join(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  if (!found) return false;
  found->members.insert(userid);
  return true;
}

bool CircleStore::leave(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  // The master and the assistants cannot leave, which keeps moderators among the members. An
  // assistant has to be revoked first.
  if (!found || roleLocked(userid, *found) != CircleRole::kNone) return false;
  found->members.erase(userid);
  return true;
}

bool CircleStore::signIn(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  if (!found) return false;
  // The set takes each user once, so true means the first sign-in and false a repeat.
  return found->signedToday.insert(userid).second;
}

bool CircleStore::hasSignedIn(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  return found && found->signedToday.count(userid) > 0;
}

std::vector<Circle> CircleStore::joinedCircles(const std::string& userid) const {
  std::lock_guard lock(_mutex);
  std::vector<Circle> joined;
  for (const Circle& circle : _circles) {
    if (circle.members.count(userid)) joined.push_back(circle);
  }
  return joined;
}

// Counts a circle's live posts that the user has not looked at, in one of two ways. With a mark
// from markSeen, posts with a higher id count. Without one, the fixture look time decides. At
// scale 1 the posts of circle 801 lie six hours apart, so the third, at exactly twelve hours,
// counts as seen and the fourth does not.
std::int64_t CircleStore::unseenPosts(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const auto seen = _lastSeenPost.find({userid, circleID});
  std::int64_t unseen = 0;
  for (const CirclePost& post : _posts) {
    if (post.deleted || !post.isComplete() || post.circleID != circleID) continue;
    // Ids are compared as numbers, because as text "9" would come after "10".
    const bool after = seen == _lastSeenPost.end() ? post.time > _firstPostTime + kFixtureLookAfter
                                                   : std::atoll(post.id.c_str()) > seen->second;
    if (after) ++unseen;
  }
  return unseen;
}

void CircleStore::markSeen(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  // Stores the newest id of the whole store, not of the circle. That works because all circles
  // share one sequence, so a later post anywhere gets a higher id.
  _lastSeenPost[{userid, circleID}] = _lastPostID;
}

// --- Assistant moderators and applications ---

std::vector<std::string> CircleStore::assistantsOf(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  if (!found) return {};
  return {found->assistants.begin(), found->assistants.end()};
}

// Checks the circle, then the master, then the assistant, and the first failure is the answer. The
// former assistant stays a member.
CircleStore::MemberChange CircleStore::revokeAssistant(const std::string& master, const std::string& circleID,
                                                       const std::string& assistant) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  if (!found) return MemberChange::unknownCircle;
  if (found->master != master) return MemberChange::notMaster;
  if (found->assistants.erase(assistant) == 0) return MemberChange::notAssistant;
  return MemberChange::ok;
}

// The order of the checks decides which refusal the user sees: an assistant of a full circle gets
// alreadyModerator, not circleFull.
CircleStore::MemberChange CircleStore::mayApplyLocked(const std::string& userid, const Circle& circle) const {
  if (!circle.members.count(userid)) return MemberChange::notMember;
  if (roleLocked(userid, circle) != CircleRole::kNone) return MemberChange::alreadyModerator;
  // The list holds only undecided applications, as decideApplication removes the others. A user
  // who was turned down may therefore apply again.
  const bool applied = std::any_of(_applications.begin(), _applications.end(), [&](const CircleApplication& pending) {
    return pending.circleID == circle.id && pending.userid == userid;
  });
  if (applied) return MemberChange::alreadyApplied;
  if (circle.assistants.size() >= kMaxAssistants) return MemberChange::circleFull;
  return MemberChange::ok;
}

CircleStore::MemberChange CircleStore::mayApply(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  return found ? mayApplyLocked(userid, *found) : MemberChange::unknownCircle;
}

CircleStore::MemberChange CircleStore::apply(const std::string& userid, const std::string& circleID,
                                             const std::string& content, std::int64_t time) {
  std::lock_guard lock(_mutex);
  const Circle* found = circle(circleID);
  if (!found) return MemberChange::unknownCircle;
  // Checks again under the same lock that adds the application. An earlier answer from mayApply
  // may be outdated by now, and two requests at once could otherwise both get in.
  const MemberChange allowed = mayApplyLocked(userid, *found);
  if (allowed != MemberChange::ok) return allowed;
  _applications.push_back({std::to_string(++_lastApplicationID), circleID, userid, content, time});
  return MemberChange::ok;
}

std::vector<CircleApplication> CircleStore::pendingApplications(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  std::vector<CircleApplication> pending;
  for (auto application = _applications.rbegin(); application != _applications.rend(); ++application) {
    if (application->circleID == circleID) pending.push_back(*application);
  }
  return pending;
}

// Only the master of the application's circle may decide. Passing makes the applicant an
// assistant, refusing just drops the application.
CircleStore::MemberChange CircleStore::decideApplication(const std::string& master, const std::string& applicationID,
                                                         bool pass) {
  std::lock_guard lock(_mutex);
  const auto application = std::find_if(_applications.begin(), _applications.end(),
                                        [&](const CircleApplication& pending) { return pending.id == applicationID; });
  if (application == _applications.end()) return MemberChange::unknownApplication;
  Circle* found = circle(application->circleID);
  if (!found) return MemberChange::unknownCircle;
  if (found->master != master) return MemberChange::notMaster;
  if (pass) {
    // Returns before the application is removed, so it stays pending and can be passed once an
    // assistant has been revoked.
    if (found->assistants.size() >= kMaxAssistants) return MemberChange::circleFull;
    found->assistants.insert(application->userid);
    // The applicant may have left the circle since applying, so membership is restored along with
    // the new role.
    found->members.insert(application->userid);
  }
  // Comes last because the user id is read through this iterator above.
  _applications.erase(application);
  return MemberChange::ok;
}

// --- Tickets, contributions and daily tasks ---

namespace {

// This week's contributors of a circle before the server started, most
// tickets first: circle 801 has a long list with user "102" fifth and user
// "101" twelfth; user "101" leads circle 802; the last circle, 806, lies
// four tickets behind 805.
std::vector<CircleContribution> fixtureContributions(int index, int scale) {
  // Past the first six circles the lists repeat theirs, dataScale times as long.
  const int circle = index % kCircleCount;
  const bool last = circle == 5;
  // At scale 1 this gives 23 contributors for the first circle, then 7, 6, 5, 4, and 4 for the
  // last.
  const int count = (circle == 0 ? 23 : last ? 4 : 8 - circle) * scale;
  // The fifth circle starts at 42 and falls by 3, which sums to 42 + 39 + 36 + 33 = 150. The last
  // starts at 38 and falls by 1, which sums to 146. Changing one of these numbers can change the
  // ranking of the circles.
  const std::int64_t most = circle == 0 ? 120 : last ? 38 : 90 - 12 * circle;
  const std::int64_t step = circle == 0 ? 5 : last ? 1 : 3;
  std::vector<CircleContribution> list;
  for (int i = 0; i < count; ++i) {
    // Each circle starts 30 ids after the one before, so at scale 1, with at most 23 entries, no
    // two lists share a numbered user.
    std::string userid = std::to_string(400 + (30 * index + i) % 600);
    if (circle == 0 && i == 4) userid = CircleStore::kMemberUser;
    if (circle == 0 && i == 11) userid = CircleStore::kMasterUser;
    if (circle == 1 && i == 0) userid = CircleStore::kMasterUser;
    list.push_back({userid, most * scale - step * i});
  }
  return list;
}

}  // namespace

// Fills the contribution lists and the amounts that users hold. Each circle's week total is the
// sum of its list, and useTickets raises both by the same amount so that they keep matching.
void CircleStore::generateTickets() {
  _lastFixturePostID = _lastPostID;
  for (std::size_t c = 0; c < _circles.size(); ++c) {
    Circle& circle = _circles[c];
    auto list = fixtureContributions(static_cast<int>(c), _dataScale);
    circle.weekTickets = 0;
    for (const CircleContribution& given : list) circle.weekTickets += given.tickets;
    _contributions[circle.id] = std::move(list);
  }
  // User "103" holds none, so spending is refused until a task earns one.
  _ticketStock = {{kMasterUser, 12}, {kMemberUser, 5}, {"103", 0}};
  _commentsToday = {{{kMasterUser, "801"}, 1}, {{kMemberUser, "801"}, 2}};
  _postsBeforeStart = {{{kMemberUser, "801"}, 1}};
}

// Collects what the user has done in one circle, without capping it. Comments come from a counter,
// while posts are the starting number plus those numbered after the fixtures. Deleted posts still
// count, so deleting one takes back no finished task.
CircleDailyTasks CircleStore::dailyTasksLocked(const std::string& userid, const std::string& circleID) const {
  CircleDailyTasks tasks;
  const Circle* found = circle(circleID);
  tasks.signIns = found && found->signedToday.count(userid) ? 1 : 0;
  const auto comments = _commentsToday.find({userid, circleID});
  tasks.comments = comments == _commentsToday.end() ? 0 : comments->second;
  const auto earlier = _postsBeforeStart.find({userid, circleID});
  tasks.posts = earlier == _postsBeforeStart.end() ? 0 : earlier->second;
  for (const CirclePost& post : _posts) {
    const bool newPost = std::atoll(post.id.c_str()) > _lastFixturePostID;
    if (newPost && post.userid == userid && post.circleID == circleID) ++tasks.posts;
  }
  return tasks;
}

// Works out the balance on each call instead of storing it: the starting stock, plus what the
// daily tasks earned in all circles, minus what was spent. A user without a stock entry starts
// with 3, so signing in to two circles makes 5. After spending those 5 the balance is 0, and a
// third sign-in brings it to 1.
std::int64_t CircleStore::ticketsLocked(const std::string& userid) const {
  const auto stock = _ticketStock.find(userid);
  std::int64_t tickets = stock == _ticketStock.end() ? 3 : stock->second;
  for (const Circle& circle : _circles) {
    const CircleDailyTasks tasks = dailyTasksLocked(userid, circle.id);
    // The caps apply per circle, so more comments in one circle than the task asks for earn
    // nothing, while comments in another circle still do.
    tickets += tasks.signIns + std::min(tasks.comments, kCommentTask) + std::min(tasks.posts, kPostTask);
  }
  const auto spent = _ticketsSpent.find(userid);
  if (spent != _ticketsSpent.end()) tickets -= spent->second;
  return std::max<std::int64_t>(0, tickets);
}

std::int64_t CircleStore::ticketsOf(const std::string& userid) const {
  std::lock_guard lock(_mutex);
  return ticketsLocked(userid);
}

// Gives the user's whole balance to the circle and returns the amount. Nothing is returned for an
// unknown circle or a non-member, while 0 means a member who has no tickets left.
std::optional<std::int64_t> CircleStore::useTickets(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  if (!found || !found->members.count(userid)) return std::nullopt;
  const std::int64_t tickets = ticketsLocked(userid);
  if (tickets == 0) return 0;
  // Spending is kept apart from the stock and the tasks. ticketsLocked subtracts it, so the same
  // tickets cannot be given twice.
  _ticketsSpent[userid] += tickets;
  found->weekTickets += tickets;
  auto& list = _contributions[circleID];
  const auto mine = std::find_if(list.begin(), list.end(),
                                 [&](const CircleContribution& given) { return given.userid == userid; });
  if (mine == list.end()) {
    // New contributors go to the end and the list is not sorted here, since contributions() sorts
    // a copy for each reader.
    list.push_back({userid, tickets});
  } else {
    mine->tickets += tickets;
  }
  return tickets;
}

std::vector<CircleContribution> CircleStore::contributions(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  const auto found = _contributions.find(circleID);
  if (found == _contributions.end()) return {};
  std::vector<CircleContribution> ranked = found->second;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const CircleContribution& a, const CircleContribution& b) { return a.tickets > b.tickets; });
  return ranked;
}

CircleDailyTasks CircleStore::dailyTasks(const std::string& userid, const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  return dailyTasksLocked(userid, circleID);
}

bool CircleStore::recordComment(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  if (!circle(circleID)) return false;
  // The count goes on past the task, but true is returned only for comments that still count
  // towards it.
  return ++_commentsToday[{userid, circleID}] <= kCommentTask;
}

void CircleStore::setRankCircle(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  if (circle(circleID)) _rankCircles[userid] = circleID;
}

// Answers with the circle the user last chose, else the first one joined in stored order, else the
// leader of the ranking. The text is empty only when there are no circles.
std::string CircleStore::rankCircleOf(const std::string& userid) const {
  {
    // The block ends the lock before rankedCircles is called, which takes the lock itself.
    std::lock_guard lock(_mutex);
    const auto looked = _rankCircles.find(userid);
    if (looked != _rankCircles.end()) return looked->second;
    for (const Circle& circle : _circles) {
      if (circle.members.count(userid)) return circle.id;
    }
  }
  const std::vector<Circle> ranked = rankedCircles();
  return ranked.empty() ? "" : ranked.front().id;
}

// --- Reports ---

std::string CircleStore::fixtureCommentID(const std::string& postID, long long n) {
  // Comment 2 of post 12 becomes "12002". The number must stay below 1000, or the id would run
  // into those of the next post.
  return std::to_string(std::atoll(postID.c_str()) * 1000 + n);
}

std::string CircleStore::fixtureReplyID(const std::string& commentID, long long n) {
  // Reply 1 to comment 12001 is the base plus 1200101. There is room for 99 replies before the ids
  // reach those of the next comment.
  return std::to_string(kFixtureReplyIDBase + std::atoll(commentID.c_str()) * 100 + n);
}

void CircleStore::generateReports() {
  // Circle 801: two posts (one reported twice), a comment and a reply;
  // circle 802: a post and a comment. Reporters are fixture users 103-106.
  for (const std::string circleID : {"801", "802"}) {
    // Collects the circle's post ids newest first, so ids[1] is its second newest post.
    std::vector<std::string> ids;
    for (const CirclePost& post : _posts) {
      if (post.circleID == circleID) ids.push_back(post.id);
    }
    // The reports below reach up to ids[2], so a circle with fewer posts gets none.
    if (ids.size() < 3) continue;
    // Looks for a post with at least two comments, because comment 2 is reported below. The search
    // starts at the second newest, which leaves the newest post without a report.
    const auto commented = std::find_if(ids.begin() + 1, ids.end(),
                                        [this](const std::string& id) { return fixtureCommentCount(id) > 1; });
    if (commented == ids.end()) continue;
    const bool first = circleID == "801";
    const std::int64_t time = _referenceTime - 3600;
    const auto report = [&](const std::string& userid, const char* type, const std::string& target, const char* cause,
                            std::int64_t minutes) {
      // Does both steps of addReport, but without resolving the target. The constructor runs
      // before setCommentTargets can be called, so comments could not be found yet.
      _reports.insert({userid, type, target});
      addPendingLocked(circleID, userid, type, target, cause, time + minutes * 60);
    };
    report("103", "0", ids[1], "1", 0);
    report("104", "1", fixtureCommentID(*commented, 2), "0", 5);
    if (!first) continue;
    // Joins the entry that user "103" opened, so the post is listed once with two reporters, and
    // the first cause "1" stays.
    report("105", "0", ids[1], "2", 10);
    report("104", "0", ids[2], "2", 15);
    report("106", "1", fixtureReplyID(fixtureCommentID(*commented, 1), 1), "3", 20);
  }
}

// Hands over the functions that find, remove and restore comments. As long as one of them is
// empty, what needs it treats the comment as not found.
void CircleStore::setCommentTargets(CircleCommentTargets targets) {
  std::lock_guard lock(_mutex);
  _commentTargets = std::move(targets);
}

// Comments are asked for without the store's lock: the comment requests
// call into the store while they hold their own.
std::optional<CircleReportTarget> CircleStore::resolveTarget(const std::string& targetType,
                                                             const std::string& targetID) const {
  std::optional<CircleReportTarget> target;
  if (targetType == "1") {
    std::function<std::optional<CircleReportTarget>(const std::string&)> find;
    {
      std::lock_guard lock(_mutex);
      // Copies the function under the lock and calls it after the lock is released, so a
      // replacement by setCommentTargets cannot disturb the call.
      find = _commentTargets.find;
    }
    if (find) target = find(targetID);
  } else if (targetType == "0") {
    // A post is its own target, so its id also serves as the post id for the lookup below. The
    // remaining fields are filled from the post once it is found.
    target = CircleReportTarget{targetID, "", "", "", 0, targetID};
  }
  if (!target) return std::nullopt;
  std::lock_guard lock(_mutex);
  // A comment counts as gone when its post is, even if the comment itself was found. The circle is
  // taken from the post for both kinds.
  const CirclePost* post = livePost(target->postID);
  if (!post) return std::nullopt;
  target->circleID = post->circleID;
  if (targetType == "0") {
    target->userid = post->userid;
    target->content = post->content;
    target->time = post->time;
  }
  return target;
}

// Keeps one pending entry per item. Later reporters are added to it, while the id, cause and time
// stay those of the first report. The caller must hold the lock.
void CircleStore::addPendingLocked(const std::string& circleID, const std::string& userid,
                                   const std::string& targetType, const std::string& targetID,
                                   const std::string& causeType, std::int64_t time) {
  const auto pending = std::find_if(_pendingReports.begin(), _pendingReports.end(), [&](const CircleReport& report) {
    return report.targetType == targetType && report.targetID == targetID;
  });
  if (pending != _pendingReports.end()) {
    pending->reporters.insert(userid);
    return;
  }
  CircleReport report;
  report.id = std::to_string(++_lastReportID);
  report.circleID = circleID;
  report.targetType = targetType;
  report.targetID = targetID;
  report.causeType = causeType;
  report.time = time;
  report.reporters.insert(userid);
  _pendingReports.push_back(std::move(report));
}

// Resolves the target before locking, because that may call the comment side. False means that
// this user has already reported the item. A report on an item that cannot be found is still
// recorded and returns true, but it does not reach the pending list.
bool CircleStore::addReport(const std::string& userid, const std::string& targetType, const std::string& targetID,
                            const std::string& causeType, std::int64_t time) {
  const auto target = resolveTarget(targetType, targetID);
  std::lock_guard lock(_mutex);
  if (!_reports.insert({userid, targetType, targetID}).second) return false;
  if (target) {
    addPendingLocked(target->circleID, userid, targetType, targetID, causeType, time);
  }
  return true;
}

// Copies the circle's entries under the lock and then resolves each one without it. Entries whose
// item is gone are left out of the answer but stay in the list, so they show up again if the item
// comes back.
std::vector<CircleReport> CircleStore::pendingReports(const std::string& circleID) {
  std::vector<CircleReport> listed;
  {
    std::lock_guard lock(_mutex);
    for (const CircleReport& report : _pendingReports) {
      if (report.circleID == circleID) listed.push_back(report);
    }
  }
  std::vector<CircleReport> live;
  for (CircleReport& report : listed) {
    auto target = resolveTarget(report.targetType, report.targetID);
    if (!target) continue;
    report.target = std::move(*target);
    live.push_back(std::move(report));
  }
  return live;
}

std::vector<CircleReport> CircleStore::deletedReports(const std::string& circleID) const {
  std::lock_guard lock(_mutex);
  std::vector<CircleReport> listed;
  for (const CircleReport& deletion : _deletedReports) {
    if (deletion.circleID == circleID) listed.push_back(deletion);
  }
  return listed;
}

std::optional<std::string> CircleStore::circleOfPendingReport(const std::string& reportID) const {
  std::lock_guard lock(_mutex);
  for (const CircleReport& report : _pendingReports) {
    if (report.id == reportID) return report.circleID;
  }
  return std::nullopt;
}

std::optional<std::string> CircleStore::circleOfDeletion(const std::string& deletionID) const {
  std::lock_guard lock(_mutex);
  for (const CircleReport& deletion : _deletedReports) {
    if (deletion.id == deletionID) return deletion.circleID;
  }
  return std::nullopt;
}

// Removes the entry while handing it out. Of two requests handling the same report, the second
// finds nothing and ends as handledBefore.
std::optional<CircleReport> CircleStore::takePendingLocked(const std::string& reportID) {
  const auto found = std::find_if(_pendingReports.begin(), _pendingReports.end(),
                                  [&](const CircleReport& report) { return report.id == reportID; });
  if (found == _pendingReports.end()) return std::nullopt;
  CircleReport report = std::move(*found);
  _pendingReports.erase(found);
  return report;
}

// Takes the report, deletes its item and files the deletion so that it can be undone. The lock is
// taken in short stretches, because resolving the target, deletePost and the comment functions
// must run without it.
CircleReportHandling CircleStore::applyReport(const std::string& reportID) {
  std::optional<CircleReport> report;
  {
    std::lock_guard lock(_mutex);
    report = takePendingLocked(reportID);
  }
  if (!report) return CircleReportHandling::handledBefore;
  // Has to happen before the deletion: afterwards the item would no longer be found, and the
  // deletion list needs its author and text.
  auto target = resolveTarget(report->targetType, report->targetID);
  bool deleted = false;
  if (target && report->targetType == "0") {
    deleted = deletePost(report->targetID);
  } else if (target) {
    std::function<bool(const std::string&)> remove;
    {
      std::lock_guard lock(_mutex);
      remove = _commentTargets.remove;
    }
    deleted = remove && remove(report->targetID);
  }
  std::lock_guard lock(_mutex);
  // Other reports on the same item end with it.
  std::erase_if(_pendingReports, [&](const CircleReport& other) {
    return other.targetType == report->targetType && other.targetID == report->targetID;
  });
  // The item was gone already, or something else removed it first. The report is used up all the
  // same, but no deletion is filed for it.
  if (!deleted) return CircleReportHandling::targetGone;
  // Deletions are numbered in their own sequence, so the report's id is replaced and must not be
  // used to look one up.
  report->id = std::to_string(++_lastDeletionID);
  report->target = std::move(*target);
  // Inserting at the front keeps the list newest first, the order in which deletedReports returns
  // it.
  _deletedReports.insert(_deletedReports.begin(), std::move(*report));
  return CircleReportHandling::done;
}

// Leaves the item as it is and drops the entry. As an entry gathers everyone who reported the
// item, this settles all of their reports. The same users cannot report it again, because _reports
// still holds them.
CircleReportHandling CircleStore::passReport(const std::string& reportID) {
  std::lock_guard lock(_mutex);
  return takePendingLocked(reportID) ? CircleReportHandling::done : CircleReportHandling::handledBefore;
}

// Undoes a deletion made through applyReport. The entry is removed first, so a second request gets
// handledBefore, and it is used up even if the item cannot be restored.
CircleReportHandling CircleStore::restoreDeletion(const std::string& deletionID) {
  std::optional<CircleReport> deletion;
  std::function<bool(const std::string&)> restore;
  {
    std::lock_guard lock(_mutex);
    const auto found = std::find_if(_deletedReports.begin(), _deletedReports.end(),
                                    [&](const CircleReport& listed) { return listed.id == deletionID; });
    if (found == _deletedReports.end()) return CircleReportHandling::handledBefore;
    deletion = std::move(*found);
    _deletedReports.erase(found);
    restore = _commentTargets.restore;
    if (deletion->targetType == "0") {
      // Goes through the posts directly, as livePost skips deleted ones. This is done under the
      // lock, while comments are restored after it is released.
      for (CirclePost& post : _posts) {
        if (post.id == deletion->targetID && post.deleted) {
          post.deleted = false;
          return CircleReportHandling::done;
        }
      }
      return CircleReportHandling::targetGone;
    }
  }
  return restore && restore(deletion->targetID) ? CircleReportHandling::done : CircleReportHandling::targetGone;
}

// --- Bans ---

std::vector<CircleBan> CircleStore::fixtureBans() const {
  constexpr std::int64_t kDay = 86400;
  const std::int64_t start = _referenceTime + FixtureData::kPresentAfterReference;
  return {{"304", "801", start - 1800, start - 1800 + kDay}, {"303", "801", start - 7200, start - 7200 + 15 * kDay}};
}

// Keeps at most one running ban per user and circle. A new one extends it but never shortens it:
// with ten days left, a ban of three days leaves the end as it was and only renews the creation
// time.
bool CircleStore::ban(const std::string& userid, const std::string& circleID, int days, std::int64_t now) {
  std::lock_guard lock(_mutex);
  if (days <= 0 || !circle(circleID)) return false;
  // Widened before the multiplication, because in a 32-bit int the product would overflow from
  // 24856 days on.
  const std::int64_t ends = now + static_cast<std::int64_t>(days) * 86400;
  for (CircleBan& running : _bans) {
    if (running.userid == userid && running.circleID == circleID && running.ends > now) {
      running.created = now;
      running.ends = std::max(running.ends, ends);
      return true;
    }
  }
  _bans.push_back({userid, circleID, now, ends});
  return true;
}

// Removes only a ban that is still running and returns whether there was one. Expired bans stay in
// the list, where the other methods skip them by their end time.
bool CircleStore::liftBan(const std::string& userid, const std::string& circleID, std::int64_t now) {
  std::lock_guard lock(_mutex);
  const auto before = _bans.size();
  std::erase_if(_bans, [&](const CircleBan& running) {
    return running.userid == userid && running.circleID == circleID && running.ends > now;
  });
  return _bans.size() < before;
}

std::vector<CircleBan> CircleStore::bans(const std::string& circleID, std::int64_t now) const {
  std::lock_guard lock(_mutex);
  std::vector<CircleBan> running;
  for (const CircleBan& ban : _bans) {
    if (ban.circleID == circleID && ban.ends > now) running.push_back(ban);
  }
  // Needed because extending a ban renews its creation time without moving it in the list.
  std::stable_sort(running.begin(), running.end(),
                   [](const CircleBan& a, const CircleBan& b) { return a.created > b.created; });
  return running;
}

// Pages through the running bans by creation time. A start of 0 or less gives the first page, and
// later calls pass the next value of the page before, which leaves only older bans.
CircleBanPage CircleStore::banPage(const std::string& circleID, std::int64_t now, std::int64_t start,
                                  std::size_t size) const {
  std::vector<CircleBan> running = bans(circleID, now);
  std::erase_if(running, [start](const CircleBan& ban) { return start > 0 && ban.created >= start; });
  // A page grows past its size rather than split bans created in the same second, since the next
  // page skips everything from that second. With times 90, 80, 80, 70 and a size of 2, the page
  // takes three bans and next is 80, and the following page holds the 70.
  std::size_t count = std::min(running.size(), size);
  while (count > 0 && count < running.size() && running[count].created == running[count - 1].created) ++count;
  CircleBanPage page;
  // 0 tells the caller that no further page follows.
  page.next = count < running.size() ? running[count - 1].created : 0;
  running.resize(count);
  page.bans = std::move(running);
  return page;
}

std::optional<std::int64_t> CircleStore::bannedUntil(const std::string& userid, const std::string& circleID,
                                                     std::int64_t now) const {
  std::lock_guard lock(_mutex);
  for (const CircleBan& ban : _bans) {
    // The first match is enough, as ban() allows one running ban per user and circle. A ban that
    // ends exactly now is over.
    if (ban.userid == userid && ban.circleID == circleID && ban.ends > now) return ban.ends;
  }
  return std::nullopt;
}

}  // namespace devserver
