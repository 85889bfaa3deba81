// A banner or topic item of the novel home: picture, title and what a tap
// opens. Fields take the item's values as text; a missing key leaves "".
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVHomeLunBoModel {
 public:
  static std::shared_ptr<NVHomeLunBoModel> initWithHomeLunBoDic(const foundation::Value& dic);

  std::string advertise_type;  // topic slot "2" to "7"
  std::string cover;
  std::string man_id;  // a book id, or a web address when type says so
  std::string title;
  // Banner: "1" opens a web page, anything else a novel. Topic: 0 a topic
  // list, 1 a web page.
  std::string type;
  std::string type_str;
};
