// The My tab's scripts and actions of the comic server, and the avatar
// upload of the upload server.
#include "tools/devserver/areas/ProfileRequests.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/PersonWorks.h"

namespace devserver {

using foundation::Value;

namespace {

namespace Code = ProfileReplyCode;

// One prefix serves three places that must agree: the URL given out by saveAvatar, the image
// route, and the cut in uploadedAvatar that recovers the name.
constexpr const char* kUploadedAvatarPrefix = "avatars/uploaded/";
// The members that follow and are followed at larger data scales: 500 to 999.
constexpr int kFirstFollowMember = 500;
// The size of the range that member numbers wrap around in seedMemberFollows.
constexpr int kFollowMembers = 500;

// One line of a conversation between a user and the staff; the seeded staff answer carries opid 1.
struct Message {
  std::string content;
  long long time = 0;
  int opid = 0;  // 0: the user's own
};

// A suggestion must hold at least one message, since adviceReplies reads the first as its summary.
// unreadReply is cleared when the user opens the conversation.
struct Suggestion {
  std::string id;
  std::vector<Message> messages;  // oldest first
  bool unreadReply = false;
};

// What the profile requests keep beside the person's one profile (nickname,
// picture, sex and level, kept by the server's People).
struct Profile {
  std::map<std::string, std::vector<std::string>> labels;  // type -> chosen label ids
  // Once set, an array of two objects with class_id and class_name, the province first and then
  // the city.
  Value city;                                              // null: not set
  // Set at the first accepted choice of labels, whatever the kind, so the points are paid once per
  // user.
  bool labelsRewarded = false;
};

// A one-way relation with an id of its own. Clients may name it by that id or by the followed
// user, see deleteFollow.
struct Follow {
  std::string id;
  std::string follower;
  std::string followee;
  long long time = 0;
};

// The profiles of one registration. Handlers run on the server's threads.
class ProfileStore {
 public:
  explicit ProfileStore(std::shared_ptr<const PersonWorks> works) : personWorks(std::move(works)) {}

  // Whose works a follow or fan row counts.
  const std::shared_ptr<const PersonWorks> personWorks;
  // Taken by locked() around each handler. The methods below do not lock, so they must run inside
  // such a handler.
  std::mutex mutex;
  std::map<std::string, Profile> profiles;
  // Adding or erasing moves the entries, so pointers from findFollow and followsWhere are good
  // only until the next change.
  std::vector<Follow> follows;  // oldest first
  std::map<std::string, std::vector<Suggestion>> suggestions;
  // Uploaded pictures live in memory only, and earlier ones stay available under their own names.
  std::map<std::string, std::string> avatars;  // path after the prefix -> JPEG bytes
  int nextFollowId = 1;
  int nextSuggestionId = 1;
  int nextAvatar = 1;
  bool seeded = false;

  // Fills the store once, on the first request, because the fixtures come with the request's
  // context. The members' follows go in first: followsWhere lists the last added first, so the
  // users' own follows then lead the lists.
  void seed(const ServerContext& context) {
    if (seeded) return;
    seeded = true;
    seedMemberFollows(context);
    const auto& users = context.fixtures().users();
    const long long reference = context.fixtures().referenceTime();
    for (std::size_t i = 0; i < users.size(); ++i) {
      // Each user follows the next two around the ring: of five users, the last follows the first
      // and the second. That also gives each of them two fans. A single user gets no follows.
      for (std::size_t step = 1; step <= 2 && users.size() > 1; ++step) {
        follow(users[i].id, users[(i + step) % users.size()].id, reference - 3600 * (long long)(i + step));
      }
      // Starts with an answered suggestion marked unread, so the reply list and its unread mark
      // have something to show.
      Suggestion suggestion{newSuggestionId(), {}, true};
      suggestion.messages.push_back({"希望能增加夜间模式", reference - 86400, 0});
      suggestion.messages.push_back({"感谢反馈，我们会尽快安排", reference - 3600, 1});
      suggestions[users[i].id].push_back(std::move(suggestion));
    }
  }

