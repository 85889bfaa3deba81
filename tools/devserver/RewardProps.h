// The reward props readers give books, in the order of their goods ids (from
// 1): four paid in coins, two in points. The props list, the reward records
// of the books and the props' pictures all read them here.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace devserver {

struct RewardProp {
  std::string_view name;
  int price = 0;
  bool points = false;  // paid in points, else in coins
};

class RewardProps {
 public:
  // The props paid in coins come first.
  static constexpr std::size_t kCoinPropCount = 4;

  static std::span<const RewardProp> all();
  // The prop of a goods id from 1; nullptr for any other number.
  static const RewardProp* numbered(int number);
};

}  // namespace devserver
