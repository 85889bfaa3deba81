// Work on the rows of the vertical-comic hot and author comment lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class TMCommentModel;

class TMCommentListRows {
 public:
  // {"commentStr", "width"} jobs of the face-text service for a page: each
  // comment's text and, when it quotes one, the quoted reply's.
  static foundation::Value faceLayoutJobs(const std::vector<std::shared_ptr<TMCommentModel>>& comments);
};
