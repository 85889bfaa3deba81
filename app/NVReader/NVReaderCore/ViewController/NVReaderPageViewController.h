// The novel reader: a book shown chapter by chapter as pages that turn like
// paper. It builds the book's volume and chapter tree from the book
// dictionary, waits behind a loading view until the wanted chapter is
// fetched and paginated, shows its pages in a double-sided page-curl page
// controller and moves into the previous or next chapter at the chapter
// ends, while its prefetcher keeps the neighbouring chapters ready.
//
// Opening: make it with getInstanceWithNovelInfoPlistDic (the book
// dictionary with "bookid" or "id", "chapters", "cdn", "title", "thumb",
// "author", "get_coin", and the start mark) or getInstanceWithBookID (push
// routing: the three ids, the first page of that chapter). Openers holding
// a stored dictionary (history, bookcase, My page) call
// refreshNovelInfoPlistDic before pushing, so the book is built from a
// fresh chapter list. Then push it over the catalogue.
//
// Positions are paragraph indexes, so a font size change returns to the
// paragraph on screen; page turns wait while the chapter on screen is being
// paginated again. A mark whose volume or chapter the book does not hold
// opens the book's first chapter. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/NVReader/NVReaderCore/View/E_SettingBottomBar.h"
#include "app/NVReader/NVReaderCore/View/E_SettingBottomSecondBar.h"
#include "app/NVReader/NVReaderCore/View/E_SettingTopBar.h"
#include "app/Shared/NovelReading/E_PagingDelegate.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ViewController.h"

class E_Mark;
class E_ReaderBackViewController;
class E_ReaderViewController;
class KPReloadView;
class NVCustomStateBar;
class NVNovelDownloadChapter;
class NVReaderAdvanceConfiger;
struct PageModel;
namespace ui {
class Button;
class TapGestureRecognizer;
}  // namespace ui

