/*
 * Builds a book's comments and replies afresh on each read by joining computed fixture entries
 * with those written at run time, then applying deletions and praises. Fixture entries are not
 * stored: their ids encode the book and position, so the same entry comes back on the next call
 * and can be found from its id. Methods ending in "Locked" expect the caller to hold the mutex,
 * which the public methods take once. Lookups by id go through the same list builders, so a
 * deleted entry is missing there too.
 */
#include "tools/devserver/areas/NovelComments.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/CommenterFields.h"

namespace devserver {

using foundation::Value;

namespace {

const char* const kNovelCommentTexts[] = {"文笔很好，期待更新", "这一章看哭了", "男主好帅",
                                          "伏笔埋得真深",       "求加更！",     "追到最新了"};
const char* const kNovelReplyTexts[] = {"同感！", "+1，蹲更新", "楼主说得对"};

// Book "5001" gives 0 and "5003" gives 2. Lower or non-numeric ids also give 0, so the result can
// be used in modulo and index arithmetic without going negative.
int bookIndex(const FixtureBook& book) { return std::max(0, std::atoi(book.id.c_str()) - 5001); }

// The fixture comments of a book at data scale 1; a scale of N repeats them N times.
int baseCommentCount(const FixtureBook& book) { return 3 + bookIndex(book) % 4; }

// The fixture replies of the fixture comment with the id ("7<book><n>"):
// its place n in the repeated pattern, modulo 3.
int fixtureReplyCount(const std::string& id, const ServerContext& context) {
  // The shortest valid id is "7", four characters of book id and one digit, so this check also
  // keeps the reads at offsets 1 and 5 inside the string. Fixture book ids must be four characters
  // long for this split to work.
  if (id.size() < 6 || id[0] != '7') return 0;
  const FixtureBook* book = context.fixtures().novel(id.substr(1, 4));
  if (!book) return 0;
  const int position = std::atoi(id.c_str() + 5);
  // For "750022" the book is 5002 with a base of 4 comments, and position 2 gives 2 % 4 % 3 = 2
  // replies. Position 3 gives 0. The result is at most 2.
  return position % baseCommentCount(*book) % 3;
}

// The common start of comments and replies, both fixture and written. User type "0" sets them
// apart from the author's entries, which carry "1".
Value commentRecord(const std::string& userid, const ServerContext& context) {
  Value item = withCommenterFields(Value::object(), userid, context);
  item["user_type"] = "0";
  return item;
}

// Returns the newest comment first. Within one book the user, text and base praise count depend on
// the place in the pattern and repeat with it, while id and time depend on the running index and
// stay distinct.
std::vector<Value> fixtureComments(const FixtureBook& book, const ServerContext& context) {
  const FixtureData& data = context.fixtures();
  std::vector<Value> items;
  const int base = baseCommentCount(book);
  const int count = base * data.dataScale();
  for (int i = 0; i < count; ++i) {
    const int place = i % base;
    // Shifting by the book index makes neighbouring books start with different users; the modulo
    // wraps round the user list.
    const FixtureUser& user = data.users()[static_cast<std::size_t>(place + bookIndex(book)) % data.users().size()];
    Value item = commentRecord(user.id, context);
    item["id"] = "7" + book.id + std::to_string(i);
    item["content"] = kNovelCommentTexts[static_cast<std::size_t>(place) % std::size(kNovelCommentTexts)];
    // The first comment is four hours older than the book's update, and each later one another
    // four hours older, which gives the newest-first order.
    item["creat_at"] = std::to_string(book.updateTime - (i + 1) * 4 * 3600);
    // Places 0 to 5 give 0, 11, 22, 33, 4 and 15. This is the base number, to which praises are
    // added on reading.
    item["support"] = std::to_string((place * 11) % 40);
    items.push_back(item);
  }
  return items;
}

// The fixture replies of a fixture comment, the first by the third reader.
std::vector<Value> fixtureReplies(const Value& comment, const ServerContext& context) {
  std::vector<Value> replies;
  const auto& users = context.fixtures().users();
  const std::string id = foundation::stringValue(comment, "id");
  const int count = fixtureReplyCount(id, context);
  for (int i = 0; i < count; ++i) {
    Value reply = commentRecord(users[static_cast<std::size_t>(i + 2) % users.size()].id, context);
    // A comment has at most two fixture replies, so the position is a single digit. replyLocked
    // relies on this when it cuts one character off the end to recover the comment id.
    reply["id"] = "8" + id + std::to_string(i);
    reply["cid"] = id;
    reply["target_userid"] = foundation::stringValue(comment, "userid");
    reply["target_username"] = foundation::stringValue(comment, "username");
    reply["content"] = kNovelReplyTexts[static_cast<std::size_t>(i) % std::size(kNovelReplyTexts)];
    // Replies follow the comment at ten-minute steps, so they run oldest first, the reverse of the
    // comment list.
    reply["creat_at"] = std::to_string(foundation::integerValue(comment, "creat_at") + (i + 1) * 600);
    replies.push_back(reply);
  }
  return replies;
}

}  // namespace

// Deletion is only a mark on the id. Fixture entries are recomputed on each read, so there is no
// stored entry to erase.
bool NovelComments::isDeleted(const Value& item) const {
  return _deleted.count(foundation::stringValue(item, "id")) > 0;
}

// Produces the shown comments of a book, newest first, with the fields that depend on current
// state filled in. The user id affects only "is_praise". The caller must hold the mutex.
std::vector<Value> NovelComments::commentsLocked(const FixtureBook& book, const ServerContext& context,
                                                 const std::string& userid) const {
  std::vector<Value> all;
  // Written comments go ahead of the fixture ones, and their own list already has the newest in
  // front.
  if (auto written = _writtenComments.find(book.id); written != _writtenComments.end()) all = written->second;
  for (const Value& item : fixtureComments(book, context)) all.push_back(item);
  std::vector<Value> shown;
  for (Value item : all) {
    if (isDeleted(item)) continue;
    refreshPersonFields(item, context);
    const std::string id = foundation::stringValue(item, "id");
    // The sum goes into the returned copy and not back into the store, so praises are not counted
    // twice on the next read. A fixture base of 11 with two praises shows 13.
    item["support"] = std::to_string(foundation::integerValue(item, "support") + _praises.count(id));
    item["is_praise"] = _praises.has(id, userid) ? "1" : "0";
    // Counts the thread after deletions, so the number agrees with what the reply list returns.
    item["reply_count"] = std::to_string(repliesLocked(item, context).size());
    item["bid"] = book.id;
    item["bookid"] = book.id;
    item["top_index"] = "0";
    shown.push_back(item);
  }
  // Numbered after the deleted ones are dropped: five shown comments get floors 5 down to 1, and
  // deleting one closes the gap.
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]["floor_id"] = std::to_string(shown.size() - i);
  return shown;
}

