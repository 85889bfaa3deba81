#include "app/XFR/MHXfrReply.h"

bool MHXfrReply::isCodeZero(const foundation::Value& reply) {
  const foundation::Value* code = foundation::find(reply, "code");
  return code != nullptr && foundation::looselyEqual(*code, foundation::Value(0));
}

bool MHXfrReply::hasCode(const foundation::Value& reply, long code) {
  const foundation::Value* found = foundation::find(reply, "code");
  return found != nullptr && foundation::looselyEqual(*found, foundation::Value(code));
}

bool MHXfrReply::isLastPage(const foundation::Value& end) { return foundation::integerValue(end) == 0; }

bool MHXfrReply::isLastPage(const std::string& end) { return isLastPage(foundation::Value(end)); }
