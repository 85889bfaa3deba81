// The daily tasks of the task list and what each pays, the days each user
// was paid for each task, and the experience the users gained from them. The
// task list announces these rewards and shows a task paid today as done; the
// requests that complete a task pay the same rewards once a day: the points
// to the chapter shop's balances (with a bill line), the experience here.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

  // Pays the task unless the user was paid for it on day (a server day,
  // ServerContext::today): credits its points (a bill line titled record)
  // and experience, and answers the "get_score" record the app shows.
  // Nullopt when the task was paid on day already.
  std::optional<foundation::Value> complete(const std::string& userId, std::string_view taskId, std::string record,
                                            const std::string& day, ChapterShop& shop);
  // What a request that completes a task answers as "get_score": the record,
  // or an empty list when the task was paid on day already.
  foundation::Value score(const std::string& userId, std::string_view taskId, std::string record,
                          const std::string& day, ChapterShop& shop);
  bool paidOn(const std::string& userId, std::string_view taskId, const std::string& day) const;
  int experience(const std::string& userId) const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, int> _experience;
  // The last day each (user, task) was paid.
  std::map<std::pair<std::string, std::string>, std::string> _paidDays;
};

}  // namespace devserver
