/*
 * Fills one record from a reply object whose keys may belong to different kinds of entry. create
 * passes each pair to setValueForKey, and a field whose key does not come stays empty.
 */
#include "app/Shared/Plaza/Model/SquareModel.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<SquareModel> SquareModel::create(const foundation::Value& dictionary) {
  return createPlazaRecord<SquareModel>(dictionary);
}

void SquareModel::setValueForKey(const foundation::Value& value, std::string_view key) {
  // The table is built anew on each call because it points at this record's own members.
  // "work_num" and "works_num" are two separate keys with a field each, as are "create_time",
  // "concern_time" and "updatetime", so a key must match in full.
  setPlazaTextField({{"cdn", &cdn},
                     {"src_server_id", &src_server_id},
                     {"id", &ID},
                     {"label_id", &label_id},
                     {"thumb", &thumb},
                     {"labelname", &labelname},
                     {"author", &author},
                     {"create_time", &create_time},
                     {"userid", &userid},
                     {"works_num", &works_num},
                     {"bookid", &bookid},
                     {"book_type", &book_type},
                     {"rank_id", &rank_id},
                     {"nickname", &nickname},
                     {"head", &head},
                     {"attr", &attr},
                     {"title", &title},
                     {"work_num", &work_num},
                     {"description", &Description},
                     {"concern_id", &concern_id},
                     {"gx_type", &gx_type},
                     {"concern_time", &concern_time},
                     {"updatetime", &updatetime},
                     {"views", &views},
                     {"update_chapter_name", &update_chapter_name}},
                    key, value);
}
