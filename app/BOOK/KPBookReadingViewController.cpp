/*
 * Runs the comic reading screen around a page browser: taps, bars, panels and the chapter list act
 * on the browser, and its position is read back for the chapter name, the page counter and the
 * share link. Reading direction, orientation and brightness live in the user defaults and are read
 * afresh at each use, so a new orientation is stored before the view is shaped by it. Bars,
 * brightness panel and chapter list are built on demand, and whether one is held decides how the
 * next tap is taken. Landscape is a turn of the root view, after which the content is built anew.
 */
#include "app/BOOK/KPBookReadingViewController.h"

#include <algorithm>
#include <numbers>

#include "app/BOOK/ChapterListTableView.h"
#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPMarkStarViewController.h"
#include "app/BOOK/KPVerticalButton.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/Request.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

foundation::UserDefaults& readerDefaults() { return foundation::UserDefaults::standardUserDefaults(); }

// Missing, empty or "1" reads as the first value.
bool storedAsFirstValue(const char* key) {
  const std::string stored = readerDefaults().stringForKey(key);
  return stored.empty() || stored == "1";
}

void reportReaderEvent(const char* pageView, const char* uniqueVisitor, const char* label) {
  // The label serves as both key and value of the event's detail.
  AnalyticsEvents::kp_eventPV(pageView, uniqueVisitor, foundation::Value{{label, label}});
}

}  // namespace

std::shared_ptr<KPBookReadingViewController> KPBookReadingViewController::create() {
  return std::shared_ptr<KPBookReadingViewController>(new KPBookReadingViewController());
}

// --- Settings ---

long KPBookReadingViewController::watchModel() const { return storedAsFirstValue(kReadModelKey) ? 1 : 0; }

// Anything but 1 is stored as "2", which watchModel() reads back as 0: setting 0 writes "2" and
// then reads as 0.
void KPBookReadingViewController::setWacthModel(long model) {
  readerDefaults().setString(kReadModelKey, model == 1 ? "1" : "2");
}

// Gives only 1 (upright) or 3 (landscape). The stored text for landscape is "2", not "3":
// setOrientation(3) writes "2", and a text that is neither empty nor "1" reads as 3.
long KPBookReadingViewController::orientation() const { return storedAsFirstValue(kDeviceOrientationKey) ? 1 : 3; }

void KPBookReadingViewController::setOrientation(long orientation) {
  readerDefaults().setString(kDeviceOrientationKey, orientation == 1 ? "1" : "2");
}

// Mobile data and Wi-Fi each have their own stored quality, so the answer can change with the
// network while the reader is open. On neither of them it is the fixed value 1.
unsigned long KPBookReadingViewController::imageQualityType() const {
  switch (UIViewControllerKP_helper::getNetWorkStaus()) {
    case 1:
      return APPSetManager::sharedAPPSetManager().appMobileNetQuality();
    case 2:
      return APPSetManager::sharedAPPSetManager().appWifiNetQuality();
    default:
      return 1;
  }
}

// Limits the stored number to 0, 1 or 2, the range handed to the browser and the brightness panel:
// a stored 3 comes out as 2.
unsigned long KPBookReadingViewController::imageQuality() {
  const unsigned long quality = imageQualityType();
  return quality <= 1 ? quality : 2;
}

// Writes the setting that imageQualityType() reads on the same network, and leaves the other one
// as it was. On neither network the choice is not stored.
void KPBookReadingViewController::setImageQuality(unsigned long quality) {
  switch (UIViewControllerKP_helper::getNetWorkStaus()) {
    case 1:
      APPSetManager::sharedAPPSetManager().setAppMobileNetQuality(quality);
      break;
    case 2:
      APPSetManager::sharedAPPSetManager().setAppWifiNetQuality(quality);
      break;
    default:
      break;
  }
}

void KPBookReadingViewController::changeReadLight() {
  // Only the exact text "YES" selects the system level; a missing flag means the custom one.
  const bool system = readerDefaults().stringForKey(kUseSystemLightKey) == "YES";
  ui::Screen::mainScreen().setBrightness(readerDefaults().floatForKey(system ? kSystemLightKey : kCustomLightKey));
}

