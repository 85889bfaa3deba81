// A novel of a tag list.
#pragma once

#include <memory>

#include "app/Ranking/Class/ClassficationRecord.h"
#include "platform/foundation/Value.h"

class NVClassficationModel : public ClassficationRecord {
 public:
  static std::shared_ptr<NVClassficationModel> modelWithDictionary(const foundation::Value& dic) {
    auto model = std::make_shared<NVClassficationModel>();
    model->setValuesForKeysWithDictionary(dic);
    return model;
  }
  // The detail page's first values; a field the record lacks leaves its key out.
  foundation::Value basicInfoDic() const {
    foundation::Value info = foundation::Value::object();
    const std::pair<const char*, const Text*> fields[] = {
        {"thumb_big", &thumb_big}, {"title", &title},     {"author", &author},
        {"description", &descriptionStr}, {"bookid", &bookid}, {"gx_type", &gx_type},
        {"status_bz", &status_bz}, {"update_chapter_name", &update_chapter_name}, {"updatetime", &updatetime}};
    for (const auto& [key, value] : fields) {
      if (*value) info[key] = **value;
    }
    return info;
  }
};
