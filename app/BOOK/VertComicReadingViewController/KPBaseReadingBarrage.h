// The barrage part of the reader base: when the engine is made and with
// which geometry, the per-chapter and per-page cache of barrage models, when
// a page's barrage is fetched, started, paused and cleared, the barrage menu
// and input sheet, sending a new comment, the display switch and clearing on
// a shake. The reader owns one and calls it from its browser delegate
// operations, bars and lifecycle; it asks the reader back through the
// reader's hooks (canRunBarrageNow, shouWriteBarrageNeedPostChapterID,
// barrageMnuFrame, barrageManager, barrageMenuManager). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Barrage/KPBRBarrageMenuManager.h"
#include "app/Barrage/KPBRCommentManager.h"

class KPBaseReadingViewController;
class KPBarrageChapterModel;
class KPBarrageManager;
class KPBarragePageModel;
class KPBookReadingChpaterModel;

class KPBaseReadingBarrage : public KPBRBarrageMenuManagerDelegate,
                             public KPBRCommentManagerDelegate,
                             public std::enable_shared_from_this<KPBaseReadingBarrage> {
 public:
  static constexpr const char* kDanmuIsOpenKey = "key_DanmuIsOpen";
  static constexpr const char* kDanmuColorKey = "key_DanmuColor";
  static constexpr const char* kSentBorderColor = "ffc107";
  static constexpr double kEngineTop = 64;
  static constexpr double kPortraitBottomMargin = 99;
  static constexpr double kLandscapeBottomMargin = 50;
  static constexpr double kFontSize = 17;
  static constexpr double kMostRows = 15;
  static constexpr double kFewestRows = 5;

  static std::shared_ptr<KPBaseReadingBarrage> create(std::weak_ptr<KPBaseReadingViewController> reader);

  // --- What the reader holds ---
  std::vector<std::shared_ptr<KPBarrageChapterModel>>& barrageChapters() { return _barrageChapters; }
  const std::shared_ptr<KPBarragePageModel>& currentBarrgePage() const { return _currentBarrgePage; }
  // Divides the engine's row count; 1 unless a reader sets another.
  unsigned long divisorOfCountOfRow() const { return _divisorOfCountOfRow; }
  void setDivisorOfCountOfRow(unsigned long divisor) { _divisorOfCountOfRow = divisor < 1 ? 1 : divisor; }

  // The engine, made on first read while the display switch is on; the
  // reader's barrageManager() answers this unless a subclass has none.
  std::shared_ptr<KPBarrageManager> makeBarrageManager();
  std::shared_ptr<KPBarrageManager> existingBarrageManager() const { return _barrageManager.lock(); }
  // The menu, made on first read (below the screen).
  std::shared_ptr<KPBRBarrageMenuManager> makeBarrageMenuManager();
  std::shared_ptr<KPBRBarrageMenuManager> existingBarrageMenuManager() const { return _barrageMenuManager.lock(); }
  // The input sheet: shown again when hidden, else made and put on top.
  std::shared_ptr<KPBRCommentManager> commentManager();
  std::shared_ptr<KPBRCommentManager> existingCommentManager() const { return _commentManager.lock(); }

  // --- Switches ---
  bool barrageFoundationEnable() const;
  void setBarrageFoundationEnable(bool enable);
  void setBarrageColorEnable(bool enable);

  void refrshBarrageMenu();
  std::shared_ptr<KPBarrageChapterModel> selectChapterModel(const std::string& chapterID);
  std::shared_ptr<KPBarragePageModel> selectPageModel(const std::string& imageID, const std::string& pageIndex,
                                                      KPBarrageChapterModel& chapter);
  void requesetBarrageInfoWithPage(const std::shared_ptr<KPBarragePageModel>& page, const std::string& chapterID,
                                   bool run);

  // --- From the reader's browser delegate operations ---
  void scrollToImageID(const std::string& imageID, const std::string& chapterID);
  void imageDidCompleteLoadImageID(const std::string& imageID, const std::string& page, const std::string& chapterID);
  void didRequestedIamgesInfoAndConvertToChapterModel(const KPBookReadingChpaterModel& chapter);
  void beginScroll();
  void shakeGestureHandler();

  // --- From the reader's bars and lifecycle ---
  // Pauses the engine and slides the menu to the reader's barrageMnuFrame.
  void barsWillShow(double duration);
  // Slides the menu below the screen and then removes it.
  void barsWillHide(double duration);
  void viewWillAppear();
  void viewWillDisappear();
  void didReceiveMemoryWarning();
  // Takes the engine (its view and its place among the reader's children),
  // the menu and the input sheet off the reader, before the reader rebuilds
  // its content; each is made afresh on its next use, over the new content.
  void takeDown();

  // --- KPBRBarrageMenuManagerDelegate ---
  void numberBtnClick(ui::Button& button) override;
  void displayBtnClick(ui::Button& button) override;
  void editBtnClick(ui::Button& button) override;

  // --- KPBRCommentManagerDelegate ---
  void submitText(const std::string& text, const std::string& colorStr) override;

 private:
  explicit KPBaseReadingBarrage(std::weak_ptr<KPBaseReadingViewController> reader) : _reader(std::move(reader)) {}
  // The reader's answer (a subclass may have no engine or menu).
  std::shared_ptr<KPBarrageManager> readerBarrageManager() const;
  std::shared_ptr<KPBRBarrageMenuManager> readerBarrageMenuManager() const;
  void runPage(const std::shared_ptr<KPBarragePageModel>& page, bool needRun);
  void clearEngine();

  std::weak_ptr<KPBaseReadingViewController> _reader;
  std::vector<std::shared_ptr<KPBarrageChapterModel>> _barrageChapters;
  std::shared_ptr<KPBarragePageModel> _currentBarrgePage;
  std::weak_ptr<KPBarrageManager> _barrageManager;
  std::weak_ptr<KPBRBarrageMenuManager> _barrageMenuManager;
  std::weak_ptr<KPBRCommentManager> _commentManager;
  unsigned long _divisorOfCountOfRow = 1;
  bool _sending = false;
};
