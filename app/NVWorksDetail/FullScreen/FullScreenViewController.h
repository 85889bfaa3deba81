// The full-screen picture viewer: the pictures of a work, a
// comment or a post on black, one per page, paged sideways, each zooming
// between 1 and 2. A single tap on a picture slides the top bar (back,
// title, "保存") in or out; the bottom caption shows the title and "n/m".
// The opener sets every property before the push: the pages are built when
// the view loads. "保存" saves the picture of the page shown to the photo
// album once it has loaded (before that it does nothing) and answers with
// an alert.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/NVWorksDetail/FullScreen/PhotoScrollView.h"
#include "app/NVWorksDetail/FullScreen/TopMenuView.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"

class WorkPicModel;
namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class FullScreenViewController : public FatherViewController,
                                 public TopMenuViewDelegate,
                                 public PhotoScrollViewDelegate,
                                 public ui::ScrollViewDelegate {
 public:
  static constexpr int kPageTagBase = 1000;
  static constexpr double kTopBarHeight = 60;
  static constexpr double kSlideDuration = 0.25;
  static constexpr const char* kSavedTitle = "保存到相册成功";
  static constexpr const char* kSaveFailedTitle = "保存到相册失败";
  static constexpr const char* kAlertButton = "知道了";

  static std::shared_ptr<FullScreenViewController> create();

  void setVcTitle(std::string title) { _vcTitle = std::move(title); }
  const std::string& VcTitle() const { return _vcTitle; }
  void setImageCount(long count) { _imageCount = count; }
  long imageCount() const { return _imageCount; }
  void setBigPicArray(std::vector<std::string> urls) { _bigPicArray = std::move(urls); }
  const std::vector<std::string>& bigPicArray() const { return _bigPicArray; }
  void setPicModelArr(std::vector<std::shared_ptr<WorkPicModel>> models) { _picModelArr = std::move(models); }
  const std::vector<std::shared_ptr<WorkPicModel>>& picModelArr() const { return _picModelArr; }
  void setCurrentIndex(long index) { _currentIndex = index; }
  long currentIndex() const { return _currentIndex; }
  void setWorks_id(std::string worksID) { _worksID = std::move(worksID); }
  const std::string& works_id() const { return _worksID; }

  // The text's size in the system font of that size, in a 300 × 3000 box.
  static ui::Size calculationWidthWithStr(const std::string& text, double fontSize);

  std::shared_ptr<ui::ScrollView> bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<PhotoScrollView> pageAt(long index) const;
  const std::vector<std::shared_ptr<ui::ImageView>>& imageViewArray() const { return _imageViewArray; }
  std::shared_ptr<TopMenuView> topView() const { return _topView; }
  std::shared_ptr<ui::View> leftBottomView() const { return _leftBottomView; }
  std::shared_ptr<ui::Label> currentOfAllPageLabel() const { return _currentOfAllPageLabel; }
  long currentPage() const { return _currentPage; }
  bool isClickImage() const { return _isClickImage; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void backButtonClicked() override;
  void shareButtonClicked() override;
  void tapBtnActionClicked() override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  // Hands the picture to the photo album; the completion shows the alert.
  void saveImageToPhotos(const std::shared_ptr<const graphics::Image>& image);

 protected:
  FullScreenViewController() = default;

 private:
  void createLeftBottomView();
  void creatTopMenuView();
  void slideTopBar(bool shown);
  void image_didFinishSavingWithError(const std::string& error);

  std::string _vcTitle;
  long _imageCount = 0;
  std::vector<std::string> _bigPicArray;
  std::vector<std::shared_ptr<WorkPicModel>> _picModelArr;
  long _currentIndex = 0;
  std::string _worksID;

  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::vector<std::shared_ptr<ui::ImageView>> _imageViewArray;
  long _currentPage = 0;
  bool _isClickImage = false;
  std::shared_ptr<TopMenuView> _topView;
  std::shared_ptr<ui::View> _leftBottomView;
  std::shared_ptr<ui::Label> _currentOfAllPageLabel;
};
