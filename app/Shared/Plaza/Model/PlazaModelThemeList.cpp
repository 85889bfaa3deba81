#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelThemeList> PlazaModelThemeList::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelThemeList>(dictionary);
}

void PlazaModelThemeList::setValueForKey(const foundation::Value& value, std::string_view key) {
  setPlazaTextField({{"id", &ID},
                     {"cdn", &cdn},
                     {"title", &title},
                     {"thumb", &thumb},
                     {"label_id", &label_id},
                     {"labelname", &labelname},
                     {"create_time", &create_time},
                     {"work_num", &work_num},
                     {"bookid", &bookid},
                     {"book_type", &book_type},
                     {"introduction", &introduction}},
                    key, value);
}
