// Works waiting in the upload queue as the publish screen leaves them: the
// pictures pic_0 ... of a folder under Documents/test/ (1, 2, ... pixels
// wide, so a server can tell which page it got) and the queue's row.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"

namespace queuedworks {

inline SendDataModel queueWork(const std::string& folder, int pages, const std::string& content,
                               const std::string& state = "3") {
  const auto directory = foundation::Sandbox::documentsDirectory() / "test" / folder;
  std::filesystem::create_directories(directory);
  for (int page = 0; page < pages; ++page) {
    auto picture = graphics::Image::solidColor(graphics::Color::rgba(0.2, 0.4, 0.8), {double(page + 1), 4});
    const auto png = picture->pngData();
    std::ofstream(directory / ("pic_" + std::to_string(page) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
  SendDataModel work;
  work.imagePathsStr = "test/" + folder;
  work.contentStr = content;
  work.allPages = std::to_string(pages);
  work.userid = "101";
  work.uploadType = state;
  work.worksID = "0";
  work.theme_id = "301";
  TableManager::createTable();
  TableManager::addData(work);
  return work;
}

inline std::vector<SendDataModel> queue() {
  return TableManager::getAllData().value_or(std::vector<SendDataModel>());
}

inline bool folderExists(const SendDataModel& work) {
  return std::filesystem::exists(foundation::Sandbox::documentsDirectory() / work.imagePathsStr);
}

}  // namespace queuedworks
