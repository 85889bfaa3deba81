// A comment of a comic's comment list as the first comment screens keep it:
// the shared comment model with the book it belongs to.
#pragma once

#include <memory>
#include <string>

#include "app/Comments/TMComments/TMCommentModel.h"

class CommentModel : public TMCommentModel {
 public:
  // A model filled by key from a comment item.
  static std::shared_ptr<CommentModel> modelWithDictionary(const foundation::Value& item);

  void setValuesForKeysWithDictionary(const foundation::Value& item) override;
  foundation::Value dictionary() const override;

  std::string bookid;
};
