// The screen both comic readers share (the paged reader and the vertical
// readers derive from it). It builds the content view and hosts the page
// browser, answers the browser's delegate calls, keeps the book fields the
// replies supply, restores the saved page of a chapter, shows the chapter
// title label, filters the taps of its window-wide tap recogniser and offers
// the hooks that each reader fills with its own bars.
//
// Opening: the opener sets bookID, bookTitle and then currentChapterID (its
// setter reads the history of the book already set), optionally dataSource,
// view_type, coverUrl, updateTime, authorName, get_coin, status_bz and cdn,
// and pushes it. What the opener leaves out, the browser fills. Subclasses
// call initContentView from their viewDidLoad. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingBrowserDelegate.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

class KPBaseReadingBarrage;
class KPBarrageManager;
class KPBookReadingBrowser;
class KPBRBarrageMenuManager;
namespace ui {
class Button;
class Label;
class TapGestureRecognizer;
}  // namespace ui

class KPBaseReadingViewController : public ui::ViewController,
                                    public KPBookReadingBrowserDelegate,
                                    public ui::GestureRecognizerDelegate,
                                    public PropsSheetDelegate {
 public:
  static constexpr const char* kSystemLightKey = "key_SystemLight";
  static constexpr const char* kBookCollectionStatusChanged = "bookCollectionStatusChanged";
  static constexpr double kBarAnimationDuration = 0.18;
  static constexpr double kBarrageMenuSide = 58;
  static constexpr std::size_t kLocalCollectionLimit = 100;

  static std::shared_ptr<KPBaseReadingViewController> create();
  ~KPBaseReadingViewController() override;

  // --- The book, set by the opener or filled from the replies ---
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const std::string& currentChapterID() const { return _currentChapterID; }
  // Also restores the chapter's saved page from the reading history.
  virtual void setCurrentChapterID(std::string chapterID);
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string title) { _bookTitle = std::move(title); }
  const std::string& authorName() const { return _authorName; }
  void setAuthorName(std::string name) { _authorName = std::move(name); }
  const std::string& updateTime() const { return _updateTime; }
  void setUpdateTime(std::string time) { _updateTime = std::move(time); }
  const std::string& coverUrl() const { return _coverUrl; }
  void setCoverUrl(std::string url) { _coverUrl = std::move(url); }
  const std::string& status_bz() const { return _status_bz; }
  void setStatus_bz(std::string status) { _status_bz = std::move(status); }
  const std::string& get_coin() const { return _get_coin; }
  void setGet_coin(std::string coin) { _get_coin = std::move(coin); }
  const std::string& cdn() const { return _cdn; }
  void setCdn(std::string cdn) { _cdn = std::move(cdn); }
  // The chapter dictionaries ("cid" or "carid", "page", "name" or "title", "lock_type").
  const std::vector<foundation::Value>& dataSource() const { return _dataSource; }
  void setDataSource(std::vector<foundation::Value> chapters) { _dataSource = std::move(chapters); }
  // "0" paged comic, "1" vertical comic.
  const std::string& view_type() const { return _view_type; }
  void setView_type(std::string viewType) { _view_type = std::move(viewType); }
  // The book is collected with update notices on.
  bool bPush() const { return _bPush; }
  void setBPush(bool push) { _bPush = push; }

  // --- What the screen holds ---
  std::shared_ptr<KPBookReadingBrowser> browserVC() const { return _browserVC.lock(); }
  std::shared_ptr<ui::View> contentView() const { return _contentView.lock(); }
  const std::shared_ptr<ui::TapGestureRecognizer>& tapGes() const { return _tapGes; }
  // The page still to be restored; 0: nothing to restore.
  long currentPageIndex() const { return _currentPageIndex; }
  // The chapter name and page at the bottom left, made on first read.
  virtual std::shared_ptr<ui::Label> chapterTitleLabel();
  // The name of a chapter of dataSource ("name", else "title") by its id,
  // else the id itself.
  std::string chapterTitle() const;
  // A chapter entry's name: "name", else "title".
  static std::string chapterEntryName(const foundation::Value& entry);
  // The entry of dataSource at the browser's current chapter index; an
  // empty dictionary when the index lies outside the list.
  foundation::Value currentChapterEntry();

  // --- Hooks of the readers ---
  virtual long orientation() const { return 1; }
  virtual long watchModel() const { return 0; }
  unsigned long imageQuality() override { return 0; }
  // The reader's frame: (0, 0, width, height), the long side across in landscape.
  virtual foundation::Rect selfViewBound() const;
  virtual void configBrowser();
  virtual bool canRunBarrageNow() const { return false; }
  // A sent barrage carries the current chapter id.
  virtual bool shouWriteBarrageNeedPostChapterID() const { return false; }
  virtual foundation::Rect barrageMnuFrame() { return {}; }
  virtual void refreshBar() {}
  virtual void refreshCollectionButtonState() {}
  virtual void setCollectionBtnSelected(bool /*selected*/) {}
  // After a collect reply, with the collected state it established.
  virtual void didFinishedCollected(bool /*collected*/) {}
  virtual void hadRequestChapterInfo() {}
  virtual void bottomAndTopBarDidShow() {}
  virtual void showTopBottorBar();
  virtual void hideTopBottorBar();
  virtual void tapGesHandler(ui::GestureRecognizer& /*recognizer*/) {}
  // The last word on a tap: YES in the base.
  virtual bool tapGesShoudResponse(const ui::View& /*touched*/) { return true; }
  virtual void pushToVC(const std::shared_ptr<ui::ViewController>& controller);
  virtual void dismissViewController();

  // --- Barrage (KPBaseReadingBarrage) ---
  const std::shared_ptr<KPBaseReadingBarrage>& barrage() const { return _barrage; }
  // The engine (made on first read while the display switch is on) and the
  // menu; a reader that answers nothing has no barrage or no menu.
  virtual std::shared_ptr<KPBarrageManager> barrageManager();
  virtual std::shared_ptr<KPBRBarrageMenuManager> barrageMenuManager();

  // Replaces the content view and builds a new browser (and tap recogniser).
  void initContentView();
  // Takes the barrage (engine, menu and input sheet) and the reward button
  // off the reader before its content is rebuilt; each comes back afresh,
  // over the new content, on its next use.
  void takeDownBarrage();
  void refreshChapterTitleLabel();
  // The comic site root: the comic API base without its "rilo_app/" folder.
  static std::string comicSiteRoot();
  // The logged-in user id, "0" when nobody is.
  std::string getUserid() const;
  // Collects the book when the button is not selected, uncollects it when
  // it is: on the server for a logged-in user, in the local list otherwise.
  virtual void collectionByBtnState(ui::Button& button);
  // The collect request with push "1" or "0", and its reply.
  void request_postPushWithPush(const std::string& push, ui::Button& collectBtn);
  // Deletes the collection on the server.
  void request_postDelCollection();
  // Opens the share panel for the link.
  void socialShareHanlerWithUrl(const std::string& url);
  // The reward button, made on first read when the book accepts rewards.
  virtual std::shared_ptr<ui::Button> awardBtn();
  // Opens the reward sheet (sender may be null).
  virtual void awardBtnHandler(ui::Button* sender);
  std::shared_ptr<PropsSheet> propssheet() const { return _propssheet.lock(); }
  // The comic read counter ping, once per view load.
  void sendReadCounter();
  // The reading-points request, on each appearance while logged in.
  void requestReadingPoints();
  // Records the reading position, and the current chapter as read.
  void addHistory();
  void addReadHistory();

  // --- KPBookReadingBrowserDelegate ---
  void refreshCdn(const std::string& cdn) override;
  void refreshDataSource(const std::vector<foundation::Value>& chapters, const std::string& cdn) override;
  void requestedBookInfo(const foundation::Value& bookInfo) override;
  // Resumes the barrage.
  void beginScroll() override;
  void scrollToImageID(const std::string& imageID, const std::string& chapterID) override;
  void didRequestedIamgesInfoAndConvertToChapterModel(
      const std::shared_ptr<KPBookReadingChpaterModel>& chapter) override;
  void imageDidCompleteLoadImageID(const std::string& imageID, const std::string& page,
                                   const std::string& chapterID) override;
  void shakeGestureHandler() override;
  void scrollToLastIamge() override {}
  void pushToLoginVC() override;

  // --- PropsSheetDelegate ---
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;
  void propsSheetWillDisappear(PropsSheet& sheet) override;

  // --- GestureRecognizerDelegate (the tap recogniser) ---
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  bool prefersStatusBarHidden() const override { return true; }

 protected:
  KPBaseReadingViewController();

  // The chapter and page a rebuilt browser opens at, without the history.
  void resumeChapter(std::string chapterID, long page) {
    _currentChapterID = std::move(chapterID);
    _currentPageIndex = page;
  }
  // Observations that end when the reader first disappears.
  std::vector<foundation::Subscription>& observations() { return _observations; }

 private:
  void attachTapToWindow();
  void detachTapFromWindow();

  std::vector<foundation::Value> _dataSource;
  std::string _currentChapterID;
  std::string _bookID;
  std::string _bookTitle;
  std::weak_ptr<KPBookReadingBrowser> _browserVC;
  std::string _view_type;
  std::string _authorName;
  std::string _coverUrl;
  std::string _updateTime;
  std::string _cdn;
  std::string _status_bz;
  std::string _get_coin;
  bool _bPush = false;
  std::weak_ptr<ui::View> _contentView;
  std::shared_ptr<ui::TapGestureRecognizer> _tapGes;
  std::weak_ptr<ui::View> _tapWindow;
  long _currentPageIndex = 0;
  std::weak_ptr<ui::Label> _chapterTitleLabel;
  std::weak_ptr<ui::Button> _awardBtn;
  std::weak_ptr<PropsSheet> _propssheet;
  std::vector<foundation::Subscription> _observations;
  foundation::Timer _barAnimationEnd;
  std::shared_ptr<KPBaseReadingBarrage> _barrage;
};
