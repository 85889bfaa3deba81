/*
 * Stores a screen's three callbacks, replacing them all at once, and calls each only if it is set,
 * because calling an empty std::function throws.
 */
#include "app/My/CenterList/ViewModelClass.h"

#include <utility>

void ViewModelClass::setBlockWithReturnBlock(ReturnBlock returnBlock, ErrorBlock errorBlock,
                                             FailureBlock failureBlock) {
  _returnBlock = std::move(returnBlock);
  _errorBlock = std::move(errorBlock);
  _failureBlock = std::move(failureBlock);
}

void ViewModelClass::answer(const foundation::Value& answer) const {
  if (_returnBlock) _returnBlock(answer);
}

void ViewModelClass::errorCodeWithDic(const foundation::Value& reply) const {
  if (_errorBlock) _errorBlock(reply);
}

void ViewModelClass::netFailure() const {
  if (_failureBlock) _failureBlock();
}
