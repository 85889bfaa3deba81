// One content a screen asks for again before the last answer came (a search
// as the user types, the list behind a tab or a sort order): only the newest
// request's reply reaches its blocks, so a late reply never replaces a newer
// one. Identical GETs need none of this; the engine already answers them with
// the newest reply.
//
//   const auto ticket = _results.next();
//   MHXfrNetworkAPI::search(word, ..., ticket.keep(guard(...)),
//   ticket.keep(guard(...)), false);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class MHXfrNewestRequest {
 public:
  class Ticket {
   public:
    // A block that runs only while this ticket's request is the newest.
    template <typename Block>
    auto keep(Block block) const {
      return [newest = _newest, serial = _serial, block = std::move(block)](auto&&... arguments) mutable {
        if (*newest == serial) block(std::forward<decltype(arguments)>(arguments)...);
      };
    }
    bool isNewest() const { return *_newest == _serial; }

   private:
    friend class MHXfrNewestRequest;
    Ticket(std::shared_ptr<const std::uint64_t> newest, std::uint64_t serial)
        : _newest(std::move(newest)), _serial(serial) {}
    std::shared_ptr<const std::uint64_t> _newest;
    std::uint64_t _serial;
  };

  // A new request for the content: the replies of every earlier one are
  // dropped.
  Ticket next() { return Ticket(_newest, ++*_newest); }
  // The newest request's ticket again, for a request that belongs with it
  // (a later page of the list it started).
  Ticket current() const { return Ticket(_newest, *_newest); }
  // Drops the replies of every request under way.
  void dropAll() { ++*_newest; }

 private:
  std::shared_ptr<std::uint64_t> _newest = std::make_shared<std::uint64_t>(0);
};
