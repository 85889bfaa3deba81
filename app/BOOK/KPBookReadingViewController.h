// The paged comic reader (view_type 0), on the reader base: the stored
// reading mode (pages side by side, or scrolling) and orientation (portrait,
// or an emulated landscape), tap zones that turn pages, the tool bars, the
// brightness and picture-quality panel, the chapter list, the comment count
// of the current chapter, the share link and the tail page after the last
// chapter. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "platform/foundation/Subscription.h"

class KPBookReadingViewController : public KPBaseReadingViewController {
 public:
  static constexpr const char* kReadModelKey = "key_ReadModel";
  static constexpr const char* kDeviceOrientationKey = "key_DeviceOrientation";
  static constexpr const char* kUseSystemLightKey = "key_UseSystemLight";
  static constexpr const char* kCustomLightKey = "key_CustomLight";
  static constexpr const char* kReadLightNotification = "readLight";
  static constexpr const char* kCommentCountPath = "app/?c=Comment&a=get_chapter_comment_num";
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";

  static std::shared_ptr<KPBookReadingViewController> create();

  // 1 pages side by side (the default), 0 scrolling.
  long watchModel() const override;
  void setWacthModel(long model);
  // 1 portrait (the default), 3 landscape.
  long orientation() const override;
  void setOrientation(long orientation);
  // The quality chosen for the network in use: 0 high, 1 normal, 2 smooth.
  unsigned long imageQualityType() const;
  unsigned long imageQuality() override;
  // Stored for the network in use; nothing without a known network.
  void setImageQuality(unsigned long quality);
  // Applies the reader's brightness: the system's or its own.
  void changeReadLight();

  const std::string& chapterCommentNum() const { return _chapterCommentNum; }

  // Taps: the left quarter (or top) turns back, the right quarter (or
  // bottom) forward, the middle shows the bars.
  void tapGesHandler(ui::GestureRecognizer& recognizer) override;
  void beginScroll() override;
  void didRequestedIamgesInfoAndConvertToChapterModel(
      const std::shared_ptr<KPBookReadingChpaterModel>& chapter) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return true; }
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
  ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

 protected:
  KPBookReadingViewController() = default;

 private:
  void requestChapterCommentCount(const std::string& chapterID);
  void applyOrientationTransform();

  std::string _chapterCommentNum;
};
