// One volume of a novel's book tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Holds one volume's id, name, page index and shared chapter list as open fields; objects come
// from create(), since the constructor is private.
class NVNovelChapterModel;

class NVNovelVolumeModel {
 public:
  static std::shared_ptr<NVNovelVolumeModel> create() {
    return std::shared_ptr<NVNovelVolumeModel>(new NVNovelVolumeModel());
  }

  unsigned state = 0;
  std::string volumeID;
  std::string volumeName;
  std::string volumePageIndex;  // "spage"
  std::vector<std::shared_ptr<NVNovelChapterModel>> chapters;

 private:
  NVNovelVolumeModel() = default;
};