// Follows the stored orientation, so the answer changes as soon as setOrientation() has run.
ui::InterfaceOrientationMask KPBookReadingViewController::supportedInterfaceOrientations() const {
  return orientation() == 3 ? ui::InterfaceOrientationMask::landscapeRight : ui::InterfaceOrientationMask::portrait;
}

ui::InterfaceOrientation KPBookReadingViewController::preferredInterfaceOrientationForPresentation() const {
  return orientation() == 3 ? ui::InterfaceOrientation::landscapeRight : ui::InterfaceOrientation::portrait;
}

// --- Screen ---

void KPBookReadingViewController::applyOrientationTransform() {
  auto root = view();
  // Taking the smaller and the larger side makes the result independent of the present shape: 375
  // by 667 becomes 667 by 375 in landscape, and a second call leaves it so.
  const foundation::Size size = root->bounds().size;
  if (orientation() != 3) {
    // Back upright, the view takes the tall shape again.
    root->setTransform(foundation::AffineTransform::identity());
    root->setBounds({0, 0, std::min(size.width, size.height), std::max(size.width, size.height)});
    return;
  }
  // The app stays portrait: landscape is this view turned a quarter.
  root->setBounds({0, 0, std::max(size.width, size.height), std::min(size.width, size.height)});
  root->setTransform(foundation::AffineTransform::rotation(std::numbers::pi / 2));
}

