// Who praised which comment through the stand-in servers, on top of a
// comment's own count. Not locked: its owner keeps it under its own lock.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class CommentPraises {
 public:
  // False when the user had praised the comment already.
  bool add(const std::string& commentId, const std::string& userId);
  // False when the user had not praised the comment.
  bool remove(const std::string& commentId, const std::string& userId);
  int count(const std::string& commentId) const;
  bool has(const std::string& commentId, const std::string& userId) const;
  // Who praised the comment, in user id order.
  std::vector<std::string> praisers(const std::string& commentId) const;

 private:
  std::map<std::string, std::set<std::string>> _praisers;  // comment id -> user ids
};

}  // namespace devserver
