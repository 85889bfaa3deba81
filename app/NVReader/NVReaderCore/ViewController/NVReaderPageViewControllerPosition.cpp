// The reader's position, font size, theme, brightness, bookmarks, history
// and reading pings.
#include <cstdlib>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"
#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

// The first paragraph that begins on a page (or the one it continues), at
// most 50 characters.
std::string readerBookmarkContent(const PageModel& page) {
  // Paragraphs are separated by newlines, so the work is done in line counts. Everything up to the
  // page's end is taken, not just the page itself, because a page may start in the middle of a
  // paragraph and the count has to run from the top of the chapter text.
  const std::string& text = page.value();
  const std::size_t end = page.range.location + page.range.length;
  const std::string shown = foundation::text::prefix(text, end);
  std::size_t breaks = 0;
  for (char c : shown) breaks += c == '\n' ? 1 : 0;
  // e is the number of paragraphs begun by the end of the page, and b is the zero-based index of
  // the first one the page shows. With 7 newlines before the page's end and a paragraph range of
  // length 3, e is 8 and b is 5, so five newlines are skipped and the sixth paragraph is returned.
  const long e = static_cast<long>(breaks) + 1;
  long b = e - static_cast<long>(page.originalParagraphRange.length);
  // A range length of zero would put b past the last paragraph begun, so it falls back to that
  // paragraph. A length larger than e is held at the first paragraph of the text.
  if (b >= e) b = e - 1;
  if (b < 0) b = 0;
  std::size_t start = 0;
  for (long line = 0; line < b; ++line) {
    const std::size_t next = text.find('\n', start);
    if (next == std::string::npos) return {};
    start = next + 1;
  }
  const std::size_t stop = text.find('\n', start);
  const std::string line = text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
  return foundation::text::prefix(line, 50);
}

// atol gives 0 for an empty or non-numeric id, so callers test for less than 1 to mean that nobody
// is logged in.
long readerUserNumber(const std::string& userid) { return std::atol(userid.c_str()); }

}  // namespace

// --- Position ---

Value NVReaderPageViewController::getEmarkDic() {
  // A null Value means there is no page to describe: no reader, no page info or no chapter entity.
  // markBookAction and viewWillDisappear both build their marks from this dictionary, so a key
  // added or renamed here reaches bookmarks and history alike.
  auto reader = currentReadVC();
  if (!reader || !_advanceConfiger || !reader->pageInfo()) return Value();
  auto chapter = _advanceConfiger->getDownloadChapterEntity(reader->chapterID);
  if (!chapter) return Value();
  Value dictionary = Value::object();
  // Empty texts are left out, so a mark built from the dictionary sees a missing key rather than
  // an empty string.
  auto put = [&dictionary](const char* key, const std::string& text) {
    if (!text.empty()) dictionary[key] = text;
  };
  put("bookID", chapter->bookID);
  put("volumeID", chapter->volumeID);
  put("chapterID", chapter->chapterID);
  put("chapterTitle", chapter->chapterTitle);
  put("volumeTitle", currentVolumeTitle(chapter));
  // Kept as text like the other entries. markBookAction turns it back into a number to check it.
  dictionary["originalParagraphIdx"] =
      std::to_string(E_Mark::paragraphIndexOfPage(*reader->pageInfo(), *chapter->paginater()));
  return dictionary;
}

// --- Colours ---

graphics::Color NVReaderPageViewController::fontColor() {
  // The colour is cached until changeTheme resets it. Theme type 1 is night, and any other value
  // counts as day.
  if (!_fontColor) {
    const unsigned theme = NVNovelDownloader::shareInstance().themeType();
    _fontColor = theme == 1 ? NVReaderThemeColors::nightText() : NVReaderThemeColors::dayText();
  }
  return *_fontColor;
}

