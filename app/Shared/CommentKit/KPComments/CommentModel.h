// The comment record of the comic and novel detail pages: the shared
// comment record, filled by key alone (content stays as the server sent it).
#pragma once

#include <memory>

#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"

class CommentModel : public TMCommentModel {
 public:
  // A record filled by key from a comment item, without the creation corrections.
  static std::shared_ptr<CommentModel> modelWithDictionary(const foundation::Value& item);
};
