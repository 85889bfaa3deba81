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

constexpr int kCircleCount = 6;
constexpr std::int64_t kFirstPostTime = FixtureData::kReferenceTime - 40 * 86400;

const char* const kCircleNames[] = {"同人绘画圈", "四格漫画圈", "追番日常圈", "手帐涂鸦圈", "校园漫画圈", "治愈系圈"};
const CircleTag kTags[] = {{"1", "同人"}, {"2", "日常"}, {"3", "四格漫画"}, {"4", "手绘练习中"}, {"5", "求教程"},
                           {"6", "治愈"}};
const char* const kPostTexts[] = {
    "今天画了一张新图，大家看看怎么样～",
    "第一次发帖，请多指教！",
    "分享一个上色教程 http://example.com/tutorial 大家可以看看",
    "追了好久的番终于完结了，画一张纪念一下。主角太帅了，配角也很有意思，期待第二季早日开播，到时候再来画一组",
    "四格漫画第三弹，欢迎催更[微笑]",
    "有没有人一起画同人？",
};
const CirclePicture kPictureSizes[] = {{"", 300, 400}, {"", 400, 300}, {"", 300, 300}, {"", 360, 240}};

// Posts per circle: a long list for 801, a handful for the others.
int postCountOf(int circle) { return circle == 0 ? 24 : 3 + circle % 4; }

std::string posterOf(int circle, int post) {
  if (post % 5 == 0) return CircleStore::kMasterUser;
  if (post % 5 == 1) return CircleStore::kMemberUser;
  return std::to_string(301 + (circle + post) % 4);
}

}  // namespace

CircleStore::CircleStore() : _tags(std::begin(kTags), std::end(kTags)) { generate(); }

std::int64_t CircleStore::fixtureCommentCount(const std::string& postID) {
  const long long id = std::atoll(postID.c_str());
  if (id < 1 || id % 5 == 0) return 0;
  return 4 + (id * 7) % 23;
}

std::string CircleStore::userName(const std::string& userid) { return "圈友" + userid; }

void CircleStore::generate() {
  for (int c = 0; c < kCircleCount; ++c) {
    Circle circle;
    circle.id = std::to_string(801 + c);
    circle.name = kCircleNames[c];
    circle.headPath = FixturePictures::avatarPath(std::to_string(801 + c));
    circle.introduction = c == 5 ? "" : std::string("欢迎来到") + kCircleNames[c] + "，一起分享作品吧！";
    circle.master = c == 0 ? kMasterUser : std::to_string(301 + c % 4);
    if (c == 1) circle.assistants.insert(kMasterUser);
    circle.members = {circle.master, "301", "302"};
    circle.members.insert(circle.assistants.begin(), circle.assistants.end());
    if (c <= 2) circle.members.insert(kMasterUser);
    if (c == 0) circle.members.insert(kMemberUser);
    circle.earlierMembers = 120 + 37 * c;
    circle.weekTickets = 900 - 130 * c;
    _circles.push_back(std::move(circle));
  }
  std::vector<CirclePost> posts;
  for (int c = 0; c < kCircleCount; ++c) {
    for (int p = 0; p < postCountOf(c); ++p) {
      CirclePost post;
      post.circleID = _circles[static_cast<std::size_t>(c)].id;
      post.userid = posterOf(c, p);
      post.content = kPostTexts[(c + p) % 6];
      post.time = kFirstPostTime + (p * kCircleCount + c) * 3600;
      const int pictureCount = (c + p) % 5;
      for (int n = 0; n < pictureCount; ++n) {
        const CirclePicture size = kPictureSizes[(p + n) % 4];
        post.pictures.push_back({"", size.width, size.height});
      }
      const int tagCount = (c + p) % 5;
      for (int t = 0; t < tagCount; ++t) post.tags.push_back(kTags[(c + p + t) % 6]);
      post.earlierPraises = (c * 7 + p * 13) % 40;
      post.shareCount = p % 3;
      post.pinned = p == 1;
      posts.push_back(std::move(post));
    }
  }
  std::stable_sort(posts.begin(), posts.end(), [](const CirclePost& a, const CirclePost& b) { return a.time < b.time; });
  for (CirclePost& post : posts) {
    post.id = std::to_string(++_lastPostID);
    post.commentCount = fixtureCommentCount(post.id);
    for (std::size_t n = 0; n < post.pictures.size(); ++n) {
      CirclePicture& picture = post.pictures[n];
      picture.path = "work/" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + "/circle" +
                     post.id + "_" + std::to_string(n + 1) + ".jpg";
    }
  }
  std::reverse(posts.begin(), posts.end());
  _posts = std::move(posts);
}

CirclePost* CircleStore::livePost(const std::string& postID) {
  for (CirclePost& post : _posts) {
    if (post.id == postID && !post.deleted && post.isComplete()) return &post;
  }
  return nullptr;
}

const CirclePost* CircleStore::livePost(const std::string& postID) const {
  return const_cast<CircleStore*>(this)->livePost(postID);
}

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

bool CircleStore::changeCommentCount(const std::string& postID, std::int64_t delta) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  post->commentCount = std::max<std::int64_t>(0, post->commentCount + delta);
  return true;
}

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
  std::stable_sort(hot.begin(), hot.end(), [](const CirclePost& a, const CirclePost& b) {
    return a.praiseCount() + a.commentCount > b.praiseCount() + b.commentCount;
  });
  return hot;
}

bool CircleStore::deletePost(const std::string& postID) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  post->deleted = true;
  return true;
}

