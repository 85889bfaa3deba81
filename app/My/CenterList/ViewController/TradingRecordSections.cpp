/*
 * Groups records by month while the list grows at both ends. Appending compares a record's month
 * with the bottom section's, inserting with the top one's, and a lone section is both, so the
 * first one sets both months. Sections and headers are changed in pairs to keep their indexes
 * matched.
 */
#include "app/My/CenterList/ViewController/TradingRecordSections.h"

#include "app/My/CenterList/ViewController/TradingRecordModel.h"

using foundation::Value;

namespace {

std::string recordMonth(const Value& record) {
  const Value* time = foundation::find(record, "committime");
  return TradingRecordModel::monthKey(time ? *time : Value());
}

}  // namespace

void TradingRecordSections::noteID(const Value& record) {
  const long long id = foundation::integerValue(record, "id");
  if (id > _biggestDicID) _biggestDicID = id;
}

void TradingRecordSections::appendRecords(const Value& records) {
  if (!records.is_array()) return;
  for (const Value& record : records) {
    noteID(record);
    const std::string month = recordMonth(record);
    auto model = TradingRecordModel::initWithDataDic(record);
    // Only the bottom section is compared, so grouping relies on the order of the input: 2017-03,
    // 2017-03, 2017-02 gives sections of two and one.
    if (!_sections.empty() && month == _compareTimeForMonth) {
      _sections.back().push_back(model);
      continue;
    }
    _compareTimeForMonth = month;
    if (_sections.empty()) _compareOriginalTimeForMonth = month;
    _headers.push_back(TradingRecordModel::monthHeader(month));
    _sections.push_back({model});
  }
}

bool TradingRecordSections::insertNewerRecords(const Value& records) {
  if (!records.is_array() || records.empty()) return false;
  if (foundation::integerValue(records.front(), "id") == _biggestDicID) return false;
  std::vector<Value> newly;
  // With 10 as the largest id, a reply of 13, 12, 10 leaves 12, 13 here. The filter has to finish
  // before noteID raises the maximum, or 13 would shut out 12.
  for (const Value& record : records) {
    if (foundation::integerValue(record, "id") > _biggestDicID) newly.insert(newly.begin(), record);
  }
  bool added = false;
  for (const Value& record : newly) {
    noteID(record);
    const std::string month = recordMonth(record);
    auto model = TradingRecordModel::initWithDataDic(record);
    added = true;
    if (!_sections.empty() && month == _compareOriginalTimeForMonth) {
      _sections.front().insert(_sections.front().begin(), model);
      continue;
    }
    const bool wasEmpty = _sections.empty();
    _compareOriginalTimeForMonth = month;
    _sections.insert(_sections.begin(), Section{model});
    _headers.insert(_headers.begin(), TradingRecordModel::monthHeader(month));
    if (wasEmpty) _compareTimeForMonth = month;
  }
  return added;
}
