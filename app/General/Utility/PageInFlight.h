// The page a paged list is waiting for. Both the prefetch (a row near the
// end comes into view) and the load-more footer ask for the next page; a
// page already on its way is not asked for again, or its rows would show
// twice.
//
//   if (!_nextPage.ask(_end)) return;
//   request(_end, [this] { _nextPage.came(); ... }, [this] { _nextPage.came(); ... });
#pragma once

#include <optional>
#include <string>

class PageInFlight {
 public:
  // Whether the page from start may be asked for now; it is on its way from then.
  bool ask(const std::string& start) {
    if (_start == start) return false;
    _start = start;
    return true;
  }
  // Its answer (or failure) came.
  void came() { _start.reset(); }
  bool waiting() const { return _start.has_value(); }

 private:
  std::optional<std::string> _start;
};
