/*
 * Keeps praises in a map of maps, so a user counts once per comment and a comment's count is the
 * size of its inner map. Only add creates entries; the other methods use find, so asking about an
 * unknown comment stores nothing.
 */
#include "tools/devserver/areas/CommentPraises.h"

namespace devserver {

bool CommentPraises::add(const std::string& commentId, const std::string& userId, std::int64_t time) {
  // emplace leaves an existing entry alone, so praising twice returns false and keeps the first
  // time.
  return _praisers[commentId].emplace(userId, time).second;
}

bool CommentPraises::remove(const std::string& commentId, const std::string& userId) {
  const auto found = _praisers.find(commentId);
  return found != _praisers.end() && found->second.erase(userId) > 0;
}

int CommentPraises::count(const std::string& commentId) const {
  const auto found = _praisers.find(commentId);
  return found == _praisers.end() ? 0 : static_cast<int>(found->second.size());
}

bool CommentPraises::has(const std::string& commentId, const std::string& userId) const {
  const auto found = _praisers.find(commentId);
  return found != _praisers.end() && found->second.count(userId) > 0;
}

std::vector<std::string> CommentPraises::praisers(const std::string& commentId) const {
  std::vector<std::string> ids;
  const auto found = _praisers.find(commentId);
  if (found == _praisers.end()) return ids;
  // The ids compare as strings, so "10" comes before "9".
  for (const auto& [userId, time] : found->second) ids.push_back(userId);
  return ids;
}

std::int64_t CommentPraises::praisedAt(const std::string& commentId, const std::string& userId) const {
  const auto found = _praisers.find(commentId);
  if (found == _praisers.end()) return 0;
  const auto praiser = found->second.find(userId);
  return praiser == found->second.end() ? 0 : praiser->second;
}

}  // namespace devserver
