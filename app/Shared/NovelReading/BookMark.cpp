/*
 * Extends the key lookup of a mark with the bookmark's own fields, and passes storing and deleting
 * on to the shared novel database. The user id is read at the moment of each call, so a row
 * belongs to whoever is logged in then.
 */
#include "app/Shared/NovelReading/BookMark.h"

#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/foundation/Dates.h"

E_Mark::Text* BookMark::field(std::string_view key) {
  if (key == "content") return &content;
  if (key == "markTime") return &markTime;
  return E_Mark::field(key);
}

void BookMark::addLocalBookMark(const BookMark& mark) {
  NVDataBase::dataBase().addBookMark(mark, NVNovelDownloader::userID());
}

void BookMark::deleteLocalBookMark(const BookMark& mark) {
  NVDataBase::dataBase().deleteBookMark(mark, NVNovelDownloader::userID());
}

std::string BookMark::markTimeText(foundation::TimeInterval time) {
  return foundation::Dates::format(time, "yyyy-MM-dd HH:mm:ss Z", "UTC");
}
