/*
 * Fills a report entry from a reply dictionary through a table that pairs each key with the string
 * member it goes to, so a new field needs a member and a line in that table.
 */
#include "app/Circle/CircleManage/CircleReportListModel.h"

#include <utility>

std::shared_ptr<CircleReportListModel> CircleReportListModel::create() {
  return std::make_shared<CircleReportListModel>();
}

void CircleReportListModel::setValuesForKeysWithDictionary(const foundation::Value& dictionary) {
  const std::pair<const char*, std::string CircleReportListModel::*> fields[] = {
      {"id", &CircleReportListModel::idStr},
      {"target_type", &CircleReportListModel::target_type},
      {"target_id", &CircleReportListModel::target_id},
      {"past_content", &CircleReportListModel::past_content},
      {"past_userid", &CircleReportListModel::past_userid},
      {"past_username", &CircleReportListModel::past_username},
      {"past_time", &CircleReportListModel::past_time},
      {"cause_type", &CircleReportListModel::cause_type},
      {"input_time", &CircleReportListModel::input_time},
      {"circle_id", &CircleReportListModel::circle_id},
      {"circle_name", &CircleReportListModel::circle_name},
      {"num", &CircleReportListModel::num},
      {"head", &CircleReportListModel::head},
      {"link_id", &CircleReportListModel::link_id},
  };
  for (const auto& [key, field] : fields) {
    // An absent key leaves its member as it was, so filling an entry twice merges the two
    // dictionaries. From {"id": 12} alone, idStr becomes "12" and the rest stays.
    if (foundation::hasKey(dictionary, key)) this->*field = foundation::stringValue(dictionary, key);
  }
}

// The type is held as text but compared as a number.
bool CircleReportListModel::isPost() const { return foundation::intValue(foundation::Value(target_type)) == 0; }
