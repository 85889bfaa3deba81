/*
 * A token raises the shared count when made and lowers it once its last copy goes, even if the
 * counter itself is gone.
 */
#include "platform/ui/WorkUnderWay.h"

namespace ui {

namespace {

class Token {
 public:
  explicit Token(std::shared_ptr<std::atomic<int>> count) : _count(std::move(count)) { ++*_count; }
  ~Token() { --*_count; }
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

 private:
  std::shared_ptr<std::atomic<int>> _count;
};

}  // namespace

std::shared_ptr<const void> WorkUnderWay::start() { return std::make_shared<const Token>(_count); }

}  // namespace ui