void KPBookReadingViewController::viewDidLoad() {
  KPBaseReadingViewController::viewDidLoad();
  // The root takes its turned shape before initContentView() fills it.
  applyOrientationTransform();
  // The controller keeps the observation, so a strong handle in the block could make it keep
  // itself alive. The weak one is locked at each notice and does nothing once the reader is gone.
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  observations().push_back(
      foundation::NotificationCenter::defaultCenter().addObserver(kReadLightNotification, [weak](const auto&) {
        if (auto self = weak.lock()) self->changeReadLight();
      }));
  setView_type("0");
  initContentView();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void KPBookReadingViewController::viewWillLayoutSubviews() {
  KPBaseReadingViewController::viewWillLayoutSubviews();
  auto root = view();
  const foundation::Size size = root->bounds().size;
  // The turn is applied again only if landscape is chosen while the bounds stand tall. Afterwards
  // the width is the larger side, so a layout pass caused by the new bounds does not apply it once
  // more.
  if (orientation() == 3 && size.width < size.height) applyOrientationTransform();
}

void KPBookReadingViewController::viewWillAppear(bool animated) {
  KPBaseReadingViewController::viewWillAppear(animated);
  reportReaderEvent("event_cartoon_details_pv", "event_cartoon_details_uv", "进入漫画阅读页");
  // Screen brightness is shared by the whole device, so the reader's level is set again each time
  // this screen appears.
  changeReadLight();
}

// --- Taps and scrolling ---

void KPBookReadingViewController::tapGesHandler(ui::GestureRecognizer& recognizer) {
  if (auto panel = brightView()) panel->HideBrightnessView();
  if (shownChapterList()) hideListTV();
  // Open bars use up the tap: it closes them and turns no page.
  if (settingBar()) {
    hideTopBottorBar();
    return;
  }
  auto browser = browserVC();
  if (!browser) return;
  const foundation::Rect bounds = selfViewBound();
  // The point is in the root view's own coordinates, which turn with it, so the zones below need
  // no special case for landscape.
  const foundation::Point point = recognizer.locationInView(view().get());
  // Sideways pages: the x coordinate counts; scrolling pages: the y.
  const double along = watchModel() == 1 ? point.x : point.y;
  const double length = watchModel() == 1 ? bounds.width() : bounds.height();
  // The first quarter goes back, the last quarter goes on, and the half between opens the bars.
  // With a length of 400, 99 turns back, 301 turns on, and 100 to 300 show the bars.
  if (along < length * 0.25) {
    browser->clickTurnToPrePage();
  } else if (along > length * 0.25 * 3) {
    browser->clickTurnToNextPage();
  } else {
    showTopBottorBar();
  }
}

// Touches on the chapter list or on a view inside it, such as a row, are refused here so that the
// list can handle them itself.
bool KPBookReadingViewController::tapGesShoudResponse(const ui::View& touched) {
  auto list = shownChapterList();
  return !(list && (&touched == list.get() || touched.isDescendantOf(list.get())));
}

// Once the pages move, whatever lies over them is closed; each part is tested first, because
// hideListTV() expects a list to be there.
void KPBookReadingViewController::beginScroll() {
  KPBaseReadingViewController::beginScroll();
  if (auto panel = brightView()) panel->HideBrightnessView();
  if (settingBar()) hideTopBottorBar();
  if (shownChapterList()) hideListTV();
}

void KPBookReadingViewController::scrollToLastIamge() { pushToMarkStarVC(); }

void KPBookReadingViewController::pushToMarkStarVC() {
  auto tail = KPMarkStarViewController::create();
  tail->bookid = bookID();
  tail->bookTitle = bookTitle();
  tail->status_bz = status_bz();
  tail->get_coin = get_coin();
  tail->authorName = authorName();
  tail->coverUrl = coverUrl();
  tail->updateTime = updateTime();
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  // The closing screen reports the reminder choice back through this block. It holds the reader
  // weakly, so a choice made after the reader has gone is dropped.
  tail->remindTypeBlcok = [weak](bool push) {
    if (auto self = weak.lock()) self->setBPush(push);
  };
  pushToVC(tail);
}

// --- Bars ---

std::string KPBookReadingViewController::currentChapterName() {
  auto browser = browserVC();
  if (!browser) return {};
  const long index = browser->getCurrentChapterIndexInDataSource();
  // A negative index or one past the end gives an empty name, so the titles built from it stay
  // empty instead of reading outside the chapter list.
  if (index < 0 || static_cast<std::size_t>(index) >= dataSource().size()) return {};
  const foundation::Value& entry = dataSource()[static_cast<std::size_t>(index)];
  // Entries may carry their name under either key; "name" wins wherever the key exists.
  return foundation::hasKey(entry, "name") ? foundation::stringValue(entry, "name")
                                           : foundation::stringValue(entry, "title");
}

void KPBookReadingViewController::creatToolSettingBar() {
  // The old pair leaves the screen first, so repeated calls do not stack bars on top of each
  // other.
  if (auto old = toolBar()) old->removeFromSuperview();
  if (auto old = settingBar()) old->removeFromSuperview();
  auto content = contentView();
  if (!content) return;
  const foundation::Rect bounds = selfViewBound();
  auto self = std::static_pointer_cast<KPBookReadingViewController>(sharedController());

  // Both bars start outside the visible area, this one its full height above the upper edge and
  // the other below the lower edge. showToolBar() and showSettingBar() bring them in.
  auto top = KPTopToolBar::create({0, -KPTopToolBar::kHeight, bounds.width(), KPTopToolBar::kHeight});
  top->setDelegate(self);
  top->titleLabel()->setText(currentChapterName());
  top->commentNumLabel()->setText(_chapterCommentNum);
  content->addSubview(top);
  _toolBar = top;

  const double height =
      orientation() == 1 ? KPBottomSettingBar::kPortraitHeight : KPBottomSettingBar::kLandscapeHeight;
  auto bottom = KPBottomSettingBar::create({0, bounds.height() + height, bounds.width(), height});
  // The field must be set before the two refresh calls: they reach the bar through settingBar()
  // and return without doing anything when it is null.
  _settingBar = bottom;
  refreshBar();
  refreshCollectionButtonState();
  bottom->setDelegate(self);
  bottom->setOrientation(orientation());
  bottom->orientationBtn()->setSelected(orientation() == 3);
  // Selected stands for scrolling pages (0), not for sideways ones (1); watchModelBtnDidClick()
  // flips the button in step with the setting.
  bottom->watchModelBtn()->setSelected(watchModel() == 0);
  content->addSubview(bottom);
}

void KPBookReadingViewController::showTopBottorBar() {
  KPBaseReadingViewController::showTopBottorBar();
  // Building the bars at each showing gives them the present chapter name, comment count,
  // orientation and collection state.
  creatToolSettingBar();
  // The bars are translucent: the chapter line under them would show through
  // the bottom bar and its settings panel, and meet the page counter.
  if (auto label = chapterTitleLabel()) label->setHidden(true);
  if (auto top = toolBar()) top->showToolBar();
  if (auto bottom = settingBar()) bottom->showSettingBar();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::lightContent);
}

