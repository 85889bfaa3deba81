/*
 * Turns one decoded search entry into a model by copying a fixed set of keys as text.
 */
#include "app/ComicSquare/Search/PlazaSearchModel.h"

std::shared_ptr<PlazaSearchModel> PlazaSearchModel::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaSearchModel>();
  // Input that is not an object gives a model whose strings are all empty, so the caller always
  // gets a model, not null.
  if (!dictionary.is_object()) return model;
  const auto text = [&dictionary](const char* key) { return foundation::stringValue(dictionary, key); };
  model->ID = text("id");
  model->name = text("name");
  model->userid = text("userid");
  model->nickname = text("nickname");
  model->head = text("head");
  model->title = text("title");
  model->thumb = text("thumb");
  model->labelname = text("labelname");
  model->works_num = text("works_num");
  model->bookid = text("bookid");
  model->book_type = text("book_type");
  return model;
}
