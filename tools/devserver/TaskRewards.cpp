#include "tools/devserver/TaskRewards.h"

#include <algorithm>

#include "tools/devserver/ChapterShop.h"

namespace devserver {

const std::vector<TaskReward>& TaskRewards::tasks() {
  static const std::vector<TaskReward> kTasks{{kSignIn, "每日签到", 10, 5},
                                              {kShare, "分享作品", 5, 5},
                                              {kReading, "阅读漫画", 5, 5},
                                              {kPlazaPraise, "广场点赞", 2, 2}};
  return kTasks;
}

const TaskReward& TaskRewards::task(std::string_view id) {
  const auto& all = tasks();
  const auto found = std::find_if(all.begin(), all.end(), [id](const TaskReward& task) { return task.id == id; });
  return found == all.end() ? all.front() : *found;
}

std::string TaskRewards::description(const TaskReward& task) {
  return "奖励: 经验+" + std::to_string(task.experience) + " Zibb坷垃+" + std::to_string(task.points);
}

void TaskRewards::credit(const std::string& userId, const TaskReward& task, std::string record, ChapterShop& shop) {
  shop.earnPoints(userId, task.points, std::move(record));
  std::lock_guard lock(_mutex);
  _experience[userId] += task.experience;
}

foundation::Value TaskRewards::complete(const std::string& userId, std::string_view taskId, std::string record,
                                        ChapterShop& shop) {
  const TaskReward& done = task(taskId);
  credit(userId, done, record, shop);
  return foundation::Value{{"record", record},
                           {"add_score", std::to_string(done.points)},
                           {"add_exp", std::to_string(done.experience)},
                           {"reward", foundation::Value::array()}};
}

int TaskRewards::experience(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  const auto found = _experience.find(userId);
  return found == _experience.end() ? 0 : found->second;
}

}  // namespace devserver