void KPBookReadingViewController::hideTopBottorBar() {
  KPBaseReadingViewController::hideTopBottorBar();
  if (auto top = toolBar()) top->hideToolBar();
  if (auto bottom = settingBar()) bottom->hideSettingBar();
  if (auto panel = brightView()) panel->HideBrightnessView();
  if (auto label = chapterTitleLabel()) label->setHidden(false);
  // The handles are dropped at once, since tapGesHandler() and beginScroll() take a held
  // settingBar() to mean that the bars are open.
  _toolBar.reset();
  _settingBar.reset();
}

foundation::Rect KPBookReadingViewController::barrageMnuFrame() {
  // The menu is placed by the bottom bar's height, so a bar is built here if none is held. The
  // menu keeps 20 points from the right edge and 20 from the bar's upper edge.
  if (!settingBar()) creatToolSettingBar();
  const foundation::Rect bounds = selfViewBound();
  auto bottom = settingBar();
  const double barHeight = bottom ? bottom->bounds().height() : 0;
  return {bounds.width() - 20 - kBarrageMenuSide, bounds.height() - barHeight - 20 - kBarrageMenuSide,
          kBarrageMenuSide, kBarrageMenuSide};
}

void KPBookReadingViewController::refreshBar() {
  auto bottom = settingBar();
  auto browser = browserVC();
  if (!bottom || !browser) return;
  const auto pages = browser->getCurrentChapterPageInfo();
  // The location counts from 0 and the label from 1: location 0 in a chapter of 12 pages reads
  // "1/12".
  bottom->detailLabel()->setText(foundation::StringFormat::format("%lu/%lu", {pages.location + 1, pages.length}));
  auto slider = bottom->progressSlider();
  // A finger on the slider keeps it where the finger is.
  if (slider->state() != ui::ControlState::normal || slider->isTracking()) return;
  // The slider carries the zero-based page, so 12 pages give the range 0 to 11. An empty chapter
  // gets 0, as there is no last page to subtract from.
  slider->setMaximumValue(pages.length > 0 ? static_cast<double>(pages.length - 1) : 0);
  slider->setMinimumValue(0);
  slider->setValue(static_cast<double>(pages.location));
}

void KPBookReadingViewController::refreshCollectionButtonState() {
  auto bottom = settingBar();
  if (!bottom) return;
  const std::string userid = getUserid();
  bool collected = false;
  // An id that is "0", empty or not a number parses to 0 and counts as signed out; then the book
  // is looked up by its id alone.
  if (std::strtoll(userid.c_str(), nullptr, 10) != 0) {
    const foundation::Value row = DataBase::sharedDataBase().selectDataWithItemBid(bookID(), userid);
    // The row must name both this book and this user, so another account's collection on the same
    // device does not light the button.
    collected = foundation::stringValue(row, "bookid") == bookID() && foundation::stringValue(row, "userid") == userid;
    // A collected book switches the push flag on; a book that is not collected leaves the flag as
    // it was.
    if (collected) setBPush(true);
  } else {
    const foundation::Value row = DataBase::sharedDataBase().selectDataWithItemBid(bookID());
    // The test for an empty "bookid" keeps a lookup without a result from matching when bookID()
    // is itself empty.
    collected = !foundation::stringValue(row, "bookid").empty() && foundation::stringValue(row, "bookid") == bookID();
  }
  bottom->collectionBtn()->setSelected(collected);
}

void KPBookReadingViewController::setCollectionBtnSelected(bool selected) {
  if (auto bottom = settingBar()) bottom->collectionBtn()->setSelected(selected);
}

// --- Top bar ---