  // At a data scale of N, each reader's two followings and two fans become
  // 2N of each: the rest are members of the community, older than the
  // readers' own follows.
  void seedMemberFollows(const ServerContext& context) {
    const auto& users = context.fixtures().users();
    // The two ring follows are already counted, so a scale of 1 adds nothing and a scale of 3 adds
    // four in each direction.
    const int extra = 2 * (context.fixtures().dataScale() - 1);
    for (std::size_t i = 0; i < users.size(); ++i) {
      // Counts down because a larger k means an earlier time; the oldest is thus added first.
      for (int k = extra - 1; k >= 0; --k) {
        // Each user takes the next block of members: with four extra, user index 1 and k = 2 give
        // 500 + 6 = 506. Past 999 the numbers start again at 500.
        const std::string member = std::to_string(kFirstFollowMember + (static_cast<int>(i) * extra + k) % kFollowMembers);
        const long long time = context.fixtures().referenceTime() - 86400 - 60LL * k;
        // Once extra exceeds 500 the wrap meets the same member twice for one user; the checks
        // keep a single relation per pair and direction.
        if (!findFollow(users[i].id, member)) follow(users[i].id, member, time);
        if (!findFollow(member, users[i].id)) follow(member, users[i].id, time);
      }
    }
  }

  std::string newSuggestionId() { return std::to_string(700 + nextSuggestionId++); }

