// A reward entry of the older reward design: what was rewarded and its coin
// amount, with sample values until set.
#pragma once

#include <string>

class RewardModel {
 public:
  std::string rewardThing = "打赏***道具";
  std::string daibi = "-3600";
};