void KPBookReadingViewController::backBtnDidClick(ui::Button& /*button*/) {
  foundation::Value info = foundation::Value::object();
  // A signed-out reader must hand the prompt the book's details. If the cover, update time, title
  // or id is missing, the reader closes without asking; for a signed-in user the info stays an
  // empty object.
  if (getUserid() == "0") {
    if (coverUrl().empty() || updateTime().empty() || bookTitle().empty() || bookID().empty()) {
      dismissViewController();
      return;
    }
    info["title"] = bookTitle();
    info["view_type"] = view_type();
    info["updatetime"] = updateTime();
    info["thumb"] = coverUrl();
  }
  if (!AppScreens::shared().remindCollectionDue(bookID(), "0", info)) {
    dismissViewController();
    return;
  }
  // Page taps are switched off while the prompt is up. Both answers below switch them on again,
  // and a new way out of the prompt must do the same.
  if (auto tap = tapGes()) tap->setEnabled(false);
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  AppScreens::shared().showRemindCollection(
      sharedController(), orientation(),
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto tap = self->tapGes()) tap->setEnabled(true);
        // The prompt has collected the book.
        self->refreshCollectionButtonState();
        // After collecting, a second prompt about push permission may follow. If it is not due,
        // the reader closes right away.
        if (!AppScreens::shared().permitPushDue()) {
          self->dismissViewController();
          return;
        }
        // Passed for both answers of the push prompt, so the reader closes whichever is chosen.
        auto leave = [weak] {
          if (auto reader = weak.lock()) reader->dismissViewController();
        };
        AppScreens::shared().showPermitPush(self->sharedController(), self->orientation(), leave, leave);
      },
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto tap = self->tapGes()) tap->setEnabled(true);
        self->dismissViewController();
        self->refreshCollectionButtonState();
      });
}

void KPBookReadingViewController::commentBtnDidClick(ui::Button& /*button*/) {
  reportReaderEvent("event_cartoon_details_comment_pv", "event_cartoon_details_comment_uv", "漫画阅读页_评论按钮");
  auto browser = browserVC();
  // The browser knows the chapter on screen, which changes as the user reads on;
  // currentChapterID() is used only when there is no browser.
  const std::string chapterID = browser ? browser->getCurrentChapterID() : currentChapterID();
  pushToVC(AppScreens::shared().chapterComments({bookID(), chapterID, bookTitle(), coverUrl()}));
}

std::string KPBookReadingViewController::shareLink() {
  auto browser = browserVC();
  // The share query stands between the question mark and "&bid=", so it needs no ampersand at
  // either end.
  return foundation::StringFormat::format(
      "%@%@&bid=%@&catid=%@",
      {MHXfrSettings::shared().comicBase() + "index.php?", kShareQuery, bookID(),
       browser ? browser->getCurrentChapterID() : currentChapterID()});
}

void KPBookReadingViewController::shareBtnDidClick(ui::Button& /*button*/) {
  reportReaderEvent("event_cartoon_details_share_pv", "event_cartoon_details_share_uv", "漫画阅读页_分享按钮");
  const std::string link = shareLink();
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(selfViewBound());
  const std::string chapterName = currentChapterName();
  panel->setTitle(bookTitle() + " " + chapterName);
  panel->setUrl(link);
  panel->setText(foundation::StringFormat::format(
      "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #  %@ ,快吃我安利!!  阅读请戳: %@ @Brimel_漫画",
      {bookTitle(), chapterName, link}));
  std::vector<std::string> platforms = {panel->ShareToSina(), panel->ShareToWechatTimeline(),
                                        panel->ShareToWechatSession(), panel->ShareToQzone(), panel->ShareToQQ(),
                                        panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(sharedController(), platforms);
  std::weak_ptr<CustomSharedView> weakPanel = panel;
  // The cover arrives after the panel is already built, and is dropped if the panel has gone by
  // then.
  net::ImageViewLoader::fetchImage(coverUrl(), [weakPanel](std::shared_ptr<const graphics::Image> image) {
    if (auto shown = weakPanel.lock()) shown->setImage(std::move(image));
  });
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  // The panel names the platform, which is passed on with the book's id for the sharing score.
  panel->setShareTypeBlock([weak](const std::string& platform) {
    if (auto self = weak.lock()) UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*self, platform, self->bookID());
  });
}

