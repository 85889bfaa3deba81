/*
 * Keeps recent search words in one of two databases, picked by the side fixed at construction. The
 * private helpers forward to that database, and record applies the order and size rules on top of
 * them. Stored rows are taken as oldest first, so the last row is the newest word and the listing
 * walks them backwards.
 */
#include "app/Ranking/Search/SearchHistoryStore.h"

#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/DataBase.h"

using foundation::Value;

Value SearchHistoryStore::storedRows() const {
  const Value rows =
      _side == Side::comic ? DataBase::sharedDataBase().selectSearchHis() : NVDataBase::dataBase().selectnvSearchHistory();
  // A reply that is not an array counts as no history, so callers can loop and count without
  // checking.
  return rows.is_array() ? rows : Value::array();
}

Value SearchHistoryStore::rowsNewestFirst() const {
  const Value stored = storedRows();
  Value rows = Value::array();
  for (auto row = stored.rbegin(); row != stored.rend(); ++row) rows.push_back(*row);
  return rows;
}

bool SearchHistoryStore::isEmpty() const { return storedRows().empty(); }

void SearchHistoryStore::add(const std::string& word, const std::string& time) {
  if (_side == Side::comic) {
    DataBase::sharedDataBase().addSearchHisWithContent(word, time);
  } else {
    NVDataBase::dataBase().addnvSearchHistoryWithContent(word, time);
  }
}

void SearchHistoryStore::remove(const std::string& word) {
  if (_side == Side::comic) {
    DataBase::sharedDataBase().deletesearchHisWithContent(word);
  } else {
    NVDataBase::dataBase().deletenvSearchHistoryWithContent(word);
  }
}

void SearchHistoryStore::removeOldest() {
  if (_side == Side::comic) {
    DataBase::sharedDataBase().deletesearchHisWithFirst();
  } else {
    NVDataBase::dataBase().deletenvSearchHistoryWithFirst();
  }
}

void SearchHistoryStore::deleteAll() {
  if (_side == Side::comic) {
    DataBase::sharedDataBase().deletesearchHis();
  } else {
    NVDataBase::dataBase().deletenvSearchHistory();
  }
}

bool SearchHistoryStore::record(const std::string& word, std::int64_t time) {
  const Value rows = storedRows();
  const std::string stamp = std::to_string(time);
  if (rows.empty()) {
    add(word, stamp);
    return true;
  }
  if (foundation::stringValue(rows.back(), "content") == word) return false;
  bool present = false;
  for (const Value& row : rows) present = present || foundation::stringValue(row, "content") == word;
  // Removing before adding makes the word the last row again. With 10 rows, a repeated word goes
  // 10, 9, 10, so the oldest must not be dropped as well; a new word drops the oldest instead.
  if (present) {
    remove(word);
  } else if (rows.size() >= kMaxWords) {
    removeOldest();
  }
  add(word, stamp);
  return true;
}
