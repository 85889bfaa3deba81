/*
 * Supplies the empty callable behind nothingWaits() and moved-from blocks, and the check that
 * rejects an empty std::function at construction.
 */
#include "app/XFR/MHXfrFailureBlock.h"

#include <stdexcept>

MHXfrFailureBlock MHXfrFailureBlock::nothingWaits() { return MHXfrFailureBlock(doNothing()); }

MHXfrFailureBlock::Function MHXfrFailureBlock::doNothing() {
  return [](const net::NetError&) {};
}

void MHXfrFailureBlock::requireFunction() const {
  if (!_function) throw std::invalid_argument("a request needs a failure block");
}
