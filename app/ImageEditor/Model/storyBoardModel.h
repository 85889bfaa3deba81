// One storyboard template of the library "StroyBoardLibrary.plist": its
// design canvas ("SuperViewInfo") and its panels ("SubViewArray").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Model/TemplateModel.h"
#include "platform/foundation/Value.h"

class storyBoardModel : public TemplateModel {
 public:
  foundation::Value SuperViewInfo = foundation::Value::object();
  foundation::Value SubViewArray = foundation::Value::array();

  static std::shared_ptr<storyBoardModel> create(const foundation::Value& entry);
  void setValueForKey(const foundation::Value& value, const std::string& key) override;

  // The template as a storyboard page takes it: "SuperViewInfo" and "SubViewArray".
  foundation::Value plistDic() const;

  // The library's entries in order; empty when the resource is missing or unreadable.
  static foundation::Value libraryEntries();
  static std::vector<std::shared_ptr<storyBoardModel>> library();
};
