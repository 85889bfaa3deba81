// One volume of a novel's book tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class NVNovelChapterModel;

class NVNovelVolumeModel {
 public:
  static std::shared_ptr<NVNovelVolumeModel> create() {
    return std::shared_ptr<NVNovelVolumeModel>(new NVNovelVolumeModel());
  }
  // A volume without chapters from a chapter record's "sid", "sname", "spage".
  static std::shared_ptr<NVNovelVolumeModel> getInstanceWithDic(const foundation::Value& record);

  unsigned state = 0;
  std::string volumeID;
  std::string volumeName;
  std::string volumePageIndex;  // "spage"
  std::vector<std::shared_ptr<NVNovelChapterModel>> chapters;

  std::shared_ptr<NVNovelChapterModel> selectChapter(const std::string& chapterID) const;

 private:
  NVNovelVolumeModel() = default;
};
