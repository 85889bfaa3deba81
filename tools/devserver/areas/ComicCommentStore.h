// The comic comments and replies written, praised and deleted through the
// stand-in servers, for the life of one server. The comment lists, the
// detail-page summaries, one comment, the reply threads, the hot lists and
// the chapter-end footer all read and write this one store, so a comment
// written in one place shows in every list and a deleted one in none. Safe
// to use from several server threads.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/areas/CommentPraises.h"

namespace devserver {

class ComicCommentStore {
 public:
  // A new comment written at time (the server clock's); its id is given here.
  FixtureComment write(const std::string& bookId, const std::string& chapterId, const std::string& userId,
                       const std::string& content, std::int64_t time);
  // A book's written comments, newest first, without deleted ones.
  std::vector<FixtureComment> writtenOf(const std::string& bookId) const;
  // A written comment by id; nothing when unknown or deleted.
  std::optional<FixtureComment> written(const std::string& id) const;
  bool isWritten(const std::string& id) const;

  // A reply written to a main comment: it gets its id here ("95..."), and
  // the reply as kept is returned.
  foundation::Value addReply(const std::string& mainId, foundation::Value reply);
  // The replies written to a main comment, oldest first, without deleted ones.
  std::vector<foundation::Value> repliesTo(const std::string& mainId) const;

  void remove(const std::string& id);
  bool isDeleted(const std::string& id) const;

  // time: the servers' clock when a praise is given.
  void setPraised(const std::string& commentId, const std::string& userId, bool praised, std::int64_t time = 0);
  // The praises given here, on top of a fixture comment's own.
  int praiseCount(const std::string& commentId) const;
  bool hasPraised(const std::string& commentId, const std::string& userId) const;
  // The users who praised the comment here, in user id order.
  std::vector<std::string> praisersOf(const std::string& commentId) const;
  // When the user praised it here; 0 when they have not.
  std::int64_t praisedAt(const std::string& commentId, const std::string& userId) const;

 private:
  // Deleted ones too; the caller holds the lock.
  const FixtureComment* findWritten(const std::string& id) const;

  mutable std::mutex _mutex;
  std::map<std::string, std::vector<FixtureComment>> _written;  // book id -> oldest first
  std::map<std::string, std::vector<foundation::Value>> _replies;  // main comment id -> oldest first
  std::set<std::string> _deleted;
  CommentPraises _praises;
  int _nextNumber = 1;
  int _nextReplyNumber = 1;
};

}  // namespace devserver
