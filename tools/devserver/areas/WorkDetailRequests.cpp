// The plaza work detail page: a work's information, praise, collect, share,
// report and delete; its comment floors, replies, praise of a floor and
// deletion; comments with pictures (prepare, then one upload a picture);
// the users who praised a work; the user's collected works; and the
// pictures of works and comments. Everything is kept in a PlazaWorkStore
// for the life of the server.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/TaskRewards.h"
#include "tools/devserver/areas/CommenterFields.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/PersonWorks.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

using foundation::Value;

namespace {

using WorkStoreHandle = std::shared_ptr<PlazaWorkStore>;

// The server id sent with circle posts and prepared comments. It becomes part of the picture
// address through plazaCDN, so it must stay one of the "cdn/" prefixes registered at the end of
// this file. Plaza works carry their own id instead.
constexpr const char* kPlazaServerID = "2015";

// Reads the leading number of the id, so an empty id, "0" and text without a leading number all
// count as logged out, while "12" is logged in.
bool loggedIn(const std::string& userid) { return std::atoi(userid.c_str()) >= 1; }

// With server id "2015" the address ends in "cdn/2015/". A picture path starting with "plaza/"
// appended to it reaches plazaPicture, which strips the "cdn/2015/" part again.
std::string plazaCDN(ServerContext& context, const std::string& serverID) {
  return context.rootURL(ServerRole::image) + "cdn/" + serverID + "/";
}

// Page and sizes go out as strings. Base is empty for the pictures of works and circle posts,
// whose paths are sent as stored beside a "cdn" value, and is the image server's address for
// comment pictures, which are sent with a full address.
Value pictureObject(const PlazaPicture& picture, const std::string& id, int page, const std::string& base) {
  return Value{{"id", id},
               {"page", std::to_string(page)},
               {"thumb", base + picture.path},
               {"w", std::to_string(picture.width)},
               {"h", std::to_string(picture.height)}};
}

// A reply answers something on its own floor, so "floor_id" and "target_floor_id" are the same
// value. The person fields are refreshed last, when the stored ones are already in the object.
Value replyObject(const PlazaReply& reply, ServerContext& context) {
  Value object{{"id", reply.id},
               {"floor_id", reply.floorID},
               {"userid", reply.userid},
               {"username", reply.username},
               {"head", context.people().head(reply.userid)},
               {"target_userid", reply.targetUserid},
               {"target_username", reply.targetUsername},
               {"target_floor_id", reply.floorID},
               {"content", reply.content},
               {"creat_at", std::to_string(reply.time)}};
  refreshPersonFields(object, context);
  return object;
}

// Puts all of the floor's replies inline, however many there are. The viewer only decides
// "praised". Picture ids are the floor's id with a position from 1, so floor "70" with two
// pictures sends "70-1" and "70-2".
Value floorObject(const PlazaFloor& floor, ServerContext& context, const std::string& viewer) {
  Value replies = Value::array();
  for (const PlazaReply& reply : floor.replies) replies.push_back(replyObject(reply, context));
  Value pictures = Value::array();
  for (std::size_t i = 0; i < floor.pictures.size(); ++i) {
    pictures.push_back(pictureObject(floor.pictures[i], floor.id + "-" + std::to_string(i + 1),
                                     static_cast<int>(i + 1), context.baseURL(ServerRole::image)));
  }
  Value object{{"id", floor.id},
               {"userid", floor.userid},
               {"username", floor.username},
               {"user_type", floor.userType},
               {"m_floor_id", std::to_string(floor.number)},
               {"creat_at", std::to_string(floor.time)},
               {"content", floor.content},
               {"head", context.people().head(floor.userid)},
               {"user_lv_title", context.people().levelTitle(floor.userid)},
               {"reply", replies},
               {"comment_pic", pictures},
               // The servers send the counts as numbers.
               {"reply_count", static_cast<long long>(floor.replies.size())},
               {"support", floor.support},
               {"praised", floor.praisedBy.count(viewer) ? "1" : "0"}};
  refreshPersonFields(object, context);
  return object;
}

// The time comes from the caller because praises are stored as user ids without one.
Value praiserObject(const std::string& userid, long long time, ServerContext& context) {
  return Value{{"userid", userid},
               {"nickname", context.people().nickname(userid)},
               {"head", context.people().head(userid)},
               {"event_time", std::to_string(time)}};
}

long long commentCount(PlazaWorkStore& store, const std::string& workID) { return store.floorCount(workID); }

// A circle post opened from a personal page, where it shows among the
// person's works: its values as the circle lists send them.
DevReply circlePostInfo(const CircleStore& circles, const CirclePost& post, const std::string& userid,
                        ServerContext& context) {
  // The author, head, title and praised values are read from the same row the personal page lists,
  // so the opened post agrees with the row it was opened from.
  const Value shown = PersonWorks::plazaRow(circles, post, userid, context);
  Value pictures = Value::array();
  for (std::size_t i = 0; i < post.pictures.size(); ++i) {
    const CirclePicture& picture = post.pictures[i];
    // The id is the post's id, a "0" and the position from 1: the first picture of post "31" is
    // "3101". The path is sent without a base.
    pictures.push_back(pictureObject({picture.path, picture.width, picture.height}, post.id + "0" + std::to_string(i + 1),
                                     static_cast<int>(i + 1), ""));
  }
  Value praisers = Value::array();
  long long order = 0;
  // Circle praises hold no time here, so one is made from the order of the set: the first praiser
  // gets the post's time plus 100, the next plus 101.
  for (const std::string& praiser : post.praisedBy) praisers.push_back(praiserObject(praiser, post.time + 100 + order++, context));
  Value info{{"id", post.id},
             {"author", shown["author"]},
             {"content", post.content},
             {"head", shown["head"]},
             {"page_count", static_cast<long long>(post.pictures.size())},
             {"praise", post.praiseCount()},
             {"time", std::to_string(post.time)},
             {"userid", post.userid},
             {"comment_num", post.commentCount},
             {"share_count", post.shareCount},
             {"src_server_id", kPlazaServerID},
             {"user_lv_title", context.people().levelTitle(post.userid)}};
  // Sends the same keys as a plaza work, so the page needs no second form. Tags and collecting
  // aren't offered for circle posts here, so "work_tag" is empty and "taged" and "collected" are
  // fixed at "0".
  Value data{{"work_info", info},
             {"work_pic", pictures},
             {"work_praise", praisers},
             {"work_tag", Value::array()},
             {"cdn", plazaCDN(context, kPlazaServerID)},
             {"src_server_list", Value{{"cdn", plazaCDN(context, kPlazaServerID)}}},
             {"praised", shown["praised"]},
             {"taged", "0"},
             {"collected", "0"},
             {"mine", loggedIn(userid) && userid == post.userid ? "1" : "0"},
             {"theme", shown["title"]}};
  return DevReply::success(data);
}

// Takes PersonWorks rather than the plaza store alone, because an id may belong to a plaza work or
// to a circle post. The plaza is asked first.
DevReply workInfo(const PersonWorks& works, const DevRequest& request, ServerContext& context) {
  PlazaWorkStore* const store = &works.plaza();
  // Held to the end of the handler, since work and the lists read through it point into the store.
  auto lock = works.lock(context.fixtures());
  const std::string userid = request.param("userid");
  PlazaWork* work = store->work(request.param("works_id"));
  // Only an id the plaza doesn't know is looked up among the circle posts. A deleted plaza work is
  // still found, so it skips this and is reported as gone below.
  if (!work) {
    if (const auto post = works.circles().findPost(request.param("works_id"))) {
      return circlePostInfo(works.circles(), *post, userid, context);
    }
  }
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  Value pictures = Value::array();
  for (std::size_t i = 0; i < work->pictures.size(); ++i) {
    // The id is the work's id, a "0" and the position from 1, so page 3 of work "12" is "1203".
    // The path stays relative to the "cdn" value of the reply.
    pictures.push_back(pictureObject(work->pictures[i], work->id + "0" + std::to_string(i + 1),
                                     static_cast<int>(i + 1), ""));
  }
  Value praisers = Value::array();
  // The event time is made from the position: with a work time of 1000, the third praiser gets
  // 1102. praiseMembers uses the same sum, so a user has the same time in both lists; change them
  // together.
  for (std::size_t i = 0; i < work->praisers.size(); ++i) {
    praisers.push_back(praiserObject(work->praisers[i], work->time + 100 + static_cast<long long>(i), context));
  }
  Value info{{"id", work->id},
             {"author", context.people().nickname(work->userid)},
             {"content", work->content},
             {"head", context.people().head(work->userid)},
             {"page_count", static_cast<long long>(work->pictures.size())},
             {"praise", static_cast<long long>(work->praisers.size())},
             {"time", std::to_string(work->time)},
             {"userid", work->userid},
             {"comment_num", commentCount(*store, work->id)},
             {"share_count", work->sharedCount},
             {"src_server_id", work->serverID},
             {"user_lv_title", context.people().levelTitle(work->userid)}};
  const bool praised = std::find(work->praisers.begin(), work->praisers.end(), userid) != work->praisers.end();
  // Holds the id of the collection entry, not a flag. It is sent as "collected", with "0" for
  // none, and is the kind of id uncollectWorks takes.
  const auto collected = store->collectionOf(userid, work->id);
  Value tags = Value::array();
  bool taged = false;
  // A tag counts the user who made it as one, so a new tag shows "1" and one with two praises
  // shows "3"; praiseTag counts the same way. "taged" turns true once one of the tags is the
  // viewer's own.
  for (const PlazaTag& tag : work->tags) {
    taged = taged || tag.userid == userid;
    tags.push_back(Value{{"id", tag.id},
                         {"tag_name", tag.name},
                         {"event_time", std::to_string(tag.time)},
                         {"count", std::to_string(1 + tag.praisedBy.size())}});
  }
  // "mine" also asks for a login, so an empty or zero user id can't match an owner by being equal
  // to it.
  Value data{{"work_info", info},
             {"work_pic", pictures},
             {"work_praise", praisers},
             {"work_tag", tags},
             {"cdn", plazaCDN(context, work->serverID)},
             {"src_server_list", Value{{"cdn", plazaCDN(context, work->serverID)}}},
             {"praised", praised ? "1" : "0"},
             {"taged", taged ? "1" : "0"},
             {"collected", collected ? *collected : "0"},
             {"mine", loggedIn(userid) && userid == work->userid ? "1" : "0"},
             {"theme", work->theme}};
  return DevReply::success(data);
}

// The praiser list is both the count and the record of who praised, so there is no separate
// counter to keep in step. Login, work and repeat are checked in that order before anything
// changes.
DevReply praiseWork(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  // The list doesn't keep out duplicates by itself. Leaving here also means that a second praise
  // never reaches the task reward below.
  if (std::find(work->praisers.begin(), work->praisers.end(), userid) != work->praisers.end()) {
    return DevReply::failure(2, "你已经赞过了");
  }
  // New praisers go to the front, which keeps the list newest first for workInfo and
  // praiseMembers.
  work->praisers.insert(work->praisers.begin(), userid);
  // The day's first praise pays the plaza praise task.
  Value score = context.taskRewards().score(userid, TaskRewards::kPlazaPraise, "完成任务 广场点赞", context.today(),
                                            context.chapterShop());
  return DevReply::success(Value{{"get_score", std::move(score)}, {"praise", static_cast<long long>(work->praisers.size())}});
}

// Collecting makes an entry with an id of its own, and the user's collection maps entry ids to
// work ids. The reply's "cid" is the entry's id.
DevReply collectWork(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  // Collecting a work again returns the entry it already has, so a user holds one entry for a work
  // through this request.
  if (auto entry = store->collectionOf(userid, work->id)) return DevReply::success(Value{{"cid", *entry}});
  const std::string entry = store->nextID();
  store->collections(userid)[entry] = work->id;
  return DevReply::success(Value{{"cid", entry}});
}

DevReply uncollectWorks(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  // "id" is a JSON array of entry ids, such as ["41","42"]. Text that doesn't parse, a value that
  // isn't an array and an empty array are all refused.
  std::optional<Value> ids = foundation::parseJSON(request.param("id"));
  if (!ids || !ids->is_array() || ids->empty()) return DevReply::failure(1, "参数错误");
  auto& entries = store->collections(userid);
  // Entries are removed one at a time, so those before an unknown id stay removed when the failure
  // is sent. An id listed twice is unknown the second time.
  for (const Value& id : *ids) {
    if (entries.erase(foundation::stringValue(id)) == 0) return DevReply::failure(1, "收藏不存在");
  }
  return DevReply::success(Value::object());
}

// Sends the whole collection in one reply, without paging. "id" is the entry to remove it by and
// "work_id" the work to open.
DevReply collectedWorks(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  Value list = Value::array();
  for (const auto& [entry, workID] : store->collections(request.param("userid"))) {
    PlazaWork* work = store->work(workID);
    // Deleting a work leaves its collection entries in place, so they are passed over here.
    if (!work || work->deleted) continue;
    // The thumbnail is the first picture's path, so this relies on a work having at least one
    // picture.
    list.push_back(Value{{"id", entry},
                         {"work_id", work->id},
                         {"author_name", context.people().nickname(work->userid)},
                         {"thumb", work->pictures.front().path},
                         {"src_server_id", work->serverID},
                         {"content", work->content}});
  }
  return DevReply::success(Value{{"data", list}});
}

// Needs no login, and each call adds one, with no record of who shared.
DevReply shareWork(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  ++work->sharedCount;
  return DevReply::success(Value{{"share_count", work->sharedCount}});
}

// Checks the login, the work and the type, then answers success without storing anything. The
// types accepted are the strings "0" to "3".
DevReply reportWork(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  if (!loggedIn(request.param("userid"))) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  const std::string type = request.param("type");
  if (type != "0" && type != "1" && type != "2" && type != "3") return DevReply::failure(1, "举报类型错误");
  return DevReply::success(Value::object());
}

// Existence is checked before ownership, so deleting a work a second time reports it as gone
// rather than as someone else's.
DevReply deleteWork(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  if (!loggedIn(userid) || userid != work->userid) return DevReply::failure(3, "只能删除自己的作品");
  // The work is marked, not removed, so collection entries and its picture addresses still find
  // it. Handlers that show or change a work therefore have to test this flag as well as a null
  // pointer.
  work->deleted = true;
  return DevReply::success(Value::object());
}

// A tag of at most five characters, one from each user on a work.
DevReply addTag(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  // The lock covers the check for an earlier tag and the adding of the new one, so two requests
  // from one user can't both pass the check.
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  const std::string name = request.param("tag_name");
  if (name.empty()) return DevReply::failure(4, "标签不能为空");
  // Counts UTF-16 units, not bytes: five Chinese characters are 5 and pass, though they take 15
  // bytes, while three emoji of two units each are 6 and are refused.
  if (foundation::text::utf16Length(name) > 5) return DevReply::failure(4, "不能超过五个字~");
  for (const PlazaTag& tag : work->tags) {
    if (tag.userid == userid) return DevReply::failure(2, "你已打过标签");
  }
  // The tag starts without praises. Its time is one day after the work's, taken from the work and
  // not from the clock.
  PlazaTag tag{store->nextID(), name, userid, {}, work->time + 86400};
  work->tags.push_back(tag);
  return DevReply::success(Value{{"tag_id", tag.id}, {"tag_name", tag.name}});
}

// A tag request names only the tag, so this searches the works one by one. The pointer leads into
// the work's tag list and is good only until that list changes. Owner may be null when the caller
// doesn't need the work, and is left untouched when nothing is found.
PlazaTag* findTag(PlazaWorkStore& store, const std::string& tagID, PlazaWork** owner) {
  for (PlazaWork* work : store.works()) {
    for (PlazaTag& tag : work->tags) {
      if (tag.id != tagID) continue;
      if (owner) *owner = work;
      return &tag;
    }
  }
  return nullptr;
}

DevReply praiseTag(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaTag* tag = findTag(*store, request.param("tag_id"), nullptr);
  if (!tag) return DevReply::failure(1, "标签不存在");
  // The set refuses a user it already holds, which makes the insert both the check and the change.
  if (!tag->praisedBy.insert(userid).second) return DevReply::failure(2, "你已经赞过了");
  // The tag's maker counts as one, so the first praise answers "2".
  return DevReply::success(Value{{"count", std::to_string(1 + tag->praisedBy.size())}});
}

// Only the work's owner deletes its tags.
DevReply deleteTag(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = nullptr;
  PlazaTag* tag = findTag(*store, request.param("tag_id"), &work);
  // Must come before the owner check, because work is still null when no tag was found.
  if (!tag) return DevReply::failure(1, "标签不存在");
  if (work->userid != userid) return DevReply::failure(3, "只能删除自己作品的标签");
  // Copied first because tag points into the list that the next line compacts; comparing with
  // tag->id while elements move could read another tag's id.
  const std::string id = tag->id;
  std::erase_if(work->tags, [&](const PlazaTag& t) { return t.id == id; });
  return DevReply::success(Value::object());
}

// Every row of a circle comment list, asked of the circle comment requests
// page by page.
std::vector<Value> circleRows(const Handler& handler, const std::string& action, NamedValues query,
                              ServerContext& context) {
  // Calls the handler directly with requests made here, so the rows come in the form that request
  // sends them. Nothing is thrown away on a failure: rows gathered before a page that can't be
  // parsed are still returned.
  std::vector<Value> rows;
  // An empty handler gives no rows instead of a failed call.
  if (!handler) return rows;
  std::string start = "0";
  // The limit ends the loop even if "end" never comes back as "0".
  for (int page = 0; page < 1000; ++page) {
    DevRequest asked;
    asked.method = "GET";
    asked.role = ServerRole::comic;
    asked.path = "app/";
    asked.controller = "Plaza_2_9/PlazaComment";
    asked.action = action;
    // Each page starts from the caller's query and adds the type and start, so query itself must
    // contain neither. Using a fresh request for each page keeps an earlier start from remaining
    // in the list.
    asked.queryItems = query;
    asked.queryItems.push_back({"type", "1"});
    asked.queryItems.push_back({"start", start});
    const auto body = foundation::parseJSON(handler(asked, context).body);
    if (!body) break;
    const Value& data = foundation::dictValue(*body, "data");
    for (const Value& row : foundation::arrayValue(data, "data")) rows.push_back(row);
    // The page's "end" becomes the next "start". If the pages answer "10", "20" and "0", three
    // calls are made.
    start = foundation::stringValue(data, "end");
    if (start.empty() || start == "0") break;
  }
  return rows;
}

// A circle post's comment as a floor, its replies inline.
Value circleFloor(const Value& comment, const Handler& replies, ServerContext& context) {
  // Fetches the comment's replies in full, which costs at least one call for each comment when the
  // handler is set. Callers should therefore drop unwanted comments before coming here.
  Value shown = Value::array();
  for (const Value& reply : circleRows(replies, "get_comment_reply", {{"id", foundation::stringValue(comment, "id")}}, context)) {
    shown.push_back(Value{{"id", reply["id"]},
                            {"floor_id", comment["id"]},
                            {"userid", reply["userid"]},
                            {"username", reply["username"]},
                            {"head", reply["head"]},
                            {"target_userid", reply["target_userid"]},
                            {"target_username", reply["target_username"]},
                            {"target_floor_id", comment["id"]},
                            {"content", reply["content"]},
                            {"creat_at", reply["creat_at"]}});
  }
  // The keys are those of floorObject, and the two counts are numbers as they are there. "praised"
  // is fixed because the requests made in this file for circle comments carry no user id, so there
  // is no viewer to answer for.
  return Value{{"id", comment["id"]},
               {"userid", comment["userid"]},
               {"username", comment["username"]},
               {"user_type", "0"},
               {"m_floor_id", foundation::stringValue(comment, "floor_id")},
               {"creat_at", comment["creat_at"]},
               {"content", comment["content"]},
               {"head", comment["head"]},
               {"user_lv_title", comment["user_lv_title"]},
               {"reply", shown},
               {"comment_pic", Value::array()},
               {"reply_count", static_cast<long long>(shown.size())},
               {"support", foundation::integerValue(comment, "support")},
               {"praised", "0"}};
}

// The floors of a circle post opened as a work: its circle comments, paged
// as the floors are. Comments are written in the circle.
struct CircleComments {
  // Gives the comments of the post named by "work_id", page by page. Like the other two it may be
  // empty, so it is tested before it is called.
  Handler list;
  // Gives the single comment named by "cid".
  Handler one;
  // Gives the replies to the comment named by "id", page by page.
  Handler replies;
};
// Answers the same request as commentFloors with the same keys, but gathers all the comments
// through the handlers first, then filters, sorts and pages them here.
DevReply circlePostFloors(const CircleComments& circle, const CirclePost& post, const DevRequest& request,
                          ServerContext& context) {
  if (request.param("type") == "1") {
    DevRequest asked;
    asked.method = "GET";
    asked.role = ServerRole::comic;
    asked.path = "app/";
    asked.controller = "Plaza_2_9/PlazaComment";
    asked.action = "get_comment";
    asked.queryItems = {{"cid", request.param("commentid")}};
    // A missing handler or an unreadable body leaves comment without a "work_id", so both end in
    // the failure below.
    const auto body = circle.one ? foundation::parseJSON(circle.one(asked, context).body) : std::nullopt;
    const Value comment = body ? foundation::dictValue(*body, "data") : Value();
    // The comment was looked up by its own id alone, so this makes sure it belongs to the post
    // being opened.
    if (foundation::stringValue(comment, "work_id") != post.id) return DevReply::failure(1, "评论不存在或已删除");
    return DevReply::success(Value{{"data", Value::array({circleFloor(comment, circle.replies, context)})},
                                   {"comment_num", post.commentCount},
                                   {"praised", "0"}});
  }
  std::vector<Value> floors;
  for (const Value& comment : circleRows(circle.list, "get_comment_list", {{"work_id", post.id}}, context)) {
    // With "author" set to "1" only the poster's own comments stay. Testing before circleFloor
    // saves fetching replies for comments that won't be shown.
    if (request.param("author") == "1" && foundation::stringValue(comment, "userid") != post.userid) continue;
    floors.push_back(circleFloor(comment, circle.replies, context));
  }
  // Puts the floors in rising order by number whatever order the list request used, so that the
  // reversal below gives newest first. The number is read as an integer, since as text "10" would
  // come before "9". Equal numbers keep their order.
  std::stable_sort(floors.begin(), floors.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "m_floor_id") < foundation::integerValue(b, "m_floor_id");
  });
  // Sort "0" newest first, "1" oldest first.
  if (request.param("sort") != "1") std::reverse(floors.begin(), floors.end());
  // Paging comes after filtering and sorting, so offsets count the floors shown in this order. A
  // start from one sort or author setting doesn't fit another.
  const ListPage page = ListPage::of(floors.size(), request.param("start"), PlazaWorkStore::kFloorPageSize, context,
                                     ListPage::EndForm::emptyPage);
  return page.reply(Value{{"data", page.rowsOf(floors)},
                          {"start", static_cast<long long>(page.from())},
                          {"end", static_cast<long long>(page.next())}});
}

