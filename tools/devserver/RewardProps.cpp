/*
 * Serves a fixed table of props, whole or by number. A prop's number is its index plus one, so 5
 * is the first points prop, and inserting an entry renumbers those after it.
 */
#include "tools/devserver/RewardProps.h"

#include <array>

namespace devserver {

namespace {

constexpr std::array<RewardProp, 6> kProps{{{"鲜花", 10, false},
                                            {"咖啡", 50, false},
                                            {"蛋糕", 100, false},
                                            {"火箭", 500, false},
                                            {"小纸条", 20, true},
                                            {"掌声", 100, true}}};

}  // namespace

std::span<const RewardProp> RewardProps::all() { return kProps; }

const RewardProp* RewardProps::numbered(int number) {
  if (number < 1 || number > static_cast<int>(kProps.size())) return nullptr;
  return &kProps[static_cast<std::size_t>(number - 1)];
}

}  // namespace devserver