  // Does not look for an existing relation; callers that could repeat one check findFollow first.
  // Use the returned reference before the next follow is added.
  Follow& follow(const std::string& follower, const std::string& followee, long long time) {
    follows.push_back({std::to_string(nextFollowId++), follower, followee, time});
    return follows.back();
  }
  const Follow* findFollow(const std::string& follower, const std::string& followee) const {
    for (const Follow& item : follows) {
      if (item.follower == follower && item.followee == followee) return &item;
    }
    return nullptr;
  }
  // With byFollower true the rows are the people the user follows, with false the user's fans.
  // Walking backwards puts the latest added first.
  std::vector<const Follow*> followsWhere(bool byFollower, const std::string& userId) const {
    std::vector<const Follow*> found;
    for (auto it = follows.rbegin(); it != follows.rend(); ++it) {
      if ((byFollower ? it->follower : it->followee) == userId) found.push_back(&*it);
    }
    return found;
  }
};

using ProfileStoreHandle = std::shared_ptr<ProfileStore>;

// Wraps a body so that it runs with the store locked and seeded. The handler keeps its own shared
// pointer, which holds the store alive as long as the route exists. The lock lasts for the whole
// body, so references into the store stay good there, but a body must not call another locked
// handler of the same store.
template <class Body>
Handler locked(const ProfileStoreHandle& store, Body body) {
  return [store, body](const DevRequest& request, ServerContext& context) {
    std::lock_guard lock(store->mutex);
    store->seed(context);
    return body(*store, request, context);
  };
}


// Missing, unreadable or too large text gives 0, and so does a negative number. std::stoi stops at
// the first character that is no digit, so "12abc" reads as 12.
int startOf(const DevRequest& request) {
  const std::string start = request.param("start");
  try {
    return start.empty() ? 0 : std::max(0, std::stoi(start));
  } catch (...) {
    return 0;
  }
}

// One page of items from start: {"end": next start or 0, "data": [...]}.
template <class Item, class Make>
PageData page(const std::vector<Item>& items, int start, const ServerContext& context, Make make,
              ListPage::EndForm form = ListPage::EndForm::lastRows) {
  // Only the rows between from() and to() are passed to make, so costly lookups such as counting
  // works are done for the shown page alone. The result is left open for callers to add fields
  // before reply().
  const ListPage shown = ListPage::of(items.size(), start, ProfileFixtures::kPageSize, context, form);
  Value data = Value::array();
  for (std::size_t i = shown.from(); i < shown.to(); ++i) data.push_back(make(items[i]));
  return {shown, Value{{"end", static_cast<long long>(shown.next())}, {"data", data}}};
}

// Labels offered for each kind: six per kind.
Value labelOptions(const std::string& type) {
  static const std::map<std::string, std::vector<std::string>> kNames = {
      {"0", {"画画", "追番", "游戏", "音乐", "运动", "旅行"}},
      {"1", {"萌系", "御姐", "正太", "腹黑", "吃货", "宅"}},
      {"2", {"热血", "恋爱", "搞笑", "悬疑", "古风", "校园"}}};
  // An unknown kind yields an empty list; chooseTags relies on that to refuse it.
  Value options = Value::array();
  const auto found = kNames.find(type);
  if (found == kNames.end()) return options;
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    // Ids start again at 1 in each kind, so "1" is 画画 in kind 0 and 萌系 in kind 1. A label id means
    // nothing without its type.
    options.push_back({{"label_id", std::to_string(i + 1)}, {"labelname", found->second[i]}});
  }
  return options;
}

// The ids are the values People stores as the sex; changeSex accepts the same two, and userSex
// turns them into the same names.
Value sexOptions() { return Value::array({{{"label_id", "1"}, {"labelname", "男"}}, {{"label_id", "2"}, {"labelname", "女"}}}); }

// A flat list in which the parent id forms the tree: parent "0" marks a top region, and 101 with
// parent "1" is a district of 北京. chooseCity checks its input against this same list.
Value regionList() {
  Value regions = Value::array();
  const auto add = [&regions](const char* id, const char* parent, const char* name) {
    regions.push_back({{"class_id", id}, {"class_parent_id", parent}, {"class_name", name}});
  };
  add("1", "0", "北京");
  add("101", "1", "东城区");
  add("102", "1", "海淀区");
  add("2", "0", "广东");
  add("201", "2", "广州");
  add("202", "2", "深圳");
  add("3", "0", "浙江");
  add("301", "3", "杭州");
  add("302", "3", "宁波");
  add("4", "0", "台湾");
  return regions;
}

// A book of a home page's rows.
Value homePageBook(const ServerContext& context, const FixtureBook& book) {
  return Value{{"bookid", book.id},
               {"title", book.title},
               {"thumb", context.imageURL(FixturePictures::coverPath(book.id))},
               {"view_type", std::to_string(book.viewType)}};
}

// Picks the books by author id from the novels or the comics; someone who wrote none gets an empty
// array.
Value userBooks(const ServerContext& context, const std::string& userId, bool novels) {
  Value books = Value::array();
  for (const FixtureBook& book : novels ? context.fixtures().novels() : context.fixtures().comics()) {
    if (book.authorId == userId) books.push_back(homePageBook(context, book));
  }
  return books;
}

// The user's collected books, as the collection screen lists them.
Value userFavourites(ServerContext& context, const std::string& userId, bool novels) {
  Value books = Value::array();
  for (const std::string& id : context.collections().bookIds(userId, novels)) {
    const FixtureBook* book = novels ? context.fixtures().novel(id) : context.fixtures().comic(id);
    // A collected id that the fixtures do not have is left out instead of failing the whole page.
    if (book) books.push_back(homePageBook(context, *book));
  }
  return books;
}

DevReply unknownUser() { return DevReply::failure(Code::kUnknownUser, "用户不存在"); }

DevReply mineCounts(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const std::string type = request.param("type");
  // Type "1" counts the people the user follows; any other value counts the fans.
  const auto count = static_cast<long long>(store.followsWhere(type == "1", userId).size());
  return DevReply::success({{"type", type}, {"data", {{"count", count}}}});
}

DevReply dayTasks(ProfileStore& /*store*/, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const std::string today = context.today();
  Value tasks = Value::array();
  for (const TaskReward& task : TaskRewards::tasks()) {
    // Judged for today's date only, so a task paid yesterday shows as open again.
    const bool done = context.taskRewards().paidOn(userId, task.id, today);
    tasks.push_back({{"id", task.id},
                     {"name", task.name},
                     {"status", done ? "1" : "0"},
                     {"description", TaskRewards::description(task)}});
  }
  return DevReply::success({{"data", tasks}});
}

DevReply signIn(ProfileStore& /*store*/, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const std::string record = "完成任务 " + TaskRewards::task(TaskRewards::kSignIn).name;
  // complete() both checks and pays. An empty result means that nothing was given, which is
  // reported as already signed in.
  std::optional<Value> score =
      context.taskRewards().complete(userId, TaskRewards::kSignIn, record, context.today(), context.chapterShop());
  if (!score) return DevReply::failure(Code::kAlreadySigned, "今天已经签到过了");
  (*score)["exp_lv_id"] = std::to_string(context.people().level(userId).level);
  return DevReply::success({{"get_score", *score}});
}

DevReply homePage(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string target = request.param("target_id");
  // The only use of the viewer's id; the rest of the page depends on the target alone. userid is
  // not a required parameter of this route.
  const bool following = store.findFollow(request.param("userid"), target) != nullptr;
  const People& people = context.people();
  // The target only has to be known, not to hold an account, so the pages of community members
  // open as well.
  if (!people.knows(target)) return unknownUser();
  return DevReply::success({{"nickname", people.nickname(target)},
                            {"head", people.head(target)},
                            {"is_concern", following ? "1" : "0"},
                            {"user_lv_title", people.levelTitle(target)},
                            {"game", userBooks(context, target, false)},
                            {"fiction", userBooks(context, target, true)},
                            {"favoriteG", userFavourites(context, target, false)},
                            {"favoriteF", userFavourites(context, target, true)}});
}

DevReply addFollow(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string follower = request.param("userid");
  const std::string followee = request.param("id");
  // The follower must have an account, while the followed person may be any known member.
  if (!context.people().isAccount(follower) || !context.people().knows(followee)) return unknownUser();
  if (follower == followee) return DevReply::failure(Code::kBadValue, "不能关注自己");
  if (const Follow* existing = store.findFollow(follower, followee)) {
    // Repeating a follow adds no second row. The reply carries the existing relation's id, so the
    // client can still use it to unfollow.
    return DevReply::envelope(Code::kAlreadyFollowing, Value{{"id", existing->id}}, "已经关注过了");
  }
  const Follow& added = store.follow(follower, followee, context.clock().writeTime());
  return DevReply::success({{"id", added.id}}, "关注成功");
}

// "id" names the relation (the following list) or the followed user (a home page).
DevReply deleteFollow(ProfileStore& store, const DevRequest& request, ServerContext&) {
  const std::string follower = request.param("userid");
  const std::string id = request.param("id");
  // The relation id is tried first and wins: if "7" is both one of the user's relation ids and a
  // user they follow, relation 7 goes. Both searches demand the same follower, so nobody's else
  // relation can match.
  const auto found = std::find_if(store.follows.begin(), store.follows.end(), [&](const Follow& item) {
    return item.follower == follower && item.id == id;
  });
  auto match = found != store.follows.end()
                   ? found
                   : std::find_if(store.follows.begin(), store.follows.end(),
                                  [&](const Follow& item) { return item.follower == follower && item.followee == id; });
  if (match == store.follows.end()) return DevReply::failure(Code::kBadValue, "没有关注该用户");
  // Copied before the erase, which leaves the iterator invalid.
  const std::string relation = match->id;
  store.follows.erase(match);
  return DevReply::success({{"id", relation}}, "取消关注成功");
}

DevReply followingList(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const auto rows = store.followsWhere(true, userId);
  PageData shown = page(rows, startOf(request), context, [&](const Follow* item) {
    // Here "id" is the followed user and the relation stands in "concern_id"; fansList puts the
    // relation in "id". work_num also differs, a number here and a text there.
    return Value{{"id", item->followee},
                 {"nickname", context.people().nickname(item->followee)},
                 {"head", context.people().head(item->followee)},
                 {"userid", item->followee},
                 {"work_num", static_cast<long long>(store.personWorks->count(item->followee, context.fixtures()))},
                 {"attr", ""},
                 {"concern_time", std::to_string(item->time)},
                 {"concern_id", item->id}};
  });
  // Added to the page's data after the rows are made; an empty path yields the base of the image
  // URLs.
  shown.data["cdn"] = context.imageURL("");
  return shown.reply();
}

DevReply fansList(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  // The rows are relations that point at the user, so the names and counts come from the
  // follower's side.
  const auto rows = store.followsWhere(false, userId);
  return page(rows, startOf(request), context, [&](const Follow* item) {
    return Value{{"id", item->id},
                 {"nickname", context.people().nickname(item->follower)},
                 {"head", context.people().head(item->follower)},
                 {"work_num", std::to_string(store.personWorks->count(item->follower, context.fixtures()))},
                 {"userid", item->follower}};
  }).reply();
}

DevReply selfDetail(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string target = request.param("target_id");
  if (!context.people().knows(target)) return unknownUser();
  // Indexing creates an empty profile for a known person who has none yet; its city is null.
  const Value& city = store.profiles[target].city;
  // The type of "city" varies: a plain text while nothing is set, the array of province and city
  // afterwards.
  return DevReply::success({{"data", {{"city", city.is_null() ? Value("未设置") : city}}}});
}

DevReply userSex(ProfileStore&, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const std::string sex = context.people().sex(userId);
  Value data = {{"data", sexOptions()}};
  // With no sex chosen the id is null and the name empty, while the options are still offered.
  data["label_id"] = sex.empty() ? Value() : Value(sex);
  data["labelname"] = sex == "1" ? "男" : sex == "2" ? "女" : "";
  return DevReply::success(data);
}

DevReply changeSex(ProfileStore&, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  const std::string id = request.param("id");
  if (!context.people().isAccount(userId)) return unknownUser();
  // Checked before the write, so the stored sex keeps to the ids sexOptions offers.
  if (id != "1" && id != "2") return DevReply::failure(Code::kBadValue, "性别不正确");
  context.people().setSex(userId, id);
  return DevReply::success({{"label_id", id}});
}

DevReply tagList(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string target = request.param("target_id");
  const std::string type = request.param("type");
  if (!context.people().knows(target)) return unknownUser();
  const Value options = labelOptions(type);
  Value self = Value::array();
  // The outer loop runs over the chosen ids, so the labels come back in the order the user picked
  // them, not in the order of the options.
  for (const std::string& id : store.profiles[target].labels[type]) {
    for (const Value& option : options) {
      if (foundation::stringValue(option, "label_id") == id) self.push_back(option);
    }
  }
  return DevReply::success({{"data", {{"self", self}, {"type_data", options}}}});
}

DevReply chooseTags(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  const std::string type = request.param("type");
  if (!context.people().isAccount(userId)) return unknownUser();
  const Value options = labelOptions(type);
  // The choice arrives as JSON text such as ["1","4"]. Up to three ids are accepted, and an empty
  // array passes too, clearing the labels of this kind.
  const std::optional<Value> chosen = foundation::parseJSON(request.param("choose"));
  if (options.empty() || !chosen || !chosen->is_array() || chosen->size() > 3) {
    return DevReply::failure(Code::kBadValue, "标签不正确");
  }
  // The ids are gathered apart and stored only when all are known, so one bad id leaves the
  // earlier choice as it was.
  std::vector<std::string> ids;
  for (const Value& id : *chosen) {
    const std::string text = foundation::stringValue(id);
    const bool known = std::any_of(options.begin(), options.end(),
                                   [&](const Value& option) { return foundation::stringValue(option, "label_id") == text; });
    if (!known) return DevReply::failure(Code::kBadValue, "标签不正确");
    ids.push_back(text);
  }
  Profile& profile = store.profiles[userId];
  // Replaces the whole choice of this kind; the other kinds keep theirs.
  profile.labels[type] = ids;
  Value score = Value::object();
  // Only the first accepted choice pays. Later ones send an empty object as get_score. The 10
  // points earned and the "10" reported have to be changed together.
  if (!profile.labelsRewarded) {
    profile.labelsRewarded = true;
    context.chapterShop().earnPoints(userId, 10, "完善个人资料");
    score = {{"record", "完善个人资料"}, {"add_score", "10"}};
  }
  return DevReply::success({{"get_score", score}});
}

DevReply cityList(ProfileStore&, const DevRequest&, ServerContext&) { return DevReply::success(regionList()); }

DevReply chooseCity(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const Value regions = regionList();
  // Finds a region's name only when both its id and its parent fit; an empty result means no such
  // pair.
  const auto named = [&regions](const std::string& id, const std::string& parent) -> std::string {
    for (const Value& region : regions) {
      if (foundation::stringValue(region, "class_id") == id && foundation::stringValue(region, "class_parent_id") == parent) {
        return foundation::stringValue(region, "class_name");
      }
    }
    return {};
  };
  const std::string province = request.param("area_id");
  const std::string city = request.param("area_id1");
  // Demanding parent "0" keeps a city from passing as a province, and the next line demands that
  // the city lies in it: area 1 with city 201 is refused, since 201 belongs to 2.
  const std::string provinceName = named(province, "0");
  const std::string cityName = named(city, province);
  if (provinceName.empty() || cityName.empty()) return DevReply::failure(Code::kBadValue, "地区不正确");
  // The names are stored beside the ids, so selfDetail can send the value without another lookup.
  store.profiles[userId].city = Value::array({{{"class_id", province}, {"class_name", provinceName}},
                                              {{"class_id", city}, {"class_name", cityName}}});
  return DevReply::success({{"area_id", province},
                            {"area_id_name", provinceName},
                            {"area_id1", city},
                            {"area_id1_name", cityName},
                            {"get_score", Value::object()}},
                           "修改成功");
}

Value messageValue(const Message& message) {
  // The time goes out as text but opid as a number.
  return {{"content", message.content}, {"time", std::to_string(message.time)}, {"opid", message.opid}};
}

DevReply adviceReplies(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  auto& list = store.suggestions[userId];
  const int start = startOf(request);
  // Type "1" opens the conversation named by targetid; otherwise the user's suggestions are
  // listed.
  if (request.param("type") == "1") {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Suggestion& item) { return item.id == request.param("targetid"); });
    if (found == list.end()) return DevReply::failure(Code::kBadValue, "反馈不存在");
    // Opening any page of the conversation counts as reading it, so the next list shows status "0"
    // for it.
    found->unreadReply = false;
    // Messages are stored oldest first and shown newest first, so the start offset counts from the
    // latest message.
    std::vector<Message> newestFirst(found->messages.rbegin(), found->messages.rend());
    return page(newestFirst, start, context, messageValue).reply();
  }
  // Looks at all of the user's suggestions, so the mark stays on even when the unread one lies on
  // another page.
  const bool waiting = std::any_of(list.begin(), list.end(), [](const Suggestion& item) { return item.unreadReply; });
  std::vector<Suggestion> newestFirst(list.rbegin(), list.rend());
  // A page that holds items says where the next starts, never 0.
  PageData shown = page(
      newestFirst, start, context,
      [&userId](const Suggestion& item) {
    // The summary is the oldest message, the one that opened the suggestion, even after later
    // messages were added.
    const Message& first = item.messages.front();
    return Value{{"id", item.id},
                 {"content", first.content},
                 {"time", std::to_string(first.time)},
                 {"status", item.unreadReply ? "1" : "0"},
                 {"uiseid", userId}};
      },
      ListPage::EndForm::emptyPage);
  shown.data["main_status"] = waiting ? 1 : 0;
  return shown.reply();
}

