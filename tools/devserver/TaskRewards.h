// The daily tasks of the task list and what each pays, and the experience
// the users gained from them. The task list announces these rewards and the
// requests that complete a task credit the same ones: the points to the
// chapter shop's balances (with a bill line), the experience here.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class ChapterShop;

struct TaskReward {
  std::string id;
  std::string name;
  int experience = 0;
  int points = 0;
};

class TaskRewards {
 public:
  static constexpr const char* kSignIn = "1";
  static constexpr const char* kShare = "2";
  static constexpr const char* kReading = "4";
  static constexpr const char* kPlazaPraise = "5";

  // The tasks in the order of the task list.
  static const std::vector<TaskReward>& tasks();
  static const TaskReward& task(std::string_view id);
  // "奖励: 经验+10 Zibb坷垃+5".
  static std::string description(const TaskReward& task);

  // Credits the task's points (a bill line titled record) and experience.
  void credit(const std::string& userId, const TaskReward& task, std::string record, ChapterShop& shop);
  // Credits the task and answers the "get_score" record the app shows.
  foundation::Value complete(const std::string& userId, std::string_view taskId, std::string record,
                             ChapterShop& shop);
  int experience(const std::string& userId) const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, int> _experience;
};

}  // namespace devserver