// A plaza work opened from the user's own post list: its floors as the
// circle comment list sends comments, oldest first, from an offset (type
// "1") or around a comment (type "3", seven before it); "end" is the next
// offset, 0 at the end. The store is locked by the caller.
DevReply workFloorsAsCircleComments(PlazaWorkStore& store, const PlazaWork& work, const DevRequest& request,
                                    ServerContext& context) {
  // This is the page size for the circle form of the list; the plaza form uses kFloorPageSize.
  constexpr std::size_t kCirclePageSize = 10;
  const std::vector<PlazaFloor>& floors = store.floors(work.id);
  // Stays at 0 when the comment to open around isn't found, so the list then opens at its
  // beginning.
  std::int64_t begin = 0;
  if (request.param("type") == "3") {
    const auto at = std::find_if(floors.begin(), floors.end(),
                                 [&](const PlazaFloor& floor) { return floor.id == request.param("start"); });
    // A comment at index 12 opens the page at 5, while one at index 3 would give -4 and is held at
    // 0.
    if (at != floors.end()) begin = std::max<std::int64_t>(0, (at - floors.begin()) - 7);
  } else {
    // Text that isn't a number reads as 0, and a negative offset is raised to 0.
    begin = std::max(0LL, std::atoll(request.param("start").c_str()));
  }
  const ListPage page = ListPage::of(floors.size(), begin, kCirclePageSize, context);
  Value list = Value::array();
  for (std::size_t i = page.from(); i < page.to(); ++i) {
    const PlazaFloor& floor = floors[i];
    // This form differs from floorObject: the counts are strings, the floor number is called
    // "floor_id", and only the number of replies is sent, not the replies.
    list.push_back(Value{{"id", floor.id},
                         {"userid", floor.userid},
                         {"username", context.people().nickname(floor.userid)},
                         {"head", context.people().head(floor.userid)},
                         {"user_lv_title", context.people().levelTitle(floor.userid)},
                         {"creat_at", std::to_string(floor.time)},
                         {"content", floor.content},
                         {"support", std::to_string(floor.support)},
                         {"work_id", work.id},
                         {"reply_count", std::to_string(floor.replies.size())},
                         {"floor_id", std::to_string(floor.number)}});
  }
  return page.reply(Value{{"data", list}, {"end", static_cast<long long>(page.next())}});
}

