// The records of a trade list grouped into month sections, newest first:
// a first page and further pages join at the bottom, records newer than any
// seen so far (by "id") go on top. Section i has header i ("2017年03月").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class TradingRecordModel;

class TradingRecordSections {
 public:
  using Section = std::vector<std::shared_ptr<TradingRecordModel>>;

  // Appends the reply's records in order, each to the bottom section when
  // its month is the bottom one's, else to a new section below.
  void appendRecords(const foundation::Value& records);
  // Puts the records with an id above the largest seen on top, oldest
  // first, so the newest ends up first. False when the first record's id is
  // the largest seen already (nothing new).
  bool insertNewerRecords(const foundation::Value& records);

  bool empty() const { return _sections.empty(); }
  const std::vector<Section>& sections() const { return _sections; }
  const std::vector<std::string>& headers() const { return _headers; }
  long long biggestDicID() const { return _biggestDicID; }
  std::size_t bottomSectionSize() const { return _sections.empty() ? 0 : _sections.back().size(); }

 private:
  void noteID(const foundation::Value& record);

  std::vector<Section> _sections;
  std::vector<std::string> _headers;
  std::string _compareOriginalTimeForMonth;  // the top section's month
  std::string _compareTimeForMonth;          // the bottom section's month
  long long _biggestDicID = 0;
};
