#include "app/Comments/TMComments/TMCommentListRows.h"

#include <cstdio>

#include "app/Comments/TMComments/TMCommentModel.h"

using foundation::Value;

Value TMCommentListRows::faceLayoutJobs(const std::vector<std::shared_ptr<TMCommentModel>>& comments) {
  Value jobs = Value::array();
  char width[64];
  for (const auto& model : comments) {
    std::snprintf(width, sizeof width, "%f", model->maxWidth());
    jobs.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", width}});
    if (const auto reply = model->replyCommentStr()) {
      std::snprintf(width, sizeof width, "%f", model->replyMaxWidth().value_or(0));
      jobs.push_back(Value{{"commentStr", *reply}, {"width", width}});
    }
  }
  return jobs;
}
