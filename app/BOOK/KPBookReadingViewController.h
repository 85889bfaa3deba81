// The paged comic reader (view_type 0), on the reader base: the stored
// reading mode (pages side by side, or scrolling) and orientation (portrait,
// or an emulated landscape), tap zones that turn pages, the tool bars, the
// brightness and picture-quality panel, the chapter list, the comment count
// of the current chapter, the share link and the tail page after the last
// chapter. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BOOK/KPBottomSettingBar.h"
#include "app/BOOK/KPBrightnessView.h"
#include "app/BOOK/KPTopToolBar.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/Forward.h"

class ChapterListTableView;

class KPBookReadingViewController : public KPBaseReadingViewController,
                                    public KPTopToolBarDelegate,
                                    public KPBottomSettingBarDelegate,
                                    public KPBrightnessViewDelegate {
 public:
  static constexpr const char* kReadModelKey = "key_ReadModel";
  static constexpr const char* kDeviceOrientationKey = "key_DeviceOrientation";
  static constexpr const char* kUseSystemLightKey = "key_UseSystemLight";
  static constexpr const char* kCustomLightKey = "key_CustomLight";
  static constexpr const char* kReadLightNotification = "readLight";
  static constexpr const char* kCommentCountPath = "app/?c=Comment&a=get_chapter_comment_num";
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";
  static constexpr double kChapterListDuration = 0.75;
  static constexpr double kOrientationDuration = 0.5;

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
  // The bars and panels exist exactly while they are on screen.
  std::shared_ptr<KPTopToolBar> toolBar() const { return _toolBar.lock(); }
  std::shared_ptr<KPBottomSettingBar> settingBar() const { return _settingBar.lock(); }
  std::shared_ptr<KPBrightnessView> brightView() const { return _brightView.lock(); }
  // The chapter list panel, made when none is on screen.
  std::shared_ptr<ChapterListTableView> chapterListTV();
  std::shared_ptr<ChapterListTableView> shownChapterList() const { return _chapterListTV.lock(); }
  void showChapterListTV();
  void hideListTV();
  // The share link of the current chapter.
  std::string shareLink();

  // Bars
  void showTopBottorBar() override;
  void hideTopBottorBar() override;
  void refreshBar() override;
  void refreshCollectionButtonState() override;
  void setCollectionBtnSelected(bool selected) override;
  bool canRunBarrageNow() const override { return !_settingBar.lock(); }
  foundation::Rect barrageMnuFrame() override;
  bool tapGesShoudResponse(const ui::View& touched) override;
  void awardBtnHandler(ui::Button* sender) override;

  // KPTopToolBarDelegate
  void backBtnDidClick(ui::Button& button) override;
  void commentBtnDidClick(ui::Button& button) override;
  void shareBtnDidClick(ui::Button& button) override;
  // KPBottomSettingBarDelegate
  void progressSliderPaning(ui::Slider& slider) override;
  void orientationBtnDidClick(ui::Button& button) override;
  void watchModelBtnDidClick(ui::Button& button) override;
  void collectionBtnDidClick(ui::Button& button) override;
  void chapterListBtnDidClick(ui::Button& button) override;
  void settingBtnDidClick(ui::Button& button) override;
  // KPBrightnessViewDelegate
  void defaultBrightnessButtonClick(ui::Button& button) override;
  void customBrightnessPaning(ui::Slider& slider) override;
  void qualityDidClick(ui::Button& button) override;

  // Taps: the left quarter (or top) turns back, the right quarter (or
  // bottom) forward, the middle shows the bars.
  void tapGesHandler(ui::GestureRecognizer& recognizer) override;
  void beginScroll() override;
  // Past the end of the last chapter: the tail page.
  void scrollToLastIamge() override;
  void pushToMarkStarVC();
  void didRequestedIamgesInfoAndConvertToChapterModel(
      const std::shared_ptr<KPBookReadingChpaterModel>& chapter) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Keeps the turned view's sides when its container lays it out again.
  void viewWillLayoutSubviews() override;
  bool shouldAutorotate() const override { return true; }
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
  ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

 protected:
  KPBookReadingViewController() = default;

 private:
  void requestChapterCommentCount(const std::string& chapterID);
  void applyOrientationTransform();
  void creatToolSettingBar();
  void createBrightView();
  void changeOrientationAnimatingFinish();
  void chooseChapter(const std::string& chapterID);
  std::string currentChapterName();

  std::string _chapterCommentNum;
  std::weak_ptr<KPTopToolBar> _toolBar;
  std::weak_ptr<KPBottomSettingBar> _settingBar;
  std::weak_ptr<KPBrightnessView> _brightView;
  std::weak_ptr<ChapterListTableView> _chapterListTV;
};