class NVReaderPageViewController : public ui::ViewController,
                                   public ui::PageViewControllerDataSource,
                                   public ui::PageViewControllerDelegate,
                                   public E_SettingTopBarDelegate,
                                   public E_SettingBottomBarDelegate,
                                   public E_SettingBottomSecondBarDelegate,
                                   public E_PagingDelegate,
                                   public ui::GestureRecognizerDelegate,
                                   public PropsSheetDelegate {
 public:
  static constexpr std::size_t kPoolSize = 10;
  static constexpr double kBarAnimationDuration = 0.18;
  static constexpr double kAwardSide = 58;
  static constexpr double kFailureToastSeconds = 2;
  static constexpr const char* kCustomLightKey = "key_CustomLight";
  static constexpr const char* kSystemLightKey = "key_SystemLight";
  static constexpr const char* kFailureToast = "加载失败";

  static std::shared_ptr<NVReaderPageViewController> getInstanceWithNovelInfoPlistDic(
      const foundation::Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& emark);
  // A reader of {"bookid": bookID} opening the chapter at its first page.
  static std::shared_ptr<NVReaderPageViewController> getInstanceWithBookID(const std::string& bookID,
                                                                           const std::string& volumeID,
                                                                           const std::string& chapterID);
  ~NVReaderPageViewController() override;

  // Fetches the chapter list now; the book is built from it when it comes.
  void refreshNovelInfoPlistDic();

  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  std::shared_ptr<E_Mark> pushMark() const { return _pushMark; }
  bool isReloadChapterList() const { return _isReloadChapterList; }
  std::string getBookId() const;

  // --- What is on screen ---
  std::shared_ptr<ui::PageViewController> pageViewController() const { return _pageViewController.lock(); }
  const std::shared_ptr<NVReaderAdvanceConfiger>& advanceConfiger() const { return _advanceConfiger; }
  // The chapter waited for behind the loading view; nullopt while a page is shown.
  const std::optional<std::string>& hudChapterID() const { return _hudChapterID; }
  const std::shared_ptr<KPReloadView>& reloadView() const { return _reloadView; }
  std::shared_ptr<NVCustomStateBar> customBar() const { return _customBar.lock(); }
  // The front page of the page controller, or nullptr while its view is hidden.
  std::shared_ptr<E_ReaderViewController> currentReadVC() const;
  std::string getCurrentPageVCDisplayChapterID() const;
  std::shared_ptr<NVNovelDownloadChapter> getCurrentPageVCDisplayOrHudingChapterEntity();
  std::int64_t fontChangeAnchorJsonIndex() const { return _fontChangeAnchorJsonIndex; }
  // The page on screen as a position dictionary, or null while none is shown.
  foundation::Value getEmarkDic();
  graphics::Color fontColor();
  graphics::Color themeColor();
  std::shared_ptr<E_SettingTopBar> settingToolBar() const { return _settingToolBar.lock(); }
  std::shared_ptr<E_SettingBottomBar> settingBottomBar() const { return _settingBottomBar.lock(); }
  std::shared_ptr<E_SettingBottomSecondBar> secondBottomBar() const { return _secondBottomBar.lock(); }
  std::shared_ptr<ui::Button> shownAwardBtn() const { return _awardBtn.lock(); }
  std::size_t frontPoolSize() const { return _reusableERVCQueue.size(); }
  std::size_t backPoolSize() const { return _backVCs.size(); }

  // --- Chapters and pages ---
  void showHudWithChapterID(const std::optional<std::string>& chapterID);
  void reloadDataArrayWithChapterID(const std::string& chapterID);
  std::shared_ptr<E_ReaderViewController> dequeueReusableReaderVC();
  std::shared_ptr<E_ReaderBackViewController> dequeueReusableReaderBackViewVC();
  // False when the page cannot be shown (a negative page: failure follows).
  bool configReaderControllerWithPage(long page, const std::shared_ptr<NVNovelDownloadChapter>& chapter,
                                      const std::shared_ptr<E_ReaderViewController>& reader);
  void showReaderViewController(const std::shared_ptr<E_ReaderViewController>& reader,
                                ui::PageViewControllerNavigationDirection direction, bool animated);
  void pushToRecommendViewController();
  // "%.f%%" of the page's place in the chapter; "100%" for a one-page chapter.
  static std::string percentText(long page, std::size_t pageCount);

  // --- Bars and actions ---
  void tapGesHandler(ui::GestureRecognizer& recognizer);
  void callToolBar();
  void refreshTopAndBottomBar();
  std::shared_ptr<ui::Button> awardBtn();
  void awardBtnHandler();
  void loginFinish();
  void postAddApi();

  // ui::PageViewControllerDataSource
  std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& pageViewController,
                                                                         ui::ViewController& viewController) override;
  std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& pageViewController,
                                                                        ui::ViewController& viewController) override;
  // ui::PageViewControllerDelegate
  void willTransitionToViewControllers(ui::PageViewController& pageViewController,
                                       const Controllers& pendingViewControllers) override;
  void didFinishAnimating(ui::PageViewController& pageViewController, bool finished,
                          const Controllers& previousViewControllers, bool completed) override;
  // E_SettingTopBarDelegate
  void goBack() override;
  void markBookAction(ui::Button& button) override;
  void commentAction(ui::Button& button) override;
  void shareAction(ui::Button& button) override;
  // E_SettingBottomBarDelegate
  void clickTurnToPreChapter() override;
  void clickTurnToNextChapter() override;
  void sliderToChapterPage(std::int64_t page) override;
  void changeTheme(ui::Button& button) override;
  void callMemuView() override;
  void callSettingView() override;
  // E_SettingBottomSecondBarDelegate
  void sliderchangingToLight(double value) override;
  void sliderEndToLight(double value) override;
  void fontSizeChanged(long step) override;
  // E_PagingDelegate: the end of every chapter pass, relayed by the prefetcher.
  void paginater(E_Paging& paginater, bool finished, const std::optional<E_PagingError>& error) override;
  // ui::GestureRecognizerDelegate: the page tap shares its taps with the
  // page controller's turning tap and takes no touch on the bars.
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                      ui::GestureRecognizer& other) override;
  // PropsSheetDelegate
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;
  void propsSheetWillDisappear(PropsSheet& sheet) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return true; }

 protected:
  NVReaderPageViewController();

 private:
  std::shared_ptr<NVReaderPageViewController> self();
  void getChapterList();
  // Builds the book from the dictionary; with no chapter to open, the
  // reload view says so in the failed reply's words (when there was one).
  void loadChapterList(const std::string& failureWords = {});
  void showFailure(const std::string& chapterID);
  bool reloadViewIsShowing() const;
  bool isPaginated(const std::shared_ptr<NVNovelDownloadChapter>& chapter) const;
  void awaitedChapterPaginated(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  long openingPage(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  void putBarsAway();
  void turnToChapter(bool previous);
  void recordChapterRead(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  void updateStatusLine(const std::shared_ptr<E_ReaderViewController>& reader);
  bool pageIsBookmarked(const std::shared_ptr<NVNovelDownloadChapter>& chapter, const PageModel& page) const;
  void slideAwardButton(bool up);
  void requestReadingPoints();
  // Shows the announcement of a finished task now, or once the first-read
  // guide has gone when the guide is on screen or still to come.
  void showAfterGuide(std::function<void()> announcement);
  // Whether the first-read guide is on screen or still to come.
  bool guideIsDue() const;
  // Shows what waited for the guide.
  void guideDidGo();
  std::string currentVolumeTitle(const std::shared_ptr<NVNovelDownloadChapter>& chapter) const;
  std::shared_ptr<ui::ViewController> frontPageFor(const std::string& chapterID, long page, bool forward);
  // The page after (forward) or before the one on screen.
  std::shared_ptr<ui::ViewController> pageBeside(ui::ViewController& viewController, bool forward);

  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<E_Mark> _pushMark;
  bool _isReloadChapterList = false;
  bool _chapterListArrived = false;
  std::weak_ptr<ui::PageViewController> _pageViewController;
  std::shared_ptr<NVReaderAdvanceConfiger> _advanceConfiger;
  std::optional<std::string> _hudChapterID;
  std::shared_ptr<KPReloadView> _reloadView;
  std::weak_ptr<NVCustomStateBar> _customBar;
  std::vector<std::shared_ptr<E_ReaderViewController>> _reusableERVCQueue;
  std::int64_t _currentReuseIndex = 0;
  std::vector<std::shared_ptr<E_ReaderBackViewController>> _backVCs;
  std::int64_t _backReuseIndex = 0;
  std::weak_ptr<E_ReaderViewController> _trasitionReaderVC;
  std::shared_ptr<E_ReaderViewController> _disappearERVC;
  std::string _lastShownChapterID;
  std::int64_t _fontChangeAnchorJsonIndex = -1;
  std::optional<graphics::Color> _fontColor;
  std::optional<graphics::Color> _themeColor;
  // Set while the reader shows pages by code: the page controller then asks
  // for the back side, which is no user's turn.
  bool _showingByCode = false;

  std::shared_ptr<ui::TapGestureRecognizer> _tapGesRec;
  std::weak_ptr<E_SettingTopBar> _settingToolBar;
  std::weak_ptr<E_SettingBottomBar> _settingBottomBar;
  std::weak_ptr<E_SettingBottomSecondBar> _secondBottomBar;
  std::weak_ptr<ui::Button> _awardBtn;
  std::weak_ptr<PropsSheet> _propssheet;
  foundation::Subscription _loginObservation;
  // Set once the first page has been shown: the guide came then, or was not due.
  bool _guideOffered = false;
  std::weak_ptr<ui::View> _guide;
  // Announcements waiting for the guide to go.
  std::vector<std::function<void()>> _afterGuide;
};
