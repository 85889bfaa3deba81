// Collections of the stand-in servers: "BookDetail/get_collect",
// "get_collect_update.php", "uploading_collect.php", "add_collect.php",
// "del_collect.php", "change_book_push.php" and "hit_collect.php" on the comic
// server; "BookShelf" get_collect, get_collect_update, add_collect,
// del_collect, change_book_push and hit_collect on the novel server.
#include "tools/devserver/areas/CollectionRequests.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixtureJSON.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CollectionStore.h"

namespace devserver {

using foundation::Value;

namespace {

// The setting under this key counts the chapters added to a book while the server runs.
// giveFixtureBookNewChapter writes it and collectionUpdateTime reads it, so both must build the
// key here.
std::string newChapterKey(const std::string& bookId) { return "collection.newChapters." + bookId; }

// Gives end() when the book is not in the list. Use the iterator before the next insert or erase,
// which may invalidate it.
CollectionList::iterator findCollected(CollectionList& list, const std::string& bookId) {
  return std::find_if(list.begin(), list.end(), [&](const CollectedBook& book) { return book.bookId == bookId; });
}

// Book ids of a "list"/"bid" parameter: a JSON array of texts or numbers, or
// a single id.
std::vector<std::string> collectionIdsOf(const std::string& text) {
  // The text ["12",34] gives the ids 12 and 34. A bare 12 parses too, but as a number and not an
  // array, so the raw text becomes the one id. An empty array or an empty text gives no ids.
  std::vector<std::string> ids;
  auto parsed = foundation::parseJSON(text);
  if (parsed && parsed->is_array()) {
    for (const Value& id : *parsed) ids.push_back(foundation::stringValue(id));
  } else if (!text.empty()) {
    ids.push_back(text);
  }
  return ids;
}

// Each server looks only among its own kind of book, so callers must handle null for an id of the
// other kind as well as for an unknown one.
const FixtureBook* collectableBook(const ServerContext& context, const std::string& bookId, bool novels) {
  return novels ? context.fixtures().novel(bookId) : context.fixtures().comic(bookId);
}

Value collectedItem(const ServerContext& context, const FixtureBook& book, const CollectedBook& entry) {
  Value item = FixtureJSON::bookSummary(book, context);
  // Set after the summary so that the time counting added chapters is the one sent. It equals
  // hit_time right after collecting or a hit, and runs ahead of it once a chapter is added.
  item["updatetime"] = std::to_string(collectionUpdateTime(context, book.id));
  item["hit_time"] = std::to_string(entry.hitTime);
  item["bpush"] = entry.push ? "1" : "0";
  return item;
}

// The handlers that change a collection check this first and stop there; the two that only read
// one do not ask.
bool collectionKnownUser(const ServerContext& context, const std::string& userid) {
  return context.people().isAccount(userid);
}

DevReply collectionNotLoggedIn() { return DevReply::failure(CollectionReplyCode::kNotLoggedIn, "请先登录"); }

DevReply collectionList(const DevRequest& request, ServerContext& context, bool novels) {
  // A target_id takes precedence, so one user can list another's collection; without it the user's
  // own is listed.
  const std::string userid = request.param("target_id").empty() ? request.param("userid") : request.param("target_id");
  std::vector<Value> items;
  context.collections().with(userid, novels, [&](CollectionList& list) {
    for (const CollectedBook& entry : list) {
      // An entry whose book the fixtures no longer resolve for this server is left out of the
      // reply but stays in the collection.
      if (const FixtureBook* book = collectableBook(context, entry.bookId, novels)) {
        items.push_back(collectedItem(context, *book, entry));
      }
    }
    return 0;
  });
  Value data = Value::object();
  data["data"] = Value::array();
  for (Value& item : items) data["data"].push_back(std::move(item));
  // The whole collection goes out in one reply, so this value does not depend on how many items
  // there are.
  data["end"] = "0";
  return DevReply::success(data);
}

DevReply collectionUpdates(const DevRequest& request, ServerContext& context, bool novels) {
  Value updates = Value::array();
  context.collections().with(request.param("userid"), novels, [&](CollectionList& list) {
    for (const CollectedBook& entry : list) {
      Value update = Value::object();
      // The two servers name the same fields differently: bookid inside data for novels, bid
      // inside info for comics.
      update[novels ? "bookid" : "bid"] = entry.bookId;
      update["updatetime"] = std::to_string(collectionUpdateTime(context, entry.bookId));
      updates.push_back(std::move(update));
    }
    return 0;
  });
  Value data = Value::object();
  data[novels ? "data" : "info"] = std::move(updates);
  return DevReply::success(data);
}

DevReply addToCollection(const DevRequest& request, ServerContext& context, bool novels) {
  const std::string userid = request.param("userid");
  if (!collectionKnownUser(context, userid)) return collectionNotLoggedIn();
  const FixtureBook* book = collectableBook(context, request.param("bid"), novels);
  if (!book) return DevReply::failure(CollectionReplyCode::kUnknownBook, "作品不存在");
  // Despite its name this is the book's own update time, not the clock. As the hit time of the new
  // entry it makes the book start with no chapter newer than the last hit.
  const long long now = collectionUpdateTime(context, book->id);
  return context.collections().with(userid, novels, [&](CollectionList& list) {
    if (findCollected(list, book->id) != list.end()) {
      return DevReply::failure(CollectionReplyCode::kAlreadyCollected, "已收藏");
    }
    // New entries go to the front, which keeps the list newest first and lets the reply be built
    // from list.front().
    list.insert(list.begin(), CollectedBook{book->id, now, true});
    return DevReply::success(collectedItem(context, *book, list.front()));
  });
}

DevReply removeFromCollection(const DevRequest& request, ServerContext& context, bool novels) {
  const std::string userid = request.param("userid");
  if (!collectionKnownUser(context, userid)) return collectionNotLoggedIn();
  const std::vector<std::string> ids = collectionIdsOf(request.param("bid"));
  return context.collections().with(userid, novels, [&](CollectionList& list) {
    // One removed book is enough for success, and ids not in the list are passed over. The reply
    // is a failure only when nothing was removed, which includes an empty bid.
    bool removedAny = false;
    for (const std::string& id : ids) {
      auto found = findCollected(list, id);
      if (found == list.end()) continue;
      list.erase(found);
      removedAny = true;
    }
    return removedAny ? DevReply::success(Value::object())
                      : DevReply::failure(CollectionReplyCode::kNotCollected, "未收藏该作品");
  });
}

// push "1" with "auto" "1" collects a book not yet collected and answers
// "insert" 1 with the book; otherwise it switches the notices of the listed
// books ("push" 1 or 0).
DevReply changePush(const DevRequest& request, ServerContext& context, bool novels) {
  const std::string userid = request.param("userid");
  if (!collectionKnownUser(context, userid)) return collectionNotLoggedIn();
  const bool push = request.param("push") == "1";
  // The auto parameter counts only together with push 1; switching notices off never collects a
  // book.
  const bool collects = push && request.param("auto") == "1";
  return context.collections().with(userid, novels, [&](CollectionList& list) {
    std::optional<Value> inserted;
    for (const std::string& id : collectionIdsOf(request.param("list"))) {
      auto found = findCollected(list, id);
      if (found != list.end()) {
        found->push = push;
        continue;
      }
      const FixtureBook* book = collectableBook(context, id, novels);
      // Without auto, or for a book this server does not know, the id is skipped and the rest of
      // the list still goes through.
      if (!collects || !book) continue;
      list.insert(list.begin(), CollectedBook{book->id, collectionUpdateTime(context, book->id), true});
      // The reply has room for one book, so it describes the first one inserted, though later ones
      // are collected too. With ids 1 and 2 both new, the list then starts 2, 1 and the reply
      // shows 1. The item is built at once, while the new entry is still at the front.
      if (!inserted) {
        inserted = collectedItem(context, *book, list.front());
        (*inserted)["userid"] = userid;
      }
    }
    // Reached when no book was inserted. It echoes the requested state, whether or not a listed
    // book was found to switch.
    if (!inserted) return DevReply::success(Value{{"push", push ? 1 : 0}, {"insert", 0}});
    (*inserted)["insert"] = 1;
    return DevReply::success(*inserted);
  });
}

DevReply hitCollection(const DevRequest& request, ServerContext& context, bool novels) {
  const std::string userid = request.param("userid");
  if (!collectionKnownUser(context, userid)) return collectionNotLoggedIn();
  const std::string bookId = request.param("bid");
  return context.collections().with(userid, novels, [&](CollectionList& list) {
    auto found = findCollected(list, bookId);
    if (found == list.end()) return DevReply::failure(CollectionReplyCode::kNotCollected, "未收藏该作品");
    // The hit time becomes the book's current update time, so the two are equal until the next
    // chapter is added.
    found->hitTime = collectionUpdateTime(context, bookId);
    return DevReply::success(Value{{"time", std::to_string(found->hitTime)}});
  });
}

// The merge: every known comic of "lists" joins the collection; the reply
// lists the ids taken.
DevReply uploadCollection(const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!collectionKnownUser(context, userid)) return collectionNotLoggedIn();
  Value taken = Value::array();
  context.collections().with(userid, false, [&](CollectionList& list) {
    for (const std::string& id : collectionIdsOf(request.param("lists"))) {
      if (!context.fixtures().comic(id)) continue;
      // A comic already collected keeps its hit time, its notice switch and its place.
      if (findCollected(list, id) == list.end()) {
        list.insert(list.begin(), CollectedBook{id, collectionUpdateTime(context, id), true});
      }
      // Taken ids include those collected before, so the caller sees them as merged; only unknown
      // comics are missing. An id sent twice is inserted once but listed twice.
      taken.push_back(id);
    }
    return 0;
  });
  return DevReply::success(Value{{"data", taken}});
}

// Lets a test add a chapter to a book on demand. It needs no user, and the reply carries the
// update time after the step.
DevReply newChapterHook(const DevRequest& request, ServerContext& context) {
  const std::string bookId = request.param("bid");
  if (!context.fixtures().book(bookId)) return DevReply::failure(CollectionReplyCode::kUnknownBook, "作品不存在");
  giveFixtureBookNewChapter(context, bookId);
  return DevReply::success(Value{{"updatetime", std::to_string(collectionUpdateTime(context, bookId))}});
}

}  // namespace

