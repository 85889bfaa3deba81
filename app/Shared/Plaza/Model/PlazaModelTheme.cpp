#include "app/Shared/Plaza/Model/PlazaModelTheme.h"

#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelTheme> PlazaModelTheme::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaModelTheme>();
  if (!dictionary.is_object()) return model;
  for (const auto& [key, value] : dictionary.items()) model->setValueForKey(value, key);
  return model;
}

void PlazaModelTheme::setValueForKey(const foundation::Value& value, std::string_view key) {
  if (key == "praise") {
    praise = PlazaCount::read(value);
    return;
  }
  if (key == "share_count") {
    share_count = PlazaCount::read(value);
    return;
  }
  if (key == "comment_num") hasCommentNum = true;
  setPlazaTextField({{"id", &ID},
                     {"userid", &userid},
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
                     {"thid", &thid}},
                    key, value);
}

std::string PlazaModelTheme::praiseText() const { return PlazaCount::capped(praise); }

std::string PlazaModelTheme::shareText() const { return PlazaCount::capped(share_count); }
