// Work on the rows of the vertical-comic hot and author comment lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class TMCommentModel;

namespace ui {
class TableView;
}  // namespace ui

class TMCommentListRows {
 public:
  // {"commentStr", "width"} jobs of the face-text service for a page: each
  // comment's text and, when it quotes one, the quoted reply's.
  static foundation::Value faceLayoutJobs(const std::vector<std::shared_ptr<TMCommentModel>>& comments);
  // Takes the comment out of rows and its row out of the table, when there
  // is one; an unknown id changes nothing.
  static void removeComment(std::vector<std::shared_ptr<TMCommentModel>>& rows, ui::TableView* table,
                            const std::string& commentid);
};
