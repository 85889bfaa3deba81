// Told when a chapter pass ends or a pass is refused.
#pragma once

#include <optional>
#include <string>

class E_Paging;

struct E_PagingError {
  std::string domain;
  long code = 0;
  std::string localizedDescription;
};

class E_PagingDelegate {
 public:
  virtual ~E_PagingDelegate() = default;
  // Success: (paginater, true, nullopt) on the main queue. A refusal (codes
  // 101 and 103): (paginater, false, error) at once on the caller's thread.
  virtual void paginater(E_Paging& /*paginater*/, bool /*finished*/, const std::optional<E_PagingError>& /*error*/) {}
};