DevReply writeAdvice(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  const std::string content = request.param("content");
  if (!context.people().isAccount(userId)) return unknownUser();
  if (content.empty()) return DevReply::failure(Code::kBadValue, "内容不能为空");
  auto& list = store.suggestions[userId];
  // The time is taken once, so the stored message and the reply show the same one.
  const Message message{content, context.clock().writeTime(), 0};
  const std::string target = request.param("targetid");
  // Without a target, or with "0", the text opens a new suggestion; any other value must name an
  // existing one.
  if (target.empty() || target == "0") {
    Suggestion suggestion{store.newSuggestionId(), {message}, false};
    list.push_back(std::move(suggestion));
    // Read from the list because the local suggestion has been moved away.
    return DevReply::success({{"id", list.back().id}, {"content", content}, {"time", std::to_string(message.time)}});
  }
  // Only this user's list is searched, so the id of someone else's suggestion is answered as not
  // found.
  const auto found = std::find_if(list.begin(), list.end(), [&](const Suggestion& item) { return item.id == target; });
  if (found == list.end()) return DevReply::failure(Code::kBadValue, "反馈不存在");
  found->messages.push_back(message);
  return DevReply::success({{"id", found->id}, {"content", content}, {"time", std::to_string(message.time)}});
}

DevReply saveAvatar(ProfileStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return unknownUser();
  const auto file = std::find_if(request.files.begin(), request.files.end(),
                                 [](const UploadedFile& part) { return part.field == "userhead"; });
  // The size is tested before the bytes are read. FF D8 is the marker that opens a JPEG; the rest
  // of the picture is not examined.
  const bool isJPEG = file != request.files.end() && file->content.size() > 2 &&
                      static_cast<unsigned char>(file->content[0]) == 0xFF &&
                      static_cast<unsigned char>(file->content[1]) == 0xD8;
  if (!isJPEG) return DevReply::failure(Code::kBadValue, "图片格式错误");
  // The counter is shared by all users and goes up with each accepted upload: user 7's first may
  // be "7_1.jpg" and a later one "7_4.jpg". A new picture thus has a new URL, and a copy cached
  // under the old one cannot stand in for it.
  const std::string name = userId + "_" + std::to_string(store.nextAvatar++) + ".jpg";
  store.avatars[name] = file->content;
  context.keepUpload(*file);
  const std::string url = context.imageURL(std::string(kUploadedAvatarPrefix) + name);
  // Done last, once the bytes are stored, so the head never points at a picture the store does not
  // have.
  context.people().setHead(userId, url);
  return DevReply::success({{"name", url}});
}

