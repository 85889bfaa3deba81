#include "tools/devserver/areas/CommentPraises.h"

namespace devserver {

bool CommentPraises::add(const std::string& commentId, const std::string& userId) {
  return _praisers[commentId].insert(userId).second;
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
  const auto found = _praisers.find(commentId);
  if (found == _praisers.end()) return {};
  return {found->second.begin(), found->second.end()};
}

}  // namespace devserver