std::optional<bool> CircleStore::togglePraise(const std::string& userid, const std::string& postID) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return std::nullopt;
  if (post->praisedBy.erase(userid) > 0) return false;
  post->praisedBy.insert(userid);
  return true;
}

bool CircleStore::setPinned(const std::string& postID, bool pinned) {
  std::lock_guard lock(_mutex);
  CirclePost* post = livePost(postID);
  if (!post) return false;
  post->pinned = pinned;
  return true;
}

bool CircleStore::addReport(const std::string& userid, const std::string& targetType, const std::string& targetID) {
  std::lock_guard lock(_mutex);
  return _reports.insert({userid, targetType, targetID}).second;
}

std::optional<std::string> CircleStore::addPost(CirclePost post) {
  std::lock_guard lock(_mutex);
  const Circle* owner = circle(post.circleID);
  if (!owner || !owner->members.count(post.userid)) return std::nullopt;
  post.id = std::to_string(++_lastPostID);
  _posts.insert(_posts.begin(), std::move(post));
  return _posts.front().id;
}

bool CircleStore::addPicture(const std::string& postID, CirclePicture picture) {
  std::lock_guard lock(_mutex);
  const auto post = std::find_if(_posts.begin(), _posts.end(),
                                 [&](const CirclePost& candidate) { return candidate.id == postID && !candidate.deleted; });
  if (post == _posts.end() || picture.page < 1 || static_cast<std::size_t>(picture.page) > post->announcedPages) {
    return false;
  }
  auto& pictures = post->pictures;
  const auto place = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const CirclePicture& stored) { return stored.page >= picture.page; });
  if (place != pictures.end() && place->page == picture.page) return false;
  pictures.insert(place, std::move(picture));
  return true;
}

std::vector<CircleTag> CircleStore::tagsNamed(const std::vector<std::string>& names) {
  std::lock_guard lock(_mutex);
  std::vector<CircleTag> named;
  for (const std::string& name : names) {
    auto known = std::find_if(_tags.begin(), _tags.end(), [&](const CircleTag& tag) { return tag.name == name; });
    if (known == _tags.end()) known = _tags.insert(_tags.end(), {std::to_string(_tags.size() + 1), name});
    named.push_back(*known);
  }
  return named;
}

Value CircleStore::postJSON(const CirclePost& post, const std::string& viewer, const ServerContext& context) const {
  std::lock_guard lock(_mutex);
  const Circle* owner = circle(post.circleID);
  Value json = Value::object();
  json["id"] = post.id;
  json["userid"] = post.userid;
  json["author"] = userName(post.userid);
  json["head"] = context.imageURL(FixturePictures::avatarPath(post.userid));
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
  json["is_praise"] = post.praisedBy.count(viewer) ? "1" : "0";
  json["works_pic_head"] = context.imageURL("");
  Value pictures = Value::array();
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

std::vector<Circle> CircleStore::rankedCircles() const {
  std::vector<Circle> ranked = circles();
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Circle& a, const Circle& b) { return a.weekTickets > b.weekTickets; });
  return ranked;
}

int CircleStore::rankOf(const std::string& circleID) const {
  const std::vector<Circle> ranked = rankedCircles();
  for (std::size_t place = 0; place < ranked.size(); ++place) {
    if (ranked[place].id == circleID) return static_cast<int>(place + 1);
  }
  return 0;
}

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
  if (!found || roleLocked(userid, *found) != CircleRole::kNone) return false;
  found->members.erase(userid);
  return true;
}

bool CircleStore::signIn(const std::string& userid, const std::string& circleID) {
  std::lock_guard lock(_mutex);
  Circle* found = circle(circleID);
  if (!found) return false;
  if (!found->signedToday.insert(userid).second) return false;
  found->weekTickets += 1;
  return true;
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

// --- Bans ---

std::vector<CircleBan> CircleStore::fixtureBans(std::int64_t start) {
  constexpr std::int64_t kDay = 86400;
  return {{"304", "801", start - 1800, start - 1800 + kDay}, {"303", "801", start - 7200, start - 7200 + 15 * kDay}};
}

bool CircleStore::ban(const std::string& userid, const std::string& circleID, int days, std::int64_t now) {
  std::lock_guard lock(_mutex);
  if (days <= 0 || !circle(circleID)) return false;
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
  std::stable_sort(running.begin(), running.end(),
                   [](const CircleBan& a, const CircleBan& b) { return a.created > b.created; });
  return running;
}

CircleBanPage CircleStore::banPage(const std::string& circleID, std::int64_t now, std::int64_t start,
                                  std::size_t size) const {
  std::vector<CircleBan> running = bans(circleID, now);
  std::erase_if(running, [start](const CircleBan& ban) { return start > 0 && ban.created >= start; });
  std::size_t count = std::min(running.size(), size);
  while (count > 0 && count < running.size() && running[count].created == running[count - 1].created) ++count;
  CircleBanPage page;
  page.next = count < running.size() ? running[count - 1].created : 0;
  running.resize(count);
  page.bans = std::move(running);
  return page;
}

std::optional<std::int64_t> CircleStore::bannedUntil(const std::string& userid, const std::string& circleID,
                                                     std::int64_t now) const {
  std::lock_guard lock(_mutex);
  for (const CircleBan& ban : _bans) {
    if (ban.userid == userid && ban.circleID == circleID && ban.ends > now) return ban.ends;
  }
  return std::nullopt;
}

}  // namespace devserver