// --- Bottom bar ---

void KPBookReadingViewController::progressSliderPaning(ui::Slider& slider) {
  // The slider moves in fractions, so its value is rounded to the nearest zero-based page: 3.6
  // goes to page 4, which the counter shows as 5.
  if (auto browser = browserVC()) browser->scrollToPage(static_cast<unsigned long>(std::lround(slider.value())));
}

void KPBookReadingViewController::watchModelBtnDidClick(ui::Button& button) {
  button.setSelected(!button.isSelected());
  reportReaderEvent("event_cartoon_details_longitudinal_pv", "event_cartoon_details_longitudinal_uv",
                    "漫画阅读页_纵屏按钮");
  // The new direction comes from the stored setting, not from the button's look: 1 becomes 0, and
  // 0 becomes 1.
  const long model = watchModel() != 1 ? 1 : 0;
  if (auto browser = browserVC()) browser->switchDirection(model);
  setWacthModel(model);
}

void KPBookReadingViewController::orientationBtnDidClick(ui::Button& button) {
  reportReaderEvent("event_cartoon_details_transverse_pv", "event_cartoon_details_transverse_uv", "漫画阅读页_横屏按钮");
  button.setSelected(!button.isSelected());
  // The barrage and the reward button are made again over the new content.
  takeDownBarrage();
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  // The completion comes half a second later, when the reader may be gone, hence the weak handle.
  // It opens the bars again, built for the new orientation.
  auto finished = [weak](bool) {
    if (auto self = weak.lock()) self->changeOrientationAnimatingFinish();
  };
  // Stored before the animation starts, because applyOrientationTransform() reads the orientation
  // from the settings.
  if (orientation() == 1) {
    setOrientation(3);
  } else {
    setOrientation(1);
  }
  ui::View::animate(
      0.5, [this] { applyOrientationTransform(); }, finished);
  // The new browser opens at the chapter and page being read.
  auto browser = browserVC();
  long page = 0;
  if (browser) {
    // The place is read from the old browser, before initContentView() replaces it.
    page = static_cast<long>(browser->getCurrentChapterPageInfo().location);
    resumeChapter(browser->getCurrentChapterID(), page);
  }
  initContentView();
  // browserVC() is asked again, as the handle taken above belongs to the browser from before the
  // rebuild.
  if (auto rebuilt = browserVC()) rebuilt->scrollToPage(static_cast<unsigned long>(page));
}

void KPBookReadingViewController::changeOrientationAnimatingFinish() { showTopBottorBar(); }

void KPBookReadingViewController::awardBtnHandler(ui::Button* sender) {
  // Only a tap that can reach the reward sheet counts.
  if (UIViewControllerKP_helper::getNetWorkStaus() != net::Reachability::NotReachable) {
    reportReaderEvent("event_cartoon_details_reward_pv", "event_cartoon_details_reward_uv", "漫画阅读页_打赏按钮");
  }
  KPBaseReadingViewController::awardBtnHandler(sender);
}

void KPBookReadingViewController::collectionBtnDidClick(ui::Button& button) {
  // The button still shows the state before the tap, so unselected means that the user is about to
  // collect. Taking a book out of the collection is not counted.
  if (!button.isSelected()) {
    reportReaderEvent("event_cartoon_details_collection_pv", "event_cartoon_details_collection_uv",
                      "漫画阅读页_点击收藏");
  }
  collectionByBtnState(button);
}

void KPBookReadingViewController::settingBtnDidClick(ui::Button& /*button*/) {
  reportReaderEvent("event_cartoon_details_setup_pv", "event_cartoon_details_setup_uv", "漫画阅读页_设置按钮");
  createBrightView();
  // The bar is hidden but stays held, so settingBar() still reports open bars and the next tap on
  // the page closes everything through hideTopBottorBar().
  if (auto bottom = settingBar()) bottom->setHidden(true);
  if (auto panel = brightView()) panel->ShowBrightnessViewWithCurrentQuality(imageQuality());
}

