// The picture viewer of the novel screens: shows bigPicArray[currentIndex]
// under the book's name. isFromXiangqing and isFromChatu name the opener
// (both NO from a comic detail page).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class WorkPicModel;

class NVChatuViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVChatuViewController> create();

  bool isFromXiangqing = false;
  bool isFromChatu = false;
  std::string bookName;
  std::string bookId;
  std::string authorName;
  long imageCount = 0;
  long currentIndex = 0;
  std::vector<std::string> bigPicArray;
  std::vector<std::shared_ptr<WorkPicModel>> picModelArr;

  // The picture shown.
  std::shared_ptr<ui::ImageView> pictureView() const { return _pictureView; }

  void viewDidLoad() override;

 protected:
  NVChatuViewController() = default;

 private:
  std::shared_ptr<ui::ImageView> _pictureView;
};