// Besides returning the background, this recolours the custom state bar, but only when the cache
// is empty. Code that changes the theme has to reset _themeColor first, or the bar keeps its old
// text colour.
graphics::Color NVReaderPageViewController::themeColor() {
  if (!_themeColor) {
    const unsigned theme = NVNovelDownloader::shareInstance().themeType();
    _themeColor = theme == 1 ? NVReaderThemeColors::nightBackground() : NVReaderThemeColors::dayBackground();
    if (auto bar = customBar())
      bar->changerFontColor(theme == 1 ? NVReaderThemeColors::nightText() : NVReaderThemeColors::dayText());
  }
  return *_themeColor;
}

void NVReaderPageViewController::changeTheme(ui::Button& button) {
  // The order matters: both caches are dropped and the new theme type is stored before
  // themeColor() runs. It is called here for its effect on the state bar, and its result is
  // ignored.
  _fontColor.reset();
  _themeColor.reset();
  button.setSelected(!button.isSelected());
  NVNovelDownloader::shareInstance().setThemeType(button.isSelected() ? 1 : 0);
  themeColor();
  // While the reload view is showing there is no page to redraw. The theme is already stored by
  // then, so pages built later pick it up.
  if (reloadViewIsShowing() || !_advanceConfiger) return;
  auto current = currentReadVC();
  if (!current) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(current->chapterID);
  // The same readPage is laid into a reusable controller and shown without animation, so the
  // reader stays in place and only the colours change.
  auto reader = dequeueReusableReaderVC();
  if (configReaderControllerWithPage(current->readPage, chapter, reader))
    showReaderViewController(reader, ui::PageViewControllerNavigationDirection::forward, false);
}

// --- Font size ---

void NVReaderPageViewController::fontSizeChanged(long step) {
  if (reloadViewIsShowing() || !_advanceConfiger) return;
  auto& downloader = NVNovelDownloader::shareInstance();
  // Worked out in signed long because step may be negative. In unsigned arithmetic a result below
  // zero would wrap to a huge size and slip past the minimum check.
  const long size = static_cast<long>(downloader.fontSize()) + step;
  if (size < static_cast<long>(NVNovelDownloader::kMinimumFontSize)) {
    UIViewControllerKP_helper::showMessage(*this, "字体已到最小");
    return;
  }
  // An error ends the change here, before the anchor is set or any paging is thrown away, so the
  // pages on screen still match their layout.
  if (auto error = downloader.chaneFontsize(static_cast<unsigned>(size))) {
    UIViewControllerKP_helper::showMessage(*this, error->localizedDescription);
    return;
  }
  auto current = currentReadVC();
  // The anchor is the last paragraph on the page, so location 12 with length 3 gives 14. It is
  // written only while it is -1, meaning unset, so several quick size changes keep the first
  // anchor instead of drifting with each new layout.
  if (_fontChangeAnchorJsonIndex == -1 && current && current->pageInfo()) {
    const auto& range = current->pageInfo()->originalParagraphRange;
    _fontChangeAnchorJsonIndex = static_cast<std::int64_t>(range.location + range.length) - 1;
  }
  // Page breaks depend on the font size, so every chapter of the book has to be paged again, not
  // just the one on screen. The anchor above is read before this clearing.
  for (const auto& volume : _advanceConfiger->getBookEntity()->volumes())
    for (const auto& chapter : volume->chapters()) chapter->paginater()->clearForRePaging();
  const std::string chapterID = current ? current->chapterID : getCurrentPageVCDisplayChapterID();
  if (chapterID.empty()) return;
  _hudChapterID = chapterID;
  _advanceConfiger->downloadChapterEntity(chapterID, true, true);
}

// --- Brightness ---

void NVReaderPageViewController::sliderchangingToLight(double value) { ui::Screen::mainScreen().setBrightness(value); }

// Dragging only moves the screen brightness. The value is written to the defaults once, when the
// drag ends.
void NVReaderPageViewController::sliderEndToLight(double value) {
  ui::Screen::mainScreen().setBrightness(value);
  foundation::UserDefaults::standardUserDefaults().setFloat(kCustomLightKey, static_cast<float>(value));
}

// --- Bookmarks ---

