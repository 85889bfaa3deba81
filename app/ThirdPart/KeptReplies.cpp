/*
 * Answers for a URL only while the stored row behind it is the same: a parsed reply whose Row
 * differs counts as absent, and keep() then replaces it. A second cache remembers one row per URL
 * for readBefore(), apart from the kept replies.
 */
#include "app/ThirdPart/KeptReplies.h"

#include <utility>

std::shared_ptr<const foundation::Value> KeptReplies::find(const std::string& url, const Row& row) {
  std::shared_ptr<const Kept> kept = _kept.objectForKey(url);
  if (!kept || kept->row != row) return nullptr;
  // Shares ownership of the whole Kept, so the reply outlives its eviction.
  return {kept, &kept->reply};
}

std::shared_ptr<const foundation::Value> KeptReplies::keep(const std::string& url, const Row& row,
                                                           std::size_t byteCount, Value reply) {
  auto kept = std::make_shared<const Kept>(Kept{row, std::move(reply)});
  if (byteCount <= kMaxBytes) {
    _kept.setObject(url, kept);
  } else {
    // Too large to keep, yet the URL's older entry still goes.
    _kept.removeObjectForKey(url);
  }
  return {kept, &kept->reply};
}

bool KeptReplies::readBefore(const std::string& url, const Row& row) {
  const std::shared_ptr<const Row> noted = _readOnce.objectForKey(url);
  if (noted && *noted == row) return true;
  _readOnce.setObject(url, std::make_shared<const Row>(row));
  return false;
}

void KeptReplies::forget(const std::string& url) {
  _kept.removeObjectForKey(url);
  _readOnce.removeObjectForKey(url);
}

void KeptReplies::forgetAll() {
  _kept.removeAllObjects();
  _readOnce.removeAllObjects();
}

std::size_t KeptReplies::count() const { return _kept.totalCount(); }