void KPBookReadingViewController::chapterListBtnDidClick(ui::Button& /*button*/) {
  reportReaderEvent("event_cartoon_details_catalog_pv", "event_cartoon_details_catalog_uv", "漫画阅读页_目录按钮");
  if (shownChapterList()) {
    hideListTV();
  } else {
    showChapterListTV();
  }
}

// --- Brightness and quality ---

void KPBookReadingViewController::createBrightView() {
  if (auto old = brightView()) old->removeFromSuperview();
  const foundation::Rect bounds = selfViewBound();
  auto panel = KPBrightnessView::create({0, 0, bounds.width(), KPBrightnessView::kHeight});
  panel->setDelegate(std::static_pointer_cast<KPBookReadingViewController>(sharedController()));
  panel->getBrightnessViewValue();
  panel->setHidden(true);
  // It goes on the root view, not on the content view, which slides aside with the chapter list.
  view()->addSubview(panel);
  _brightView = panel;
}

void KPBookReadingViewController::defaultBrightnessButtonClick(ui::Button& button) {
  auto& defaults = readerDefaults();
  auto panel = brightView();
  const char* source = kCustomLightKey;
  // The button's state here is the one before the tap: selected means that the user is leaving the
  // system level for the custom one.
  if (button.isSelected()) {
    defaults.setString(kUseSystemLightKey, "NO");
    button.setSelected(false);
  } else {
    button.setSelected(true);
    defaults.setString(kUseSystemLightKey, "YES");
    source = kSystemLightKey;
  }
  // The level comes from the key that matches the new state and goes to both slider and screen.
  // The stored custom level is not written here, so switching back finds it again.
  const float brightness = defaults.floatForKey(source);
  if (panel) panel->slider()->setValue(brightness);
  ui::Screen::mainScreen().setBrightness(brightness);
}

void KPBookReadingViewController::customBrightnessPaning(ui::Slider& slider) {
  auto& defaults = readerDefaults();
  ui::Screen::mainScreen().setBrightness(slider.value());
  defaults.setFloat(kCustomLightKey, static_cast<float>(slider.value()));
  // Moving the slider means choosing a custom level, so the system choice ends in the panel and in
  // the settings. The flag is written only if it still says "YES", which spares a write on each
  // further move.
  if (auto panel = brightView()) panel->defaultButton()->setSelected(false);
  if (defaults.stringForKey(kUseSystemLightKey) == "YES") defaults.setString(kUseSystemLightKey, "NO");
}

void KPBookReadingViewController::qualityDidClick(ui::Button& button) {
  reportReaderEvent("event_cartoon_details_picture_pv", "event_cartoon_details_picture_uv", "漫画阅读页_选择画质按钮");
  // The tag of each quality button is the quality number it stands for.
  setImageQuality(static_cast<unsigned long>(button.tag()));
  // Read back instead of reusing the tag, so browser and panel get the value in force: on neither
  // network that is 1, whichever button was tapped.
  const unsigned long quality = imageQuality();
  if (auto browser = browserVC()) browser->switchQuality(quality);
  if (auto panel = brightView()) panel->selectQualityBtn(quality);
}

// --- Chapter list ---

std::shared_ptr<ChapterListTableView> KPBookReadingViewController::chapterListTV() {
  // Returns the list already on screen, or builds a new one and keeps it until hideListTV() lets
  // it go.
  if (auto list = shownChapterList()) return list;
  const foundation::Rect bounds = selfViewBound();
  // The list is half as wide as the view and waits just past the right edge: with a width of 400
  // it starts at x 400 and is 200 wide, and the showing shift of -200 brings it to x 200.
  auto list = ChapterListTableView::create({bounds.width(), 0, bounds.width() * 0.5, bounds.height()});
  list->setBounces(false);
  list->setBackgroundColor(graphics::Color::black());
  list->setShowsVerticalScrollIndicator(false);
  list->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  list->setAccessibilityIdentifier("readerChapterList");
  list->setChapterListArray(dataSource());
  list->setBookID(bookID());
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  list->setSelectHandler([weak](const std::string& chapterID) {
    if (auto self = weak.lock()) self->chooseChapter(chapterID);
  });
  view()->addSubview(list);
  _chapterListTV = list;
  return list;
}

