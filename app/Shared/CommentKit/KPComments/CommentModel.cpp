/*
 * Creates an empty record and lets the inherited key-based setter fill it.
 */
#include "app/Shared/CommentKit/KPComments/CommentModel.h"

std::shared_ptr<CommentModel> CommentModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<CommentModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}
