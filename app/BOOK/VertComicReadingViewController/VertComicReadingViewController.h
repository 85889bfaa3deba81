// The vertical comic reader (view_type 1): a chapter's pictures in one
// continuous scroll on the reader base, a chapter-end footer after every
// chapter (the not-last footer after the first and middle chapters, the
// last-chapter footer after the last one), the top and bottom bars that a
// tap shows, chapter switching from the bars and the footers, the chapter's
// comment count, the chapter list on the vertical comic detail page, and the
// collect prompt when the reader is left. Main thread only.
//
// Opened through the chapter-access gate by the vertical comic detail page,
// or directly (history, downloads, push routing) with at least bookID and
// currentChapterID; what the opener leaves out the browser fetches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewControllerDelegate.h"
#include "app/BOOK/KPBRFooterViewController.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/KPVCBottomSettingBar.h"
#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"
#include "app/BaseScreens/CustomNavigationController.h"
#include "platform/foundation/Value.h"

class VertComicReadingViewControllerDelegate {
 public:
  virtual ~VertComicReadingViewControllerDelegate() = default;
  // After popping back to the detail page, when the user asks for the chapter list.
  virtual void goToBroweChapterList() {}
  // A collect or uncollect from the reader has finished.
  virtual void didCollectedStateChanged(bool /*collected*/) {}
};

class VertComicReadingViewController : public KPBaseReadingViewController,
                                       public TMBookDetailViewControllerDelegate,
                                       public KPVCTopBarDelegate,
                                       public KPVCBottomSettingBarDelegate,
                                       public KPBRFooterViewControllerDelegate,
                                       public NaviPopDecider {
 public:
  static constexpr const char* kCommentCountPath = "app/?c=Comment&a=get_chapter_comment_num";
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";
  static constexpr double kDimmedAlpha = 0.5;

  static std::shared_ptr<VertComicReadingViewController> create();
  ~VertComicReadingViewController() override;

  std::shared_ptr<VertComicReadingViewControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<VertComicReadingViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

  // The bars exist exactly while they are shown.
  std::shared_ptr<KPVCTopBar> topBar() const { return _topBar.lock(); }
  std::shared_ptr<KPVCBottomSettingBar> bottomBar() const { return _bottomBar.lock(); }
  // {"count", "chapterID"} of the last comment count reply.
  const foundation::Value& chapterCommentNumberDic() const { return _chapterCommentNumberDic; }
  // The chapter-end footers now held (each kind at most once).
  std::shared_ptr<KPBRFooterViewController> notLastFooter() const { return _notLastFooter.lock(); }
  std::shared_ptr<KPBRFooterViewController> lastFooter() const { return _lastFooter.lock(); }

  // The web page of the current chapter.
  std::string shareLink();
  // The current chapter entry's title ("name", else "title").
  std::string currentChapterEntryTitle();
  // YES: the reader may leave now; NO: the collect prompt shows first.
  bool canNaviPopSuccess() override;

  // --- Hooks of the reader base ---
  void configBrowser() override;
  std::shared_ptr<ui::Label> chapterTitleLabel() override { return nullptr; }
  bool canRunBarrageNow() const override { return !topBar(); }
  bool shouWriteBarrageNeedPostChapterID() const override { return true; }
  foundation::Rect barrageMnuFrame() override;
  void refreshBar() override;
  void refreshCollectionButtonState() override;
  void setCollectionBtnSelected(bool selected) override;
  void didFinishedCollected(bool collected) override;
  void hadRequestChapterInfo() override;
  void showTopBottorBar() override;
  void hideTopBottorBar() override;
  void tapGesHandler(ui::GestureRecognizer& recognizer) override;
  bool tapGesShoudResponse(const ui::View& /*touched*/) override { return true; }
  void beginScroll() override;
  std::shared_ptr<ui::View> footerViewIfBookTypeEqualTypeVC(long status) override;

  // --- TMBookDetailViewControllerDelegate ---
  void detailVCHasSelectedChapter(const std::string& chapterID) override;
  void refreshDataArray(const std::vector<foundation::Value>& chapters) override;

  // --- KPVCTopBarDelegate ---
  void backBtnClicked(ui::Button& button) override;
  void chapterBtnClicked(ui::Button& button) override;

  // --- KPVCBottomSettingBarDelegate (preBtnClicked and nextBtnClicked
  // also answer the footers) ---
  void shareBtnClicked(ui::Button& button) override;
  void commentBtnClicked(ui::Button& button) override;
  void collectionBtnClicked(ui::Button& button) override;
  void preBtnClicked(ui::Button& button) override;
  void nextBtnClicked(ui::Button& button) override;

  // --- KPBRFooterViewControllerDelegate ---
  foundation::Value getShareInfo() override;
  foundation::Value getCollectionInfo() override;
  void adjustFrame() override;
  void maskViewDidAppear() override;
  void maskViewDidDisappear() override;

  // --- Actions no control of the reader calls ---
  // A grading button whose tag is the number of stars: grades the book.
  void submitBtnClicked(ui::Button& button);
  // A recommended comic ({"bookid", "title", "updatetime", "view_type"}):
  // opens its detail page.
  void commandComicClicked(const foundation::Value& comic);
  // The tap on an advert picture whose view carries {"id", "title", "type",
  // "value"}: reports it and opens what it names.
  void advertisementImageViewClicked(ui::GestureRecognizer& recognizer);
  // The reward sheet.
  void rewardBtnClikced(ui::Button& button);
  // A collect that failed: the collect button is deselected.
  void collectFailue();
  // The advert a type "4" advert takes its book from; nothing sets it.
  const foundation::Value& advertisementDict() const { return _advertisementDict; }
  void setAdvertisementDict(foundation::Value advert) { _advertisementDict = std::move(advert); }

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

 protected:
  VertComicReadingViewController() = default;

 private:
  void requestChapterCommentCount();
  long commentCountOfCurrentChapter();
  void popReader();
  void dropFooter(std::weak_ptr<KPBRFooterViewController>& footer);

  std::weak_ptr<VertComicReadingViewControllerDelegate> _delegate;
  std::weak_ptr<KPVCTopBar> _topBar;
  std::weak_ptr<KPVCBottomSettingBar> _bottomBar;
  foundation::Value _chapterCommentNumberDic = foundation::Value::object();
  std::weak_ptr<KPBRFooterViewController> _notLastFooter;
  std::weak_ptr<KPBRFooterViewController> _lastFooter;
  foundation::Value _advertisementDict = foundation::Value::object();
};
