/*
 * Lets the reply to one GET also answer older identical GETs still waiting. track() files a
 * numbered Waiter under a key and returns a completion bound to it; deliver() picks who is
 * answered, takes them off the list and then calls them. For requests 1, 2 and 3, none cancelled,
 * a reply to 2 answers 1 and 2, a later reply to 1 is dropped, and 3 keeps waiting.
 */
#include "app/XFR/IdenticalGetReplies.h"

#include <algorithm>
#include <utility>

#include "platform/net/Reply.h"

std::shared_ptr<IdenticalGetReplies> IdenticalGetReplies::create() {
  return std::shared_ptr<IdenticalGetReplies>(new IdenticalGetReplies());
}

IdenticalGetReplies::Completion IdenticalGetReplies::track(const std::string& url, const foundation::Value& parameters,
                                                           std::function<bool()> stillWanted, Completion completion) {
  // The newline keeps URL and parameters apart in the key.
  std::string key = url + '\n' + parameters.dump();
  auto waiter = std::make_shared<Waiter>();
  waiter->serial = ++_nextSerial;
  waiter->stillWanted = std::move(stillWanted);
  waiter->completion = std::move(completion);
  _waiting[key].push_back(waiter);
  // Holding self keeps this object alive until the transfer lets go of its completion.
  return [self = shared_from_this(), key = std::move(key), waiter](const net::Reply& reply) {
    self->deliver(key, waiter, reply);
  };
}

void IdenticalGetReplies::deliver(const std::string& key, const std::shared_ptr<Waiter>& waiter,
                                  const net::Reply& reply) {
  if (waiter->answered) return;
  std::vector<std::shared_ptr<Waiter>> answered;
  auto found = _waiting.find(key);
  const bool cancelled = reply.error && reply.error->isCancelled();
  if (found == _waiting.end()) {
    answered.push_back(waiter);  // forgotten: its own reply only
  } else {
    for (const auto& older : found->second) {
      if (older == waiter ||
          (!cancelled && older->serial < waiter->serial && older->stillWanted && older->stillWanted())) {
        answered.push_back(older);
      }
    }
    // Off the list before any completion runs, since one may call track() or forgetAll() and
    // change the map.
    std::erase_if(found->second, [&](const std::shared_ptr<Waiter>& w) {
      return std::find(answered.begin(), answered.end(), w) != answered.end();
    });
    if (found->second.empty()) _waiting.erase(found);
  }
  // The oldest first, so the request that sent this reply hears it last.
  for (const auto& each : answered) each->answered = true;
  for (const auto& each : answered) {
    if (each->completion) each->completion(reply);
  }
}

void IdenticalGetReplies::forgetAll() { _waiting.clear(); }

std::size_t IdenticalGetReplies::waitingCount() const {
  std::size_t count = 0;
  for (const auto& [key, waiters] : _waiting) count += waiters.size();
  return count;
}
