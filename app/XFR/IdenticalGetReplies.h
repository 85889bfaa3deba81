// Identical GETs (same URL, same parameters) under way at once ask for the
// same content, so the newest reply is the one that counts: a reply answers
// its own request and every older identical one still waiting, and a reply
// that comes later to a request already answered is dropped. Replies that
// come in the order their requests went out are delivered as they come.
// A cancelled request is answered by its own cancellation only. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace net {
struct Reply;
}

class IdenticalGetReplies : public std::enable_shared_from_this<IdenticalGetReplies> {
 public:
  using Completion = std::function<void(const net::Reply& reply)>;

  static std::shared_ptr<IdenticalGetReplies> create();

  // The completion to give the transfer of a GET; stillWanted tells whether
  // the request may still take a newer reply (false once it was cancelled).
  Completion track(const std::string& url, const foundation::Value& parameters, std::function<bool()> stillWanted,
                   Completion completion);
  // Forgets every request waiting: none is answered by a later reply.
  void forgetAll();
  std::size_t waitingCount() const;

 private:
  struct Waiter {
    std::uint64_t serial = 0;
    bool answered = false;
    std::function<bool()> stillWanted;
    Completion completion;
  };

  IdenticalGetReplies() = default;
  void deliver(const std::string& key, const std::shared_ptr<Waiter>& waiter, const net::Reply& reply);

  std::map<std::string, std::vector<std::shared_ptr<Waiter>>> _waiting;
  std::uint64_t _nextSerial = 0;
};