// Returns fixture replies first, then written ones in the order they were added. Floors count up
// from 1 after deletions, unlike the comment list. The caller must hold the mutex.
std::vector<Value> NovelComments::repliesLocked(const Value& comment, const ServerContext& context) const {
  std::vector<Value> replies;
  const std::string id = foundation::stringValue(comment, "id");
  if (id.starts_with("7")) replies = fixtureReplies(comment, context);
  if (auto written = _writtenReplies.find(id); written != _writtenReplies.end()) {
    replies.insert(replies.end(), written->second.begin(), written->second.end());
  }
  std::erase_if(replies, [&](const Value& item) { return isDeleted(item); });
  for (std::size_t i = 0; i < replies.size(); ++i) {
    refreshPersonFields(replies[i], context);
    replies[i]["floor_id"] = std::to_string(i + 1);
  }
  return replies;
}

// Finds the book first and then picks the comment out of that book's full list, so the result has
// the computed fields and a deleted comment gives nothing. The caller must hold the mutex.
std::optional<Value> NovelComments::commentLocked(const std::string& id, const ServerContext& context,
                                                  const std::string& userid) const {
  // replyLocked passes an empty id when it finds no main comment for a reply.
  if (id.empty()) return std::nullopt;
  const FixtureBook* book = nullptr;
  // The book of a written comment is found by searching the stored lists, as the key of the list
  // that holds it is the book id.
  for (const auto& [bookId, written] : _writtenComments) {
    const bool holds = std::any_of(written.begin(), written.end(),
                                   [&](const Value& item) { return foundation::stringValue(item, "id") == id; });
    if (holds) book = context.fixtures().novel(bookId);
  }
  // Fixture ids are "7" + book id + position.
  if (!book && id.size() >= 6 && id[0] == '7') book = context.fixtures().novel(id.substr(1, 4));
  if (!book) return std::nullopt;
  for (Value& item : commentsLocked(*book, context, userid)) {
    if (foundation::stringValue(item, "id") == id) return std::move(item);
  }
  return std::nullopt;
}