bool NVReaderPageViewController::pageIsBookmarked(const std::shared_ptr<NVNovelDownloadChapter>& chapter,
                                                  const PageModel& page) const {
  // The lookup goes by the page's paragraph range within its chapter. markBookAction deletes with
  // the same five values, so the two must change together or a page shown as marked could not be
  // unmarked.
  if (!chapter) return false;
  return NVNovelDownloader::selectBookMarkByBookID(chapter->bookID, chapter->volumeID, chapter->chapterID,
                                                   page.originalParagraphRange.location,
                                                   page.originalParagraphRange.length) != nullptr;
}

void NVReaderPageViewController::markBookAction(ui::Button& button) {
  // Bookmarks need a logged-in user. Without one the tap leads to the login screen and the
  // button's state is left alone.
  if (readerUserNumber(NVNovelDownloader::userID()) < 1) {
    callToolBar();
    if (auto navigation = navigationController())
      navigation->pushViewController(AppScreens::shared().login(), true);
    return;
  }
  auto reader = currentReadVC();
  if (!reader || !reader->pageInfo() || !_advanceConfiger) return;
  auto chapter = _advanceConfiger->getDownloadChapterEntity(reader->chapterID);
  if (!chapter) return;
  // The button is flipped first and its new state picks the branch: selected adds a mark,
  // unselected removes the stored one.
  button.setSelected(!button.isSelected());
  const PageModel& page = *reader->pageInfo();
  if (button.isSelected()) {
    BookMark mark;
    mark.setValuesForKeysWithDictionary(getEmarkDic());
    // A missing paragraph index reads as -1 and is turned away along with negative ones. Pages
    // that are not text are refused too, since the mark's content is cut from the page's text.
    if (std::atol(mark.originalParagraphIdx.value_or("-1").c_str()) < 0 || page.type != PageModel::text) return;
    mark.bookTitle.reset();
    mark.markTime = BookMark::markTimeText(foundation::RunLoop::main().now());
    mark.content = readerBookmarkContent(page);
    BookMark::addLocalBookMark(mark);
    return;
  }
  if (auto stored = NVNovelDownloader::selectBookMarkByBookID(chapter->bookID, chapter->volumeID, chapter->chapterID,
                                                              page.originalParagraphRange.location,
                                                              page.originalParagraphRange.length))
    BookMark::deleteLocalBookMark(*stored);
}

// --- Appearing and leaving ---

void NVReaderPageViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto sheet = _propssheet.lock()) sheet->setHidden(false);
  // viewWillDisappear left the page here. It is put back without animation and then cleared, so it
  // is restored once per departure.
  if (_disappearERVC) {
    showReaderViewController(_disappearERVC, ui::PageViewControllerNavigationDirection::forward, false);
    _disappearERVC = nullptr;
  }
  // Both pings go out on each appearance, not only the first, so coming back from the login screen
  // asks for points under the new user.
  requestReadingPoints();
  postAddApi();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void NVReaderPageViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // With the setting tool bar open, the system status bar and the custom bar are left as they are.
  if (!settingToolBar()) {
    ui::Application::shared()->setStatusBarHidden(true, ui::StatusBarAnimation::none);
    if (auto bar = customBar()) bar->showStateBar();
  }
}

void NVReaderPageViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
  if (auto bar = customBar()) bar->hideStateBarAnimation(false);
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  // The brightness stored under kSystemLightKey comes back on leaving. The reader's own choice
  // lives under kCustomLightKey, so this does not lose it.
  ui::Screen::mainScreen().setBrightness(defaults.floatForKey(kSystemLightKey));
  // Left before the guide came: what waited for it shows now.
  if (_guide.expired()) guideDidGo();

  // No history is written while the reload view is up, or when getEmarkDic finds no page.
  const Value position = reloadViewIsShowing() ? Value() : getEmarkDic();
  if (position.is_object()) {
    HistoryMark history;
    history.setValuesForKeysWithDictionary(position);
    history.bookTitle = E_Mark::textOf(foundation::find(_novelInfoPlistDic, "title")
                                           ? _novelInfoPlistDic["title"]
                                           : Value());
    history.thumbUrl = E_Mark::textOf(foundation::find(_novelInfoPlistDic, "thumb")
                                          ? _novelInfoPlistDic["thumb"]
                                          : Value());
    const Value& chapters = foundation::arrayValue(_novelInfoPlistDic, "chapters");
    const std::string chapterID = history.chapterID.value_or("");
    // The chapter number is the one-based place in the book's chapter list, so a cid found at
    // index 4 is stored as "5". If no cid matches, the number is not set here.
    for (std::size_t index = 0; index < chapters.size(); ++index) {
      if (foundation::stringValue(chapters[index], "cid") == chapterID) {
        history.chapterNumber = std::to_string(index + 1);
        break;
      }
    }
    NVDataBase::dataBase().addNVLocalBookHistoryByHistoryMark(history);
  }
  ui::Application::shared()->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
  ui::Application::shared()->setStatusBarHidden(false);
  _disappearERVC = currentReadVC();
}

// --- Pings ---

void NVReaderPageViewController::requestReadingPoints() {
  const std::string userid = UserManager::userid();
  if (readerUserNumber(userid) < 1) return;
  const std::string bookID = getBookId();
  // The signature covers the user, the book and the two "0" values, which are sent again as
  // arguments below. Change them in both places or the signature no longer matches the request.
  const std::string sign = QuickAsy::getSign(Value{{"userid", userid}, {"bid", bookID}, {"ui", "0"}, {"ui_id", "0"}});
  std::weak_ptr<NVReaderPageViewController> weak = self();
  NVXfrNetworkAPI::viewBookByUserid(
      Value(userid), Value(bookID), Value(sign), Value("0"), Value("0"),
      [weak](Value& reply) {
        // The request holds the reader only weakly, so a reply that comes after the reader has
        // gone is dropped.
        auto owner = weak.lock();
        if (!owner) return;
        const long code = foundation::intValue(reply, "code");
        if (code == 13) {
          UIViewControllerKP_helper::showMessage(*owner, "您未登录，阅读小说不能增加积分");
          return;
        }
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value task = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
        if (!task.is_object() || task.empty()) return;
        // The level is kept at once; the announcement waits for the first-read guide to go.
        const auto level = KPTaskSucessView::keepRaisedLevel(task);
        // The task and level are captured by value because this may run long after the reply is
        // gone. The score needs no reader, but the level message does, so the reader is looked up
        // again at that moment.
        owner->showAfterGuide([weak, task, level] {
          KPTaskSucessView::showTaskScore(task);
          auto shown = weak.lock();
          if (level && shown) UIViewControllerKP_helper::showMessage(*shown, KPTaskSucessView::levelUpText(*level));
        });
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

// Due means the guide is on screen now, or has not been offered yet and its key is not set. Once
// the key is set and no guide is alive, announcements go straight through.
bool NVReaderPageViewController::guideIsDue() const {
  if (!_guide.expired()) return true;
  return !_guideOffered && !NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(ReadingCoverView::kNovelReadingKey);
}

void NVReaderPageViewController::showAfterGuide(std::function<void()> announcement) {
  if (!announcement) return;
  if (guideIsDue()) {
    _afterGuide.push_back(std::move(announcement));
    return;
  }
  announcement();
}

void NVReaderPageViewController::guideDidGo() {
  // The list is moved out before anything runs, so an announcement that queues another one cannot
  // disturb the loop, and each runs once, in the order it was queued.
  std::vector<std::function<void()>> waiting = std::move(_afterGuide);
  _afterGuide.clear();
  for (const auto& announcement : waiting) announcement();
}

// Sent for guests too, unlike the points request. The reply has no handler and a failure holds
// nothing up.
void NVReaderPageViewController::postAddApi() {
  const std::string device = foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
  NVXfrNetworkAPI::getApiByBookid(Value(getBookId()), Value(device), nullptr, MHXfrFailureBlock::nothingWaits(), false);
}
