// Counts work handed to the workers, each piece from its asking until the
// last holder of its token lets go (the work done, or dropped).
#pragma once

#include <atomic>
#include <memory>

namespace ui {

class WorkUnderWay {
 public:
  // A token for one piece of work: it counts while any copy lives.
  std::shared_ptr<const void> start();
  // Whether no piece is under way.
  bool isIdle() const { return _count->load() == 0; }

 private:
  // Shared with the tokens, which may outlive the counter.
  std::shared_ptr<std::atomic<int>> _count = std::make_shared<std::atomic<int>>(0);
};

}  // namespace ui
