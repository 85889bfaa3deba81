#include "app/XFR/MHXfrFailureBlock.h"

#include <stdexcept>

MHXfrFailureBlock MHXfrFailureBlock::nothingWaits() {
  return MHXfrFailureBlock([](const net::NetError&) {});
}

void MHXfrFailureBlock::requireFunction() const {
  if (!_function) throw std::invalid_argument("a request needs a failure block");
}
