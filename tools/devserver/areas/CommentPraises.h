// Who praised which comment through the stand-in servers, and when, on top
// of a comment's own count. Not locked: its owner keeps it under its own
// lock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devserver {

class CommentPraises {
 public:
  // False when the user had praised the comment already. time: the
  // servers' clock when it was given.
  bool add(const std::string& commentId, const std::string& userId, std::int64_t time);
  // False when the user had not praised the comment.
  bool remove(const std::string& commentId, const std::string& userId);
  int count(const std::string& commentId) const;
  bool has(const std::string& commentId, const std::string& userId) const;
  // Who praised the comment, in user id order.
  std::vector<std::string> praisers(const std::string& commentId) const;
  // When the user praised it; 0 when they have not.
  std::int64_t praisedAt(const std::string& commentId, const std::string& userId) const;

 private:
  std::map<std::string, std::map<std::string, std::int64_t>> _praisers;  // comment id -> user id -> time
};

}  // namespace devserver
