// One work published from the image editor and waiting in the upload queue.
// uploadType: "3" queued, "1" uploading, "2" failed.
#pragma once

#include <string>

struct SendDataModel {
  std::string imagePathsStr;  // the pictures' folder under Documents; the row's key
  std::string contentStr;
  std::string allPages;
  std::string userid;
  std::string uploadType;
  std::string worksID = "0";
  std::string theme_id;
};