// Works out the main comment's id and then searches its thread. A reply can be found only while
// its main comment is shown, so deleting a comment hides its replies as well. The caller must hold
// the mutex.
std::optional<Value> NovelComments::replyLocked(const std::string& id, const ServerContext& context) const {
  std::string mainId;
  for (const auto& [main, written] : _writtenReplies) {
    for (const Value& reply : written) {
      if (foundation::stringValue(reply, "id") == id) mainId = main;
    }
  }
  // Fixture reply ids are "8" + comment id + position.
  if (mainId.empty() && id.size() >= 2 && id[0] == '8') mainId = id.substr(1, id.size() - 2);
  const std::optional<Value> main = commentLocked(mainId, context, "0");
  if (!main) return std::nullopt;
  for (Value& reply : repliesLocked(*main, context)) {
    if (foundation::stringValue(reply, "id") == id) return std::move(reply);
  }
  return std::nullopt;
}

std::vector<Value> NovelComments::comments(const FixtureBook& book, const ServerContext& context,
                                           const std::string& userid) const {
  std::lock_guard lock(_mutex);
  return commentsLocked(book, context, userid);
}

// Takes no lock itself, because comments() does and holding it here would lock the mutex twice.
// Filtering and sorting then work on a private copy.
std::vector<Value> NovelComments::hot(const FixtureBook& book, const ServerContext& context,
                                      const std::string& userid) const {
  std::vector<Value> hot = comments(book, context, userid);
  std::erase_if(hot, [](const Value& item) { return foundation::integerValue(item, "support") < kHotPraises; });
  // The stable sort keeps the newest first among comments with equal praise counts.
  std::stable_sort(hot.begin(), hot.end(), [](const Value& a, const Value& b) {
    return foundation::integerValue(a, "support") > foundation::integerValue(b, "support");
  });
  return hot;
}

// The author's entries are computed on each call: an answer to the newest shown comment, if there
// is one, and then a notice that is always added. The common fields come from the helper, and the
// answer overrides those that describe the comment it replies to.
std::vector<Value> NovelComments::authorEntries(const FixtureBook& book, const ServerContext& context) const {
  std::lock_guard lock(_mutex);
  const std::vector<Value> comments = commentsLocked(book, context, "0");
  auto entry = [&](const std::string& id, const std::string& content, std::int64_t time) {
    Value item = Value::object();
    item["id"] = id;
    item["bookid"] = book.id;
    item["userid"] = book.authorId;
    item["username"] = context.people().nickname(book.authorId);
    item["head"] = context.people().head(book.authorId);
    item["content"] = content;
    item["creat_at"] = std::to_string(time);
    item["user_type"] = "1";
    item["mes_id"] = "0";
    item["reply"] = "0";
    item["reply_count"] = "0";
    return item;
  };
  std::vector<Value> entries;
  // The front element exists only when the list is not empty; a book with all its comments deleted
  // gets just the notice.
  if (!comments.empty()) {
    Value answer = entry("6" + book.id + "1", "谢谢喜欢，下一章周末就来！", book.updateTime - 3600);
    answer["mes_id"] = "1";
    answer["reply"] = comments.front()["id"];
    answer["reply_data"] = comments.front();
    answer["reply_count"] = comments.front()["reply_count"];
    entries.push_back(answer);
  }
  entries.push_back(entry("6" + book.id + "2", "《" + book.title + "》每周更新，欢迎留言。", book.updateTime - 86400));
  std::erase_if(entries, [&](const Value& item) { return isDeleted(item); });
  // Floors count from the oldest entry, as a comment list's do.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]["floor_id"] = std::to_string(entries.size() - i);
  return entries;
}

std::optional<Value> NovelComments::comment(const std::string& id, const ServerContext& context,
                                            const std::string& userid) const {
  std::lock_guard lock(_mutex);
  return commentLocked(id, context, userid);
}

// No value means that the main comment is unknown or deleted; an empty list means that it has no
// replies.
std::optional<std::vector<Value>> NovelComments::replies(const std::string& mainId, const ServerContext& context) const {
  std::lock_guard lock(_mutex);
  const std::optional<Value> main = commentLocked(mainId, context, "0");
  if (!main) return std::nullopt;
  return repliesLocked(*main, context);
}

