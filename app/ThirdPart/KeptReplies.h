// Replies of the reply cache table kept parsed, so that reading one again
// does not parse its bytes again. Each is kept with the row it was parsed
// from and answers only for that row. At most kCount replies, each parsed
// from at most kMaxBytes; the one read least recently goes first. The rows
// read once and not kept are noted too (as many), for readers that keep a
// reply only from its second read on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Value.h"

class KeptReplies {
 public:
  using Value = foundation::Value;

  static constexpr std::size_t kCount = 16;
  static constexpr std::size_t kMaxBytes = 128 * 1024;

  // A stored row as SQLite tells it apart: a row stored again may get the
  // same rowid, but then seldom the same length too.
  struct Row {
    std::int64_t rowid = 0;
    std::int64_t length = 0;
    bool operator==(const Row&) const = default;
  };

  // The reply kept for the URL, when it was parsed from that row.
  std::shared_ptr<const Value> find(const std::string& url, const Row& row);
  // The reply, kept unless it was parsed from more than kMaxBytes.
  std::shared_ptr<const Value> keep(const std::string& url, const Row& row, std::size_t byteCount, Value reply);
  // Whether the URL's row was noted as read before; notes it otherwise.
  bool readBefore(const std::string& url, const Row& row);
  void forget(const std::string& url);
  void forgetAll();
  std::size_t count() const;

 private:
  struct Kept {
    Row row;
    Value reply;
  };

  foundation::MemoryCache<const Kept> _kept{kCount};
  foundation::MemoryCache<const Row> _readOnce{kCount};
};