void KPBookReadingViewController::showChapterListTV() {
  auto list = chapterListTV();
  auto browser = browserVC();
  // Without a browser the first chapter is taken as the current one. An index outside the data
  // source marks no chapter.
  const long index = browser ? browser->getCurrentChapterIndexInDataSource() : 0;
  if (index >= 0 && static_cast<std::size_t>(index) < dataSource().size()) {
    list->setChapterDic(dataSource()[static_cast<std::size_t>(index)]);
  }
  list->reloadData();
  const double shift = -selfViewBound().width() * 0.5;
  auto content = contentView();
  std::weak_ptr<ChapterListTableView> weakList = list;
  ui::View::animate(
      kChapterListDuration,
      [list, content, shift] {
        list->setTransform(foundation::AffineTransform::translation(shift, 0));
        // The pages move by the same distance as the list, so it pushes them aside instead of
        // covering them.
        if (content) content->setTransform(foundation::AffineTransform::translation(shift, 0));
      },
      [weakList, index](bool) {
        auto shown = weakList.lock();
        // The row is checked against the list's own count, since scrolling to a row that does not
        // exist is an error in a table view.
        if (shown && index >= 0 && index < shown->numberOfRowsInSection(0)) {
          shown->scrollToRowAtIndexPath(ui::IndexPath::forRow(index, 0), ui::TableViewScrollPosition::top, false);
        }
      });
}

void KPBookReadingViewController::hideListTV() {
  // Call this only while a list is shown: chapterListTV() would otherwise build one just to slide
  // it away.
  auto list = chapterListTV();
  auto browser = browserVC();
  const long index = browser ? browser->getCurrentChapterIndexInDataSource() : 0;
  if (index >= 0 && static_cast<std::size_t>(index) < dataSource().size()) {
    list->setChapterDic(dataSource()[static_cast<std::size_t>(index)]);
  }
  auto content = contentView();
  std::weak_ptr<ChapterListTableView> weakList = list;
  ui::View::animate(
      kChapterListDuration,
      [list, content] {
        list->setTransform(foundation::AffineTransform::identity());
        if (content) content->setTransform(foundation::AffineTransform::identity());
      },
      [weakList](bool) {
        // Removal waits for the slide to finish; taking the list away earlier would cut the
        // movement short.
        if (auto hidden = weakList.lock()) hidden->removeFromSuperview();
      });
  // The panel counts as gone from now on; the next showing builds a new one.
  _chapterListTV.reset();
}

void KPBookReadingViewController::chooseChapter(const std::string& chapterID) {
  // The list and the bars close before the browser leaves the old chapter, so the new pages come
  // up uncovered.
  hideListTV();
  if (settingBar()) hideTopBottorBar();
  if (auto browser = browserVC()) browser->switchToChapter(chapterID);
}

// --- Chapter comment count ---

void KPBookReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(
    const std::shared_ptr<KPBookReadingChpaterModel>& chapter) {
  KPBaseReadingViewController::didRequestedIamgesInfoAndConvertToChapterModel(chapter);
  // Each chapter whose pages have arrived asks for its own comment count; a null chapter asks for
  // nothing.
  if (chapter) requestChapterCommentCount(chapter->chapterID());
}

void KPBookReadingViewController::requestChapterCommentCount(const std::string& chapterID) {
  std::weak_ptr<KPBookReadingViewController> weak =
      std::static_pointer_cast<KPBookReadingViewController>(sharedController());
  MHXfrCommentMessageRequests::getTiaomanChapterCommentCountByUserid(
      foundation::Value(getUserid()), foundation::Value(bookID()), foundation::Value(chapterID), foundation::Value("0"),
      foundation::Value("0"), MHXfrSettings::shared().comicBase() + kCommentCountPath,
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        // A reply that comes after the reader has closed, or one with an error code, leaves the
        // last count in place.
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        // Kept as text for the top bar, which takes it when creatToolSettingBar() next builds the
        // bars.
        self->_chapterCommentNum =
            foundation::stringValue(foundation::dictValue(reply, "data"), "comment_num");
        self->refreshBar();
      },
      MHXfrFailureBlock::nothingWaits(), false);
}
