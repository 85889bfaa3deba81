/*
 * Keeps written comments, replies, praises and deletion marks in memory behind one mutex. Each
 * public method takes the lock itself and returns copies or plain values, so no caller holds a
 * reference into the maps. The mutex is not recursive, so public methods must not call each other;
 * shared work goes into findWritten, which expects the lock to be held.
 */
#include "tools/devserver/areas/ComicCommentStore.h"

namespace devserver {

namespace {

// Written comments are "5" followed by six digits, apart from the fixture ids.
std::string writtenCommentId(int number) {
  // 42 gives "5000042"; a number of seven digits or more is used unpadded.
  std::string digits = std::to_string(number);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return "5" + digits;
}

}  // namespace

FixtureComment ComicCommentStore::write(const std::string& bookId, const std::string& chapterId,
                                        const std::string& userId, const std::string& content,
                                        std::int64_t time) {
  std::lock_guard lock(_mutex);
  FixtureComment comment;
  const int number = _nextNumber++;
  comment.id = writtenCommentId(number);
  comment.bookId = bookId;
  // Comments on the book itself are kept with an empty chapter id, whether the caller passed "0"
  // or nothing.
  comment.chapterId = chapterId == "0" ? std::string() : chapterId;
  comment.userId = userId;
  comment.content = content;
  comment.time = time;
  _written[bookId].push_back(comment);
  return comment;
}

std::vector<FixtureComment> ComicCommentStore::writtenOf(const std::string& bookId) const {
  std::lock_guard lock(_mutex);
  std::vector<FixtureComment> comments;
  const auto found = _written.find(bookId);
  if (found == _written.end()) return comments;
  // write appends, so walking backwards gives the newest first.
  for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
    if (!_deleted.count(it->id)) comments.push_back(*it);
  }
  return comments;
}

std::optional<FixtureComment> ComicCommentStore::written(const std::string& id) const {
  std::lock_guard lock(_mutex);
  if (_deleted.count(id)) return std::nullopt;
  // The pointer is valid only under the lock, since a later write may move the vector's elements;
  // the comment is therefore copied before returning.
  const FixtureComment* comment = findWritten(id);
  return comment ? std::optional<FixtureComment>(*comment) : std::nullopt;
}

// Stays true after the comment is deleted, unlike written().
bool ComicCommentStore::isWritten(const std::string& id) const {
  std::lock_guard lock(_mutex);
  return findWritten(id) != nullptr;
}

const FixtureComment* ComicCommentStore::findWritten(const std::string& id) const {
  for (const auto& [bookId, comments] : _written) {
    for (const FixtureComment& comment : comments) {
      if (comment.id == id) return &comment;
    }
  }
  return nullptr;
}

foundation::Value ComicCommentStore::addReply(const std::string& mainId, foundation::Value reply) {
  std::lock_guard lock(_mutex);
  // Replaces any id the caller set. Numbers are not padded: the first replies get "951" and "952".
  reply["id"] = "95" + std::to_string(_nextReplyNumber++);
  _replies[mainId].push_back(reply);
  return reply;
}

std::vector<foundation::Value> ComicCommentStore::repliesTo(const std::string& mainId) const {
  std::lock_guard lock(_mutex);
  std::vector<foundation::Value> replies;
  const auto found = _replies.find(mainId);
  if (found == _replies.end()) return replies;
  for (const foundation::Value& reply : found->second) {
    if (!_deleted.count(foundation::stringValue(reply, "id"))) replies.push_back(reply);
  }
  return replies;
}

void ComicCommentStore::remove(const std::string& id) {
  std::lock_guard lock(_mutex);
  // Only marks the id; the stored comment or reply stays. This also lets fixture and generated
  // items be deleted, which the store never holds. Unknown ids are accepted, and marking one twice
  // changes nothing.
  _deleted.insert(id);
}

bool ComicCommentStore::isDeleted(const std::string& id) const {
  std::lock_guard lock(_mutex);
  return _deleted.count(id) > 0;
}

void ComicCommentStore::setPraised(const std::string& commentId, const std::string& userId, bool praised,
                                   std::int64_t time) {
  std::lock_guard lock(_mutex);
  if (praised) {
    // The time is used only when praising; taking a praise back ignores it.
    _praises.add(commentId, userId, time);
  } else {
    _praises.remove(commentId, userId);
  }
}

int ComicCommentStore::praiseCount(const std::string& commentId) const {
  std::lock_guard lock(_mutex);
  return _praises.count(commentId);
}

bool ComicCommentStore::hasPraised(const std::string& commentId, const std::string& userId) const {
  std::lock_guard lock(_mutex);
  return _praises.has(commentId, userId);
}

std::int64_t ComicCommentStore::praisedAt(const std::string& commentId, const std::string& userId) const {
  std::lock_guard lock(_mutex);
  return _praises.praisedAt(commentId, userId);
}

std::vector<std::string> ComicCommentStore::praisersOf(const std::string& commentId) const {
  std::lock_guard lock(_mutex);
  return _praises.praisers(commentId);
}

}  // namespace devserver