// Goes through all novels under one lock, so the result is a single consistent state. Comments
// come grouped by book in fixture order, not sorted by time overall, and keep the floors of their
// own book.
std::vector<Value> NovelComments::commentsBy(const std::string& userid, const ServerContext& context) const {
  std::lock_guard lock(_mutex);
  std::vector<Value> mine;
  for (const FixtureBook& book : context.fixtures().novels()) {
    for (Value& item : commentsLocked(book, context, userid)) {
      if (foundation::stringValue(item, "userid") == userid) mine.push_back(std::move(item));
    }
  }
  return mine;
}

Value NovelComments::write(const FixtureBook& book, const std::string& userid, const std::string& content,
                           ServerContext& context) {
  std::lock_guard lock(_mutex);
  Value item = commentRecord(userid, context);
  // The counter is shared with written replies, and the leading "9" keeps written ids apart from
  // the fixture prefixes "7" and "8".
  item["id"] = "9" + book.id + std::to_string(_nextId++);
  item["content"] = content;
  item["creat_at"] = std::to_string(context.clock().writeTime());
  item["support"] = "0";
  item["reply_count"] = "0";
  auto& written = _writtenComments[book.id];
  // Inserting at the front keeps the list newest first, which the floor numbers and the choice of
  // the comment the author answers depend on.
  written.insert(written.begin(), item);
  return item;
}

// Stores a reply under the main comment's id, whichever entry of the thread it answers. An unknown
// or deleted main comment gives no value and stores nothing.
std::optional<Value> NovelComments::writeReply(const std::string& mid, const std::string& cid,
                                               const std::string& userid, const std::string& content,
                                               ServerContext& context) {
  std::lock_guard lock(_mutex);
  const std::optional<Value> main = commentLocked(mid, context, "0");
  if (!main) return std::nullopt;
  Value reply = commentRecord(userid, context);
  reply["id"] = "9" + std::to_string(_nextId++);
  reply["cid"] = cid;
  reply["content"] = content;
  reply["creat_at"] = std::to_string(context.clock().writeTime());
  // The answered one: the main comment, or the reply named by cid.
  reply["target_userid"] = foundation::stringValue(*main, "userid");
  reply["target_username"] = foundation::stringValue(*main, "username");
  // Read before the new reply is stored, so its size plus one is the new floor.
  const std::vector<Value> thread = repliesLocked(*main, context);
  // If no shown reply has the id in "cid", the target stays the writer of the main comment.
  if (cid != mid) {
    for (const Value& other : thread) {
      if (foundation::stringValue(other, "id") == cid) {
        reply["target_userid"] = foundation::stringValue(other, "userid");
        reply["target_username"] = foundation::stringValue(other, "username");
      }
    }
  }
  _writtenReplies[mid].push_back(reply);
  // Set only on the returned copy, as repliesLocked numbers the stored one on each read. A thread
  // of two replies makes this "3".
  reply["floor_id"] = std::to_string(thread.size() + 1);
  return reply;
}

// The time is kept only when a praise is added. The result of the praise table is passed on
// unchanged, for the caller to tell a change from none.
bool NovelComments::praise(const std::string& commentId, const std::string& userid, bool praised, std::int64_t time) {
  std::lock_guard lock(_mutex);
  return praised ? _praises.add(commentId, userid, time) : _praises.remove(commentId, userid);
}

std::int64_t NovelComments::praisedAt(const std::string& commentId, const std::string& userid) const {
  std::lock_guard lock(_mutex);
  return _praises.praisedAt(commentId, userid);
}

std::vector<std::string> NovelComments::praisers(const std::string& commentId) const {
  std::lock_guard lock(_mutex);
  return _praises.praisers(commentId);
}

// Tries the id as a comment first and then as a reply; only the user who wrote the entry may
// delete it. Since both lookups skip deleted entries, deleting the same id a second time returns
// unknown.
NovelComments::Removal NovelComments::remove(const std::string& id, const std::string& userid,
                                             const ServerContext& context) {
  std::lock_guard lock(_mutex);
  if (const std::optional<Value> comment = commentLocked(id, context, "0")) {
    if (foundation::stringValue(*comment, "userid") != userid) return Removal::notOwner;
    // Only the comment's own id is marked. Its replies need no marks, because they are reached
    // through the comment.
    _deleted.insert(id);
    return Removal::comment;
  }
  if (const std::optional<Value> reply = replyLocked(id, context)) {
    if (foundation::stringValue(*reply, "userid") != userid) return Removal::notOwner;
    _deleted.insert(id);
    return Removal::reply;
  }
  return Removal::unknown;
}

}  // namespace devserver
