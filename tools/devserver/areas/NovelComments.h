// The novel comments as every list of the stand-in servers sends them, and
// what is written, praised and deleted through the servers, for the life of
// one server: a book's list and hot list, the author zone, a comment's reply
// thread, and the user's comments and the replies to them that the message
// centre lists. Every list reads this one store, so a count a list carries
// is the length of the list it counts.
//
// Fixture comments are made from the fixture novels the same way every
// time. For novel 5001 + i: 3 + i % 4 comments ("7<book><n>"; at a data
// scale of N, N times as many), newest
// first, the one at position n with (n * 11) % 40 praises and n % 3 replies
// ("8<comment><r>"); the author zone holds one entry answering the newest
// comment and one notice. Comments with 10 or more praises are hot. A
// comment's floor is its place from the oldest, a reply's its place in its
// thread.
//
// Writes need an account's id; new comments go on top of the list, replies
// at the end of their thread; a user may delete only what they wrote.
// Safe to use from several server threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/areas/CommentPraises.h"

namespace devserver {

struct FixtureBook;
class ServerContext;

class NovelComments {
 public:
  static constexpr int kHotPraises = 10;

  // A book's comments, newest first, with their floors, praises and reply
  // counts; "is_praise" is the given user's.
  std::vector<foundation::Value> comments(const FixtureBook& book, const ServerContext& context,
                                          const std::string& userid) const;
  // The hot ones of the same list, most praised first.
  std::vector<foundation::Value> hot(const FixtureBook& book, const ServerContext& context,
                                     const std::string& userid) const;
  std::vector<foundation::Value> authorEntries(const FixtureBook& book, const ServerContext& context) const;
  // A live comment of any novel as its book's list sends it.
  std::optional<foundation::Value> comment(const std::string& id, const ServerContext& context,
                                           const std::string& userid = "0") const;
  // A comment's replies, oldest first, each with its floor in the thread;
  // nothing when the comment is unknown or deleted.
  std::optional<std::vector<foundation::Value>> replies(const std::string& mainId, const ServerContext& context) const;
  // Every live comment the user wrote, on any novel, as the lists send them.
  std::vector<foundation::Value> commentsBy(const std::string& userid, const ServerContext& context) const;

  foundation::Value write(const FixtureBook& book, const std::string& userid, const std::string& content,
                          ServerContext& context);
  // A reply to the main comment mid, answering cid (mid itself or one of
  // its replies); nothing when mid is unknown.
  std::optional<foundation::Value> writeReply(const std::string& mid, const std::string& cid,
                                              const std::string& userid, const std::string& content,
                                              ServerContext& context);

  // False when the user had praised (or had not praised) the comment
  // already. time: the servers' clock when a praise is given.
  bool praise(const std::string& commentId, const std::string& userid, bool praised, std::int64_t time);
  // Who praised the comment through the servers, in user id order.
  std::vector<std::string> praisers(const std::string& commentId) const;
  // When the user praised it through the servers; 0 when they have not.
  std::int64_t praisedAt(const std::string& commentId, const std::string& userid) const;

  enum class Removal { unknown, notOwner, comment, reply };
  Removal remove(const std::string& id, const std::string& userid, const ServerContext& context);

 private:
  bool isDeleted(const foundation::Value& item) const;
  // The caller holds the lock.
  std::vector<foundation::Value> commentsLocked(const FixtureBook& book, const ServerContext& context,
                                                const std::string& userid) const;
  std::vector<foundation::Value> repliesLocked(const foundation::Value& comment, const ServerContext& context) const;
  std::optional<foundation::Value> commentLocked(const std::string& id, const ServerContext& context,
                                                 const std::string& userid) const;
  std::optional<foundation::Value> replyLocked(const std::string& id, const ServerContext& context) const;

  mutable std::mutex _mutex;
  std::set<std::string> _deleted;
  std::map<std::string, std::vector<foundation::Value>> _writtenComments;  // book id -> newest first
  std::map<std::string, std::vector<foundation::Value>> _writtenReplies;   // main comment id -> oldest first
  CommentPraises _praises;
  int _nextId = 1;
};

}  // namespace devserver