DevReply uploadedAvatar(ProfileStore& store, const DevRequest& request, ServerContext&) {
  // Relies on the path beginning with the prefix, as the route it is registered under provides.
  const std::string name = request.path.substr(std::string(kUploadedAvatarPrefix).size());
  const auto found = store.avatars.find(name);
  if (found == store.avatars.end()) return DevReply::notFound("no such avatar");
  return DevReply::bytes(found->second, "image/jpeg");
}

}  // namespace

void registerProfileRequests(RequestRouter& router, std::shared_ptr<const PersonWorks> works) {
  // One store for all the routes below, whatever their server role: an avatar sent to the upload
  // server is read back through the image server. A second registration would start with a store
  // of its own.
  auto store = std::make_shared<ProfileStore>(std::move(works));
  // The helpers borrow the router and the store by reference and are used only within this
  // function; what outlives it is the copy of the pointer inside each handler. They return the
  // route so that the required parameters can be chained on.
  const auto comicAction = [&](const char* controller, const char* action, auto body, const char* method) -> Route& {
    return router.action(ServerRole::comic, controller, action, locked(store, body)).method(method);
  };
  const auto comicScript = [&](const char* path, auto body, const char* method) -> Route& {
    return router.script(ServerRole::comic, path, locked(store, body)).method(method);
  };
  comicAction("BookDetail", "getMineCounts", mineCounts, "GET").required({"userid", "type"});
  comicAction("Pay", "get_member_task_info", dayTasks, "GET").required({"userid"});
  comicAction("LogicCommon", "sign_in", signIn, "POST").required({"userid"});
  comicAction("BookDetail", "getTaHomepage", homePage, "GET").required({"target_id"});
  comicAction("Plaza/PlazaWorkCollect", "add_my_plaza_concern", addFollow, "POST").required({"userid", "id"});
  comicAction("Plaza/PlazaWorkCollect", "delete_my_plaza_concern", deleteFollow, "POST").required({"userid", "id"});
  comicAction("Plaza_2_9/PlazaHitRankings", "get_my_concern_list", followingList, "GET").required({"userid"});
  comicAction("BookDetail", "getMineFans_290", fansList, "GET").required({"userid"});
  comicAction("LogicCommon", "get_self_detail", selfDetail, "GET").urlKeys({"ui", "ui_id"}).required({"target_id"});
  comicAction("LogicCommon", "get_user_sex", userSex, "GET").required({"userid"});
  comicAction("LogicCommon", "change_user_sex", changeSex, "POST").required({"userid", "id"});
  comicAction("LogicCommon", "get_self_tag_list", tagList, "GET").urlKeys({"ui", "ui_id"}).required({"target_id", "type"});
  comicScript("choose_self_tag.php", chooseTags, "POST").required({"userid", "type", "choose"});
  comicScript("get_city_list.php", cityList, "GET");
  comicScript("choose_self_city.php", chooseCity, "POST").required({"userid", "area_id", "area_id1"});
  comicScript("get_advice_reply_new.php", adviceReplies, "GET").required({"userid"});
  comicScript("write_advice.php", writeAdvice, "POST").required({"userid", "content"});
  router.script(ServerRole::upload, "rilo_app/save_head_up.php", locked(store, saveAvatar)).method("POST");
  router.files(ServerRole::image, kUploadedAvatarPrefix, locked(store, uploadedAvatar)).method("GET");
}

}  // namespace devserver
