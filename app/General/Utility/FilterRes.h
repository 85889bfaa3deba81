// The result of masking one text.
#pragma once

#include <string>

struct FilterRes {
  // The text with every listed word replaced by asterisks.
  std::string ResStr;
  // Whether any listed word was found.
  bool bIllegal = false;
};
