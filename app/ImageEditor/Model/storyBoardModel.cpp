/*
 * Reads the storyboard templates from the bundled property list and turns each entry into a model
 * through key-value filling. plistDic() goes the other way and gives back just the canvas and the
 * panels, without the preview name.
 */
#include "app/ImageEditor/Model/storyBoardModel.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

std::shared_ptr<storyBoardModel> storyBoardModel::create(const foundation::Value& entry) {
  auto model = std::make_shared<storyBoardModel>();
  // An entry of another type still yields a model, with an empty canvas and no panels.
  if (entry.is_object()) {
    for (auto it = entry.begin(); it != entry.end(); ++it) model->setValueForKey(it.value(), it.key());
  }
  return model;
}

void storyBoardModel::setValueForKey(const foundation::Value& value, const std::string& key) {
  if (key == "SuperViewInfo" && value.is_object()) {
    SuperViewInfo = value;
  } else if (key == "SubViewArray" && value.is_array()) {
    SubViewArray = value;
  } else {
    // A canvas or panel list of the wrong type also ends up here and is ignored, so the defaults
    // stay.
    TemplateModel::setValueForKey(value, key);
  }
}

foundation::Value storyBoardModel::plistDic() const {
  foundation::Value dic = foundation::Value::object();
  dic["SuperViewInfo"] = SuperViewInfo;
  dic["SubViewArray"] = SubViewArray;
  return dic;
}

foundation::Value storyBoardModel::libraryEntries() {
  const auto path = foundation::Bundle::pathForResource("StroyBoardLibrary", "plist");
  if (!path) return foundation::Value::array();
  auto library = foundation::PropertyList::readFile(*path);
  if (!library || !library->is_array()) return foundation::Value::array();
  return *library;
}

std::vector<std::shared_ptr<storyBoardModel>> storyBoardModel::library() {
  std::vector<std::shared_ptr<storyBoardModel>> models;
  // No entry is skipped, so a model's position equals its entry's position in libraryEntries().
  for (const auto& entry : libraryEntries()) models.push_back(create(entry));
  return models;
}
