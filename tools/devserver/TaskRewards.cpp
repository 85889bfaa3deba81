/*
 * Keeps the fixed task list and pays each user for a task at most once per day. Requests go
 * through score or complete, which note the day and add the experience under the mutex and then
 * credit the points to the shop; paidOn and experience read the same two maps under that mutex.
 */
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

// An id not in the list gets the first task, sign-in.
const TaskReward& TaskRewards::task(std::string_view id) {
  const auto& all = tasks();
  const auto found = std::find_if(all.begin(), all.end(), [id](const TaskReward& task) { return task.id == id; });
  return found == all.end() ? all.front() : *found;
}

std::string TaskRewards::description(const TaskReward& task) {
  return "奖励: 经验+" + std::to_string(task.experience) + " Zibb坷垃+" + std::to_string(task.points);
}

std::optional<foundation::Value> TaskRewards::complete(const std::string& userId, std::string_view taskId,
                                                       std::string record, const std::string& day,
                                                       ChapterShop& shop) {
  const TaskReward& done = task(taskId);
  {
    std::lock_guard lock(_mutex);
    // A pair not seen before starts with an empty day, which differs from a real one. Just the
    // latest day is kept, so any other day pays again.
    std::string& paidDay = _paidDays[{userId, done.id}];
    if (paidDay == day) return std::nullopt;
    // Noting the day under the same lock as the check keeps two requests at once from both being
    // paid.
    paidDay = day;
    _experience[userId] += done.experience;
  }
  // Called after the lock is released, so the shop's work never runs under this mutex.
  shop.earnPoints(userId, done.points, record);
  return foundation::Value{{"record", record},
                           {"add_score", std::to_string(done.points)},
                           {"add_exp", std::to_string(done.experience)},
                           {"reward", foundation::Value::array()}};
}

foundation::Value TaskRewards::score(const std::string& userId, std::string_view taskId, std::string record,
                                     const std::string& day, ChapterShop& shop) {
  return complete(userId, taskId, std::move(record), day, shop).value_or(foundation::Value::array());
}

bool TaskRewards::paidOn(const std::string& userId, std::string_view taskId, const std::string& day) const {
  std::lock_guard lock(_mutex);
  const auto found = _paidDays.find({userId, std::string(taskId)});
  return found != _paidDays.end() && found->second == day;
}

int TaskRewards::experience(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  const auto found = _experience.find(userId);
  return found == _experience.end() ? 0 : found->second;
}

}  // namespace devserver