void giveFixtureBookNewChapter(ServerContext& context, const std::string& bookId) {
  // The leading 0 keeps std::stoll from throwing on an empty setting: an empty text reads as 0,
  // and 3 becomes 03, which is still 3 because the base is ten.
  const long long added = std::stoll("0" + context.setting(newChapterKey(bookId), "0"));
  context.setSetting(newChapterKey(bookId), std::to_string(added + 1));
}

long long collectionUpdateTime(const ServerContext& context, const std::string& bookId) {
  const FixtureBook* book = context.fixtures().book(bookId);
  const long long added = std::stoll("0" + context.setting(newChapterKey(bookId), "0"));
  // Each added chapter moves the time on by one kChapterStep, so two of them give updateTime + 2 *
  // kChapterStep. The fixture book itself stays unchanged. An unknown book counts from 0 instead
  // of failing, which collectionUpdates relies on, as it does not look the book up.
  return (book ? book->updateTime : 0) + added * kChapterStep;
}

void registerCollectionRequests(RequestRouter& router) {
  // Fixes the novels flag so that one handler serves both servers through the router's
  // two-argument form. The returned lambda captures by value because it is used after this
  // function has returned.
  auto bind = [](DevReply (*handler)(const DevRequest&, ServerContext&, bool), bool novels) {
    return [handler, novels](const DevRequest& request, ServerContext& context) {
      return handler(request, context, novels);
    };
  };
  router.action(ServerRole::comic, "BookDetail", "get_collect", bind(collectionList, false)).method("GET");
  router.script(ServerRole::comic, "get_collect_update.php", bind(collectionUpdates, false))
      .method("GET");
  router.script(ServerRole::comic, "add_collect.php", bind(addToCollection, false)).method("POST");
  router.script(ServerRole::comic, "del_collect.php", bind(removeFromCollection, false)).method("POST");
  router.script(ServerRole::comic, "change_book_push.php", bind(changePush, false)).method("POST");
  router.script(ServerRole::comic, "hit_collect.php", bind(hitCollection, false));
  // The merge and the chapter hook already take two arguments and exist only on the comic server,
  // so they are registered without bind.
  router.script(ServerRole::comic, "uploading_collect.php", uploadCollection).method("POST");
  router.script(ServerRole::comic, "dev_new_chapter.php", newChapterHook);
  router.action(ServerRole::novel, "BookShelf", "get_collect", bind(collectionList, true)).method("GET");
  router.action(ServerRole::novel, "BookShelf", "get_collect_update", bind(collectionUpdates, true)).method("GET");
  router.action(ServerRole::novel, "BookShelf", "add_collect", bind(addToCollection, true)).method("POST");
  router.action(ServerRole::novel, "BookShelf", "del_collect", bind(removeFromCollection, true)).method("POST");
  router.action(ServerRole::novel, "BookShelf", "change_book_push", bind(changePush, true)).method("POST");
  router.action(ServerRole::novel, "BookShelf", "hit_collect", bind(hitCollection, true)).method("POST");
}

}  // namespace devserver