// Floors from start (an offset), ten at a time; "end" is where the next
// page starts, 0 once there is none.
DevReply commentFloors(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  // The lock has to last for the whole handler, because the list built below keeps pointers to
  // floors in the store.
  auto lock = store->lock(context.fixtures());
  PlazaWork* work = store->work(request.param("bid"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  if (request.param("type") == "1") {
    // One comment: the comment detail's header.
    PlazaFloor* floor = store->floor(request.param("commentid"));
    if (!floor) return DevReply::failure(1, "评论不存在或已删除");
    const std::string viewer = request.param("userid");
    return DevReply::success(Value{{"data", Value::array({floorObject(*floor, context, viewer)})},
                                   {"comment_num", commentCount(*store, work->id)},
                                   {"praised", floor->praisedBy.count(viewer) ? "1" : "0"}});
  }
  // Pointers avoid copying floors with their replies and pictures only to sort and page them. They
  // hold because nothing here adds or removes a floor.
  std::vector<const PlazaFloor*> shown;
  for (const PlazaFloor& floor : store->floors(work->id)) {
    if (request.param("author") == "1" && floor.userid != work->userid) continue;
    shown.push_back(&floor);
  }
  // Sort "0" newest first, "1" oldest first.
  if (request.param("sort") != "1") std::reverse(shown.begin(), shown.end());
  // The offset counts floors after the author filter and in the chosen order, so a client has to
  // keep both settings while it pages.
  const ListPage page = ListPage::of(shown.size(), request.param("start"), PlazaWorkStore::kFloorPageSize, context,
                                     ListPage::EndForm::emptyPage);
  Value list = Value::array();
  for (std::size_t i = page.from(); i < page.to(); ++i) {
    // Each row carries all its replies inline, so the page size limits floors and not the size of
    // the reply.
    list.push_back(floorObject(*shown[i], context, request.param("userid")));
  }
  return page.reply(Value{{"data", list},
                          {"start", static_cast<long long>(page.from())},
                          {"end", static_cast<long long>(page.next())}});
}

// Replies twenty at a time. Type "1" pages forward from a position ("0":
// the first reply), type "0" backward from a position, and type "2" opens
// the list at the reply whose id is "start" (the first reply when the id is
// none of them). "start" is where the page begins, "end" where the next
// later page does, 0 once there is none.
DevReply commentReplies(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  // Signed, because paging backward subtracts it from a position that may be smaller than a page.
  constexpr long long kPage = 20;
  auto lock = store->lock(context.fixtures());
  PlazaFloor* floor = store->floor(request.param("id"));
  if (!floor) return DevReply::failure(1, "评论不存在或已删除");
  const long long count = static_cast<long long>(floor->replies.size());
  const std::string type = request.param("type");
  // For type "2" the parameter is a reply's id, so this number is replaced below. For the other
  // types a negative or unreadable position becomes 0.
  long long start = std::max(0LL, std::atoll(request.param("start").c_str()));
  long long stop = start + kPage;
  if (type == "2") {
    const auto at = std::find_if(floor->replies.begin(), floor->replies.end(),
                                 [&](const PlazaReply& r) { return r.id == request.param("start"); });
    // The page begins with the reply itself, and earlier ones are reached by paging backward from
    // this position.
    start = at == floor->replies.end() ? 0 : static_cast<long long>(at - floor->replies.begin());
    stop = start + kPage;
  } else if (type == "0") {
    // Going backward, the given position is where the page stops, not included. With 45 replies,
    // start 50 is cut to 45 and shows 25 to 44; start 15 shows 0 to 14, a shorter page.
    stop = std::min(start, count);
    start = std::max(0LL, stop - kPage);
  }
  if (type != "0") {
    // Later pages end the list on the empty page after its last rows.
    const ListPage page = ListPage::of(floor->replies.size(), start, kPage, context, ListPage::EndForm::emptyPage);
    Value list = Value::array();
    for (std::size_t i = page.from(); i < page.to(); ++i) list.push_back(replyObject(floor->replies[i], context));
    Value data{{"data", list},
               {"start", static_cast<long long>(page.from())},
               {"end", static_cast<long long>(page.next())}};
    // The floor itself heads the list, so it goes only with the page that begins at the first
    // reply.
    if (page.from() == 0) data["comment"] = floorObject(*floor, context, request.param("userid"));
    return page.reply(data);
  }
  Value list = Value::array();
  for (long long i = start; i < count && i < stop; ++i) {
    list.push_back(replyObject(floor->replies[static_cast<std::size_t>(i)], context));
  }
  // Points just past the rows sent: rows 25 to 44 give 45, from which a forward page carries on.
  // No rows give 0.
  const long long end = list.empty() ? 0 : start + static_cast<long long>(list.size());
  Value data{{"data", list}, {"start", start}, {"end", end}};
  // Also true for a backward page from position 0, which has no replies but still brings the
  // floor.
  if (start == 0) data["comment"] = floorObject(*floor, context, request.param("userid"));
  return DevReply::success(data);
}

// Shared by plain comments and comments with pictures, so both number and name floors alike. The
// caller must hold the store's lock and must have checked the work. The reference is good until
// the work's floor list changes.
PlazaFloor& addFloor(PlazaWorkStore& store, PlazaWork& work, const std::string& userid, const std::string& content,
                     long long time) {
  std::vector<PlazaFloor>& list = store.floors(work.id);
  PlazaFloor floor;
  floor.id = store.nextID();
  floor.workID = work.id;
  // Follows the last floor instead of the count, so removing one from the middle doesn't repeat a
  // number: floors 1, 2 and 5 are followed by 6. If the last floor has been removed, its number
  // can be given again.
  floor.number = list.empty() ? 1 : list.back().number + 1;
  floor.userid = userid;
  // The work's owner comments under the author name stored with the work, and other users under
  // their fixture nickname.
  floor.username = userid == work.userid ? work.author : FixtureData::nickname(userid);
  floor.content = content;
  floor.time = time;
  // Appending keeps the list oldest first with rising numbers, which the sorting in commentFloors
  // and the offsets of the circle form depend on.
  list.push_back(floor);
  return list.back();
}

DevReply writeComment(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("bid"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  const std::string content = request.param("content");
  if (content.empty()) return DevReply::failure(4, "评论内容不能为空");
  // The reference leads into the store, and its id is read while the lock is still held.
  const PlazaFloor& floor = addFloor(*store, *work, userid, content, context.clock().writeTime());
  return DevReply::success(Value{{"id", floor.id}});
}

DevReply writeReply(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  // "cid" names the floor even when another reply is being answered; that reply goes in "mid".
  PlazaFloor* floor = store->floor(request.param("cid"));
  if (!floor) return DevReply::failure(1, "评论不存在或已删除");
  const std::string content = request.param("content");
  if (content.empty()) return DevReply::failure(4, "回复内容不能为空");
  PlazaReply reply;
  reply.id = store->nextID();
  reply.floorID = floor->id;
  reply.userid = userid;
  reply.username = context.people().nickname(userid);
  // "mid" names the reply answered, else the floor.
  reply.targetUserid = floor->userid;
  reply.targetUsername = floor->username;
  // A missing "mid", or one that isn't on this floor, matches nothing, so the reply stays
  // addressed to the floor's writer. Answers to replies aren't nested; they join the same list and
  // differ only in their target.
  for (const PlazaReply& other : floor->replies) {
    if (other.id == request.param("mid")) {
      reply.targetUserid = other.userid;
      reply.targetUsername = other.username;
    }
  }
  reply.content = content;
  reply.time = context.clock().writeTime();
  // Added at the end, so replies stay in the order written, and the positions commentReplies hands
  // out aren't shifted by new ones.
  floor->replies.push_back(reply);
  return DevReply::success(Value{{"id", reply.id}});
}

// A floor or a reply, by its writer only.
DevReply deleteComment(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  const std::string id = request.param("commentid");
  // One id parameter serves both kinds, so floors are searched first and replies only when no
  // floor has the id.
  if (PlazaFloor* floor = store->floor(id)) {
    if (floor->userid != userid) return DevReply::failure(3, "只能删除自己的评论");
    auto& list = store->floors(floor->workID);
    // Compares with the request's own copy of the id, because floor points into this list and its
    // contents move during the removal. The floor's replies and its list of pictures go with it.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const PlazaFloor& f) { return f.id == id; }), list.end());
    return DevReply::success(Value::object());
  }
  if (PlazaFloor* floor = store->floorOfReply(id)) {
    // floorOfReply returned this floor as the one holding the reply, so the search is expected to
    // find it and the result is used directly.
    auto it = std::find_if(floor->replies.begin(), floor->replies.end(), [&](const PlazaReply& r) { return r.id == id; });
    if (it->userid != userid) return DevReply::failure(3, "只能删除自己的回复");
    floor->replies.erase(it);
    return DevReply::success(Value::object());
  }
  return DevReply::failure(1, "评论不存在或已删除");
}

DevReply praiseComment(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaFloor* floor = store->floor(request.param("commentid"));
  if (!floor) return DevReply::failure(1, "评论不存在或已删除");
  // The set guards the separate counter below: only a user it didn't hold yet raises "support", so
  // the two move together.
  if (!floor->praisedBy.insert(userid).second) return DevReply::failure(2, "你已经赞过了");
  ++floor->support;
  return DevReply::success(Value{{"support", floor->support}});
}

DevReply praiseMembers(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  PlazaWork* work = store->work(request.param("works_id"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  constexpr std::size_t kPraisersPageSize = 20;
  const ListPage page = ListPage::of(work->praisers.size(), request.param("start"), kPraisersPageSize, context,
                                     ListPage::EndForm::emptyPage);
  Value list = Value::array();
  for (std::size_t i = page.from(); i < page.to(); ++i) {
    // The index counts from the start of the whole list, not of the page, so the made-up times run
    // on from page to page and match those in workInfo.
    list.push_back(praiserObject(work->praisers[i], work->time + 100 + static_cast<long long>(i), context));
  }
  return page.reply(Value{{"data", list},
                          {"start", static_cast<long long>(page.from())},
                          {"end", static_cast<long long>(page.next())}});
}

// First step of a comment with pictures. It only records what is to come under a new id; the floor
// appears once uploadCommentPicture has received the last picture. Empty text is accepted here,
// unlike in writeComment.
DevReply prepareCommentPictures(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  const std::string userid = request.param("userid");
  if (!loggedIn(userid)) return DevReply::failure(13, "请先登录");
  PlazaWork* work = store->work(request.param("bid"));
  if (!work || work->deleted) return DevReply::failure(1, "作品不存在或已删除");
  // Between one and nine pictures are allowed. Text that isn't a number reads as 0 and is refused
  // too.
  const int pages = std::atoi(request.param("page_count").c_str());
  if (pages < 1 || pages > 9) return DevReply::failure(1, "图片数量错误");
  const std::string id = store->nextID();
  store->pendingComments()[id] = {userid, work->id, request.param("content"), pages, {}};
  // "works_id" carries the id of the waiting comment, not of the work; uploads send it back under
  // the same name. The upload address ends in the path registered for uploadCommentPicture.
  return DevReply::success(Value{{"works_id", id},
                                 {"up_server", context.baseURL(ServerRole::upload) + "plazacomment"},
                                 {"test", "0"},
                                 {"src_server_id", kPlazaServerID}});
}

// One picture of a prepared comment; the last one makes the floor.
DevReply uploadCommentPicture(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  // One lock covers the order check, the storing and the making of the floor, so uploads of the
  // same comment take turns.
  auto lock = store->lock(context.fixtures());
  auto& pending = store->pendingComments();
  auto it = pending.find(request.param("works_id"));
  if (it == pending.end()) return DevReply::failure(1, "评论不存在");
  PlazaWorkStore::PendingComment& comment = it->second;
  if (request.param("userid") != comment.userid) return DevReply::failure(13, "请先登录");
  const int page = std::atoi(request.param("page").c_str());
  // The key is the MD5 of the user id, the waiting comment's id, the page and the configured
  // suffix, joined without separators. The page goes in as the text received, so the sender has to
  // hash exactly what it sends.
  const std::string key = foundation::Crypto::md5Hex(comment.userid + request.param("works_id") + request.param("page") +
                                                     context.secrets().uploadKeySuffix);
  if (request.param("key") != key) return DevReply::failure(5, "上传密钥错误");
  // Pictures must come in order, each as a single file named "userhead": with two already held
  // only page 3 is taken. A repeated or skipped page is refused and leaves the waiting comment as
  // it was.
  if (page != static_cast<int>(comment.pictureIDs.size()) + 1 || !request.onlyFile("userhead")) {
    return DevReply::failure(1, "图片顺序错误");
  }
  for (const UploadedFile& file : request.files) context.keepUpload(file);
  // The picture gets its own id and is stored under it, which is how commentPicture finds it
  // later.
  const std::string pictureID = store->nextID();
  store->commentPictures()[pictureID] = request.files.front().content;
  comment.pictureIDs.push_back(pictureID);
  // Status 1 asks for more and 2 says the comment is finished. With a page count of 3, pages 1 and
  // 2 answer 1 and page 3 answers 2.
  if (page < comment.pageCount) return DevReply::success(Value{{"status", 1}});
  PlazaWork* work = store->work(comment.workID);
  if (!work) return DevReply::failure(1, "作品不存在或已删除");
  PlazaFloor& floor = addFloor(*store, *work, comment.userid, comment.content, context.clock().writeTime());
  for (const std::string& picture : comment.pictureIDs) {
    // The size is read from the uploaded bytes. A picture that can't be decoded is still listed,
    // with width and height 0.
    auto image = graphics::Image::decode(std::string_view(store->commentPictures()[picture]));
    const int width = image ? static_cast<int>(image->pixelWidth()) : 0;
    const int height = image ? static_cast<int>(image->pixelHeight()) : 0;
    floor.pictures.push_back({PlazaWorkStore::commentPicturePath(picture), width, height});
  }
  // Comes last because comment refers to this entry, and its text and picture ids are read until
  // the floor is complete.
  pending.erase(it);
  return DevReply::success(Value{{"status", 2}});
}

// A work's page: a card in its work's colours with the work and page.
std::string drawWorkPicture(const PlazaPicture& picture, const std::string& title) {
  // The drawing is a quarter of the picture's width and height. An empty string tells the caller
  // that the bitmap or the JPEG couldn't be made.
  auto bitmap = graphics::BitmapContext::begin({picture.width / 4.0, picture.height / 4.0}, true, 2);
  if (!bitmap) return {};
  graphics::DrawingContext& context = bitmap->context();
  // The title enters only through its hash, as a value from 0 up to but not including 1. At 0.5
  // the top colour's green is 0.75 and the bottom colour's blue is 0.7. The same title gives the
  // same colours throughout a run.
  const double hue = static_cast<double>(std::hash<std::string>{}(title) % 360) / 360.0;
  context.drawLinearGradient({{graphics::Color::rgba(0.9, 0.6 + hue * 0.3, 0.5, 1), graphics::Color::rgba(0.3, 0.4, 0.5 + hue * 0.4, 1)}, {}},
                             {0, 0}, {0, picture.height / 4.0});
  auto data = bitmap->image()->jpegData(0.85);
  return data ? std::string(data->begin(), data->end()) : std::string();
}

DevReply plazaPicture(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  std::string path = request.path;
  // Cuts the server part, which begins at position 4: "cdn/2015/plaza/31/2.jpg" becomes
  // "plaza/31/2.jpg", so one parser serves both forms of address.
  if (path.starts_with("cdn/")) path = path.substr(path.find('/', 4) + 1);
  // plaza/<work>/<page>.jpg, or its small form <page>_s.jpg.
  const auto slash = path.find('/', 6);
  if (slash == std::string::npos) return DevReply::notFound("no picture at " + request.path);
  // "plaza/" is six characters long, so the work's id runs from there to the next slash: "31" in
  // "plaza/31/2.jpg".
  const std::string workID = path.substr(6, slash - 6);
  // Reading stops at the first character that isn't a digit, so "2.jpg" and "2_s.jpg" both mean
  // page 2 and get the same picture.
  const int page = std::atoi(path.c_str() + slash + 1);
  if (page < 1) return DevReply::notFound("no picture at " + request.path);
  {
    // The lock is kept only for the lookup, so drawing doesn't hold up other requests. Only
    // existence is tested, so a deleted work's pictures can still be fetched.
    auto lock = store->lock(context.fixtures());
    if (!store->work(workID)) return DevReply::notFound("no picture at " + request.path);
  }
  // The work and page together make the title, so the pages of one work are coloured separately.
  std::string bytes = drawWorkPicture(PlazaWorkStore::workPicture(workID, page), workID + "/" + std::to_string(page));
  if (bytes.empty()) return DevReply::notFound("no picture at " + request.path);
  return DevReply::bytes(std::move(bytes), "image/jpeg");
}

DevReply commentPicture(const WorkStoreHandle& store, const DevRequest& request, ServerContext& context) {
  auto lock = store->lock(context.fixtures());
  std::string id = request.path.substr(std::string("plazacomment/").size());
  // Pictures are stored under the bare id, so the extension is dropped when it is there.
  if (id.ends_with(".jpg")) id.resize(id.size() - 4);
  // Looks the id up with find, since indexing would add an empty picture for an unknown id.
  auto it = store->commentPictures().find(id);
  if (it == store->commentPictures().end()) return DevReply::notFound("no picture at " + request.path);
  return DevReply::bytes(it->second, "image/jpeg");
}

}  // namespace

void registerWorkDetailRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& works) {
  // Points at the plaza store but shares ownership of the whole PersonWorks, so the store lives as
  // long as a handler that holds this.
  const WorkStoreHandle store(works, &works->plaza());
  // Turns a handler that takes the store into the two-argument form the router wants. The returned
  // function keeps its own copy of the handle.
  auto bind = [store](DevReply (*handler)(const WorkStoreHandle&, const DevRequest&, ServerContext&)) {
    return [store, handler](const DevRequest& request, ServerContext& context) { return handler(store, request, context); };
  };
  // Captures works because workInfo also needs the circle posts.
  const auto info = [works](const DevRequest& request, ServerContext& context) { return workInfo(*works, request, context); };
  router.action(ServerRole::comic, "Plaza/PlazaWork", "get_plaza_work_info", info).method("GET").required({"works_id"});
  router.action(ServerRole::comic, "Plaza/PlazaWork", "add_plaza_works_praise", bind(praiseWork)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "report_plaza_work", bind(reportWork)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "del_plaza_work_info", bind(deleteWork)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "plaza_share_success", bind(shareWork)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "add_plaza_works_tag", bind(addTag)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "add_plaza_work_tag_praise", bind(praiseTag)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "del_plaza_works_tag_info", bind(deleteTag)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWork", "check_all_praise_member", bind(praiseMembers)).method("GET");
  router.action(ServerRole::comic, "Plaza/PlazaWorkCollect", "add_plaza_work_collect", bind(collectWork)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWorkCollect", "del_plaza_work_collect", bind(uncollectWorks)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaWorkCollect", "get_plaza_work_collect_list", bind(collectedWorks)).method("GET");
  // A circle post, listed among a person's works, opens with its circle comments.
  const CircleComments circle{router.actionHandler(ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment_list"),
                              router.actionHandler(ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment"),
                              router.actionHandler(ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment_reply")};
  // Chooses who answers by whose id "bid" is: the plaza's first, then the circle's. The circle
  // handlers used here were fetched by name, so the circle comment requests have to be registered
  // before this function runs.
  const auto floors = [works, circle, store](const DevRequest& request, ServerContext& context) {
    bool plazaWork = false;
    {
      // Released at the end of this block, before another handler runs, because commentFloors
      // takes the lock itself.
      auto lock = store->lock(context.fixtures());
      plazaWork = store->work(request.param("bid")) != nullptr;
    }
    // A deleted work counts as a plaza work too, so commentFloors reports it as gone.
    if (plazaWork) return commentFloors(store, request, context);
    if (const auto post = works->circles().findPost(request.param("bid"))) {
      return circlePostFloors(circle, *post, request, context);
    }
    // Neither kind has the id, and commentFloors sends the usual failure for it.
    return commentFloors(store, request, context);
  };
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_get_comment", floors).method("GET");
  // A plaza work, listed among the user's posts, opens with its floors.
  const Handler circleList = circle.list;
  // Puts a new handler under the name circleList was fetched from. The order matters: fetched
  // after this registration, circleList could be this handler itself, which would then call itself
  // for each post that isn't a plaza work.
  router
      .action(ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment_list",
              [store, circleList](const DevRequest& request, ServerContext& context) {
                {
                  auto lock = store->lock(context.fixtures());
                  const PlazaWork* work = store->work(request.param("work_id"));
                  // A deleted or unknown work leaves the block, which releases the lock before the
                  // circle's own handler is called.
                  if (work && !work->deleted) return workFloorsAsCircleComments(*store, *work, request, context);
                }
                return circleList ? circleList(request, context) : DevReply::failure(1, "帖子已被删除");
              })
      .method("GET")
      .required({"work_id"});
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_get_comment_reply", bind(commentReplies)).method("GET");
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_write_comment", bind(writeComment)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_write_reply", bind(writeReply)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_del_comment", bind(deleteComment)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaComment", "plaza_comment_praise", bind(praiseComment)).method("POST");
  router.action(ServerRole::comic, "Plaza/PlazaCommentPic", "comment_prepare_upload", bind(prepareCommentPictures)).method("POST");
  // The address given out by prepareCommentPictures leads here. The finished pictures are read
  // back from the image server under the same word with a slash.
  router.files(ServerRole::upload, "plazacomment", bind(uploadCommentPicture)).method("POST");
  // One handler serves the bare path and the path under each of the two server ids, so a picture
  // resolves with or without the "cdn" part.
  router.files(ServerRole::image, "plaza/", bind(plazaPicture)).method("GET");
  router.files(ServerRole::image, "cdn/2015/plaza/", bind(plazaPicture)).method("GET");
  router.files(ServerRole::image, "cdn/2016/plaza/", bind(plazaPicture)).method("GET");
  router.files(ServerRole::image, "plazacomment/", bind(commentPicture)).method("GET");
}

}  // namespace devserver
