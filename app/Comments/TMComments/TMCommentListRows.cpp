/*
 * Turns comment models into text-layout jobs, and takes one comment out of a list and its table
 * together. Neither function keeps state: the caller owns the rows and the table.
 */
#include "app/Comments/TMComments/TMCommentListRows.h"

#include <algorithm>
#include <cstdio>

#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/ui/TableView.h"

using foundation::Value;

Value TMCommentListRows::faceLayoutJobs(const std::vector<std::shared_ptr<TMCommentModel>>& comments) {
  Value jobs = Value::array();
  char width[64];
  for (const auto& model : comments) {
    std::snprintf(width, sizeof width, "%f", model->maxWidth());
    jobs.push_back(Value{{"commentStr", model->mainCommentStr()}, {"width", width}});
    // The reply's job directly follows its comment's, so a comment with a quote yields two jobs
    // and one without yields one.
    if (const auto reply = model->replyCommentStr()) {
      std::snprintf(width, sizeof width, "%f", model->replyMaxWidth().value_or(0));
      jobs.push_back(Value{{"commentStr", *reply}, {"width", width}});
    }
  }
  return jobs;
}

void TMCommentListRows::removeComment(std::vector<std::shared_ptr<TMCommentModel>>& rows, ui::TableView* table,
                                      const std::string& commentid) {
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::shared_ptr<TMCommentModel>& model) { return model->ID == commentid; });
  if (found == rows.end()) return;
  // The index is taken before erase invalidates the iterator, and rows shrinks before the table
  // deletes, so a table that recounts its rows during the deletion sees the new size.
  const long row = found - rows.begin();
  rows.erase(found);
  if (table) table->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::left);
}
