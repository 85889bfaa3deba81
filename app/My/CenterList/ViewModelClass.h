// The base of the My tab's view models: each answers its screen through
// three blocks. The answer is a dictionary of one key naming its kind.
#pragma once

#include <functional>

#include "platform/foundation/Value.h"

class ViewModelClass {
 public:
  using ReturnBlock = std::function<void(const foundation::Value& answer)>;
  using ErrorBlock = std::function<void(const foundation::Value& reply)>;
  using FailureBlock = std::function<void()>;

  virtual ~ViewModelClass() = default;

  void setBlockWithReturnBlock(ReturnBlock returnBlock, ErrorBlock errorBlock, FailureBlock failureBlock);

 protected:
  // Each runs its block when one is set.
  void answer(const foundation::Value& answer) const;
  void errorCodeWithDic(const foundation::Value& reply) const;
  void netFailure() const;

 private:
  ReturnBlock _returnBlock;
  ErrorBlock _errorBlock;
  FailureBlock _failureBlock;
};
