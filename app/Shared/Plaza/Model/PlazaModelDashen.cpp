#include "app/Shared/Plaza/Model/PlazaModelDashen.h"

#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelDashen> PlazaModelDashen::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaModelDashen>();
  if (!dictionary.is_object()) return model;
  for (const auto& [key, value] : dictionary.items()) model->setValueForKey(value, key);
  return model;
}

void PlazaModelDashen::setValueForKey(const foundation::Value& value, std::string_view key) {
  if (key == "praise") {
    praise = PlazaCount::read(value);
    return;
  }
  if (key == "share_count") {
    share_count = PlazaCount::read(value);
    return;
  }
  if (key == "work_pic") {
    // Only object entries are pictures.
    work_pic = foundation::Value::array();
    if (value.is_array()) {
      for (const auto& entry : value) {
        if (entry.is_object()) work_pic.push_back(entry);
      }
    }
    return;
  }
  if (key == "comment_num") hasCommentNum = true;
  setPlazaTextField({{"id", &ID},
                     {"userid", &dashenid},
                     {"author", &author},
                     {"head", &head},
                     {"content", &content},
                     {"title", &title},
                     {"thumb", &thumb},
                     {"cdn", &cdn},
                     {"src_server_id", &src_server_id},
                     {"w", &w},
                     {"h", &h},
                     {"page_count", &page_count},
                     {"comment_num", &comment_num},
                     {"thid", &thid},
                     {"praised", &praised},
                     {"time", &time}},
                    key, value);
}

std::string PlazaModelDashen::praiseText() const { return PlazaCount::capped(praise); }

std::string PlazaModelDashen::shareText() const { return PlazaCount::capped(share_count); }
