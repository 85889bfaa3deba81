// What the user does on the vertical-comic detail page: open chapters,
// read, share, reward, download, follow the roller and act on comments.
#include "app/BOOK/BookDetail/KPFansContributionViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

constexpr const char* kVerticalShareQuery = "m=web_app&c=index&a=show";
// The first placeholder takes the title and the second the link; shareButtonTapped() passes them
// in that order.
constexpr const char* kVerticalShareText =
    "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #,快吃我安利!!  阅读请戳: %@ @Brimel_漫画";

// The book's web page lives under the comic server's root, beside its API.
std::string verticalShareWebPage() {
  // A base of "root/rilo_app/" becomes "root/index.php?". A base without that ending is used
  // whole.
  std::string base = MHXfrSettings::shared().comicBase();
  const std::string segment = "rilo_app/";
  if (foundation::text::hasSuffix(base, segment)) base.resize(base.size() - segment.size());
  return base + "index.php?";
}

// A user id whose integer value is below 1 counts as logged out.
bool verticalActionsLoggedOut() { return foundation::intValue(Value(UserManager::userid())) < 1; }

// The label serves as both key and value of the event's single attribute.
void verticalActionsEvent(const char* pv, const char* uv, const char* label) {
  AnalyticsEvents::kp_eventPV(pv, uv, {{label, label}});
}

}  // namespace

bool TMBookDetailViewController::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

std::string TMBookDetailViewController::bookTitle() const {
  const std::string name = foundation::stringValue(_comicInfoDict, "name");
  // The presence of "name" decides, not its content: an empty "name" is still returned, and
  // "title" is used only when the key is missing.
  return foundation::hasKey(_comicInfoDict, "name") ? name : foundation::stringValue(_comicInfoDict, "title");
}

// Opens a chapter in one of two ways. With a delegate set, the page was opened from a reader,
// which gets the choice while the page closes itself; completion is not called then. Otherwise a
// new reader is filled in and passed to the unlock check.
void TMBookDetailViewController::prepareReaderForChapter(const std::string& chapterID, const std::string& chapterTitle,
                                                         bool fromHeader, std::function<void(bool success)> completion) {
  // Popping the page may release the navigation stack's reference to it, so this one keeps it
  // alive until the method ends.
  auto protector = sharedPage();
  if (auto reader = _delegate.lock()) {
    // The page is the reader's chapter picker: hand the choice back.
    reader->refreshDataArray(_chaptersArray);
    // Sent after the list, so that the reader already holds the current chapters when it learns
    // which one was chosen.
    reader->detailVCHasSelectedChapter(chapterID);
    if (auto navigation = navigationController()) navigation->popViewController(true);
    return;
  }
  auto reader = VertComicReadingViewController::create();
  reader->setDelegate(std::weak_ptr<VertComicReadingViewControllerDelegate>(protector));
  reader->setCoverUrl(foundation::stringValue(_comicInfoDict, "thumb_2"));
  reader->setBookTitle(bookTitle());
  reader->setBookID(bookId());
  reader->setUpdateTime(foundation::stringValue(_comicInfoDict, "updatetime"));
  reader->setStatus_bz(foundation::stringValue(_comicInfoDict, "status_bz"));
  reader->setGet_coin(foundation::stringValue(_comicInfoDict, "get_coin"));
  reader->setAuthorName(foundation::stringValue(_comicInfoDict, "author"));
  reader->setDataSource(_chaptersArray);
  reader->setCurrentChapterID(chapterID);
  if (fromHeader) reader->setView_type("1");
  // These values are read back from the reader, so its setters have to run first. The title comes
  // from the caller, because the reader was given only the chapter's id.
  const Value chapter = {{"chapterID", reader->currentChapterID()},
                         {"chapterTitle", chapterTitle},
                         {"bookTitle", reader->bookTitle()},
                         {"bookID", reader->bookID()}};
  // The reader isn't pushed in this method. It goes to the unlock check together with the page and
  // the completion, which may be null.
  KPUnlockChapterViewController::checkChapterIsUnlock(chapter, protector, reader, std::move(completion));
}

void TMBookDetailViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  verticalActionsEvent("event_verticalcomic_home_chapter_pv", "event_verticalcomic_home_chapter_uv",
                       "条漫主页_章节按钮");
  // A negative row turns into a huge unsigned number, so the single bound check below rejects it
  // as well.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _chapterInfoArray.size()) return;
  const auto model = _chapterInfoArray[row];
  // Offline, a chapter opens only if the downloader has at least one page stored for it; a missing
  // result and an empty one both count as not downloaded. Online, the stored pages make no
  // difference.
  const auto pages = KPComicDownloader::selectDownLoadPicStateWithBid(bookId(), model->cid);
  if ((pages && !pages->empty()) || !isOffline()) {
    // The reader receives the raw chapter list, so while that list is empty the tap is logged but
    // opens nothing.
    if (!_chaptersArray.empty()) prepareReaderForChapter(model->cid, model->name, false, nullptr);
    return;
  }
  UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
}

void TMBookDetailViewController::tMBookHeaderViewActionButtonDidClick(ui::Button& button) {
  // Reading is let through without a network; share, reward and any unknown tag stop here with the
  // offline message. Online, an unknown tag falls to the default case and does nothing.
  if (button.tag() != TMBookHeaderView::kReadTag && isOffline()) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  switch (button.tag()) {
    case TMBookHeaderView::kReadTag:
      readButtonTapped(button);
      break;
    case TMBookHeaderView::kShareTag:
      shareButtonTapped();
      break;
    case TMBookHeaderView::kRewardTag:
      rewardButtonTapped();
      break;
    default:
      break;
  }
}

// The button's selected state chooses the branch: selected continues from the history, unselected
// starts at the first chapter. A successful start selects the button, so the next tap continues.
void TMBookDetailViewController::readButtonTapped(ui::Button& button) {
  verticalActionsEvent("event_verticalcomic_home_startread_pv", "event_verticalcomic_home_startread_uv",
                       "条漫主页_开始阅读按钮");
  _readBtn = std::static_pointer_cast<ui::Button>(button.sharedView());
  // Applies to both branches, since even a chapter taken from the history is opened with this list
  // as the reader's data source.
  if (_chaptersArray.empty()) return;
  if (button.isSelected()) {
    // "继续阅读": the chapter of the reading history, even when the list lost it.
    const std::vector<BookDetailItem> history = DataBase::sharedDataBase().selectDataWithHistoryBid(bookId(), _userid);
    // A selected button without a history record does nothing; it does not fall back to the first
    // chapter.
    if (history.empty()) return;
    // No completion is needed, as the button is already selected.
    prepareReaderForChapter(history.front().carid, history.front().title, true, nullptr);
    return;
  }
  // "开始阅读": the first chapter as the server sent the list.
  const Value& first = _chaptersArray.front();
  // The unlock check may answer after the page has gone; the weak reference then turns the
  // callback into a no-op.
  std::weak_ptr<ui::Button> readButton = _readBtn;
  prepareReaderForChapter(foundation::stringValue(first, "cid"), foundation::stringValue(first, "name"), true,
                          [readButton](bool success) {
                            if (auto read = readButton.lock(); read && success) read->setSelected(true);
                          });
}

void TMBookDetailViewController::shareButtonTapped() {
  verticalActionsEvent("event_verticalcomic_home_share_pv", "event_verticalcomic_home_share_uv", "条漫主页_分享按钮");
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(view()->frame());
  // Without chapters the link goes without a chapter id.
  const std::string firstChapter = _chaptersArray.empty() ? "" : foundation::stringValue(_chaptersArray.front(), "cid");
  // For book 12 and first chapter 5 the link ends in "&bid=12&catid=5"; without chapters it ends
  // in "&catid=".
  const std::string link = foundation::StringFormat::format(
      "%@%@&bid=%@&catid=%@", {Value(verticalShareWebPage()), Value(kVerticalShareQuery), Value(bookId()), Value(firstChapter)});
  const std::string title = foundation::stringValue(_comicInfoDict, "title");
  panel->setUrl(link);
  panel->setText(foundation::StringFormat::format(kVerticalShareText, {Value(title), Value(link)}));
  panel->setTitle(title);
  if (auto header = _bookHeaderView.lock()) {
    // The picture is whatever the header's cover view holds at this moment. If the header is gone
    // or no image view has that tag, the panel gets no image.
    if (auto cover = std::dynamic_pointer_cast<ui::ImageView>(header->viewWithTag(TMBookHeaderView::kCoverTag))) {
      panel->setImage(cover->image());
    }
  }
  // The closure captures a bare this, so it is wrapped with the page's weak pointer and must not
  // be passed on without it.
  panel->setShareTypeBlock(foundation::guard(weak_from_this(), [this](const std::string& platform) {
    UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*this, platform, bookId());
  }));
  std::vector<std::string> platforms{panel->ShareToSina(),  panel->ShareToWechatTimeline(),
                                     panel->ShareToWechatSession(), panel->ShareToQzone(),
                                     panel->ShareToQQ(),    panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(sharedController(), platforms);
}

void TMBookDetailViewController::rewardButtonTapped() {
  verticalActionsEvent("event_verticalcomic_home_reward_pv", "event_verticalcomic_home_reward_uv",
                       "条漫主页_打赏按钮");
  auto navigation = navigationController();
  // The sheet is created for a user id, so a logged-out reader is sent to the login screen
  // instead. The tap is logged either way, and the sheet does not open by itself after the login.
  if (verticalActionsLoggedOut()) {
    if (navigation) navigation->pushViewController(AppScreens::shared().login(), true);
    return;
  }
  auto sheet = PropsSheet::initWithUserID(UserManager::userid(), 1, bookId(), 0, foundation::stringValue(_comicInfoDict, "author"));
  // The sheet reports back through a weak reference and so doesn't keep the page alive.
  sheet->setDelegate(std::weak_ptr<PropsSheetDelegate>(sharedPage()));
  _propssheet = sheet;
  sheet->showInView(sharedController());
}

void TMBookDetailViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  // A missing navigation controller or a null screen makes this a no-op.
  if (auto navigation = navigationController(); navigation && chargeScreen) {
    navigation->pushViewController(chargeScreen, true);
  }
}

void TMBookDetailViewController::downloadButtonDidClick() {
  // The picker wants the chapters oldest first.
  ChapterModels oldestFirst = _chapterInfoArray;
  // The rows run newest first unless the reverse button is selected, so only the unselected state
  // needs turning: 3, 2, 1 becomes 1, 2, 3. This works on a copy, because the table takes its rows
  // from the original.
  if (!_isReverseBtnSelected) std::reverse(oldestFirst.begin(), oldestFirst.end());
  auto picker = AppScreens::shared().verticalDownloadPicker(_comicInfoDict, oldestFirst);
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void TMBookDetailViewController::rewardRollingViewWithZhanliViewDidClick(ui::GestureRecognizer& recognizer) {
  verticalActionsEvent("event_verticalcomic_home_fans_contribution_pv",
                       "event_verticalcomic_home_fans_contribution_uv", "条漫主页_粉丝贡献榜按钮");
  auto tapped = recognizer.view();
  auto ranking = KPFansContributionViewController::create();
  ranking->setIsStory(false);
  ranking->setBookid(bookId());
  // The tapped view is the roller or its strip, and both carry the title in userInfo. Without a
  // view the ranking opens with an empty title.
  ranking->setTitleName(tapped ? foundation::stringValue(tapped->userInfo(), "zhanliTitle") : "");
  if (auto navigation = navigationController()) navigation->pushViewController(ranking, true);
}

void TMBookDetailViewController::rewardRollingViewWithDashangAnnouncementDidClick() {
  verticalActionsEvent("event_verticalcomic_home_contribution_list_pv",
                       "event_verticalcomic_home_contribution_list_uv", "条漫主页_打赏列表按钮");
  auto awards = AppScreens::shared().rewardList(bookId(), "0");
  if (auto navigation = navigationController()) navigation->pushViewController(awards, true);
}

// --- Comment block ---

void TMBookDetailViewController::clickedMoreBtn() { openComments(0); }

// Differs from clickedMoreBtn() only in the index that the comments screen starts with.
void TMBookDetailViewController::clickedAuthorDivisionBtn() { openComments(2); }

// The chapters and both counts are handed over as the page holds them now; nothing is requested
// first.
void TMBookDetailViewController::openComments(long long selectIndex) {
  AppScreens::VerticalCommentsOpening opening;
  opening.chapters = _chapterInfoArray;
  opening.bookTitle = bookTitle();
  opening.bookThumb = foundation::stringValue(_comicInfoDict, "thumb_2");
  opening.bookID = bookId();
  opening.allCommentNum = _commentCount;
  opening.authorCommentNum = _authorCommentCount;
  opening.selectIndex = selectIndex;
  opening.loadType = 0;
  auto comments = AppScreens::shared().verticalComments(opening);
  if (auto navigation = navigationController()) navigation->pushViewController(comments, true);
}

void TMBookDetailViewController::clickedCommentCell(const std::shared_ptr<TMCommentModel>& model) {
  if (!model) return;
  AppScreens::VerticalCommentThreadOpening opening;
  opening.bookID = bookId();
  opening.bookTitle = foundation::stringValue(_comicInfoDict, "title");
  opening.chapterID = model->chapterid;
  opening.chapterThumb = foundation::stringValue(_comicInfoDict, "thumb_2");
  opening.userType = model->user_type;
  // An answer of the author opens the comment it answers.
  const bool answers = foundation::intValue(Value(model->mes_id)) > 0;
  // A comment with ID 9, reply 4 and a mes_id above 0 opens thread 4; with mes_id 0 it opens
  // thread 9.
  opening.commentID = answers ? model->reply : model->ID;
  if (foundation::intValue(Value(model->chapterid)) == 0 && !_chapterInfoArray.empty()) {
    opening.firstChapter = _chapterInfoArray.back();
  }
  auto detail = AppScreens::shared().verticalCommentThread(opening);
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void TMBookDetailViewController::clickedReportBtn(const std::string& commentid) {
  // Checked before the alert is shown, because the answer is sent with the current user's id.
  if (verticalActionsLoggedOut()) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  // The order of the reasons matters: clickedButtonAtIndex() sends the position of the chosen one,
  // not its text. A new reason in the middle would shift the numbers of those after it.
  auto alert = ui::AlertView::create("举报原因选择", "", std::weak_ptr<ui::AlertViewDelegate>(sharedPage()), "取消",
                                     {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  showCommentAlert(alert, commentid);
}

void TMBookDetailViewController::clickedDeleteCommentBtn(const std::string& commentid) {
  // Deleting needs a user; a logged-out reader logs in first.
  if (verticalActionsLoggedOut()) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  // Report and delete share one delegate method, which tells the two alerts apart by their tag.
  auto alert = ui::AlertView::create("提示", "是否删除该评论？", std::weak_ptr<ui::AlertViewDelegate>(sharedPage()),
                                     "取消", {"删除"});
  alert->setTag(kDeleteAlertTag);
  showCommentAlert(alert, commentid);
}

void TMBookDetailViewController::showCommentAlert(std::shared_ptr<ui::AlertView> alert, const std::string& commentid) {
  // The comment id travels with the alert, so clickedButtonAtIndex() needs no member to remember
  // which comment was meant.
  alert->userInfo() = Value{{"commentID", commentid}};
  _alertView = alert;
  alert->show();
  // A tap outside the alert cancels it.
  auto window = ui::Application::shared()->keyWindow();
  if (!window) return;
  // A recognizer left from an earlier alert is taken off its view first; otherwise they would pile
  // up on the window, which outlives the alerts.
  if (_outsideAlertTap) {
    if (auto view = _outsideAlertTap->view()) view->removeGestureRecognizer(_outsideAlertTap);
  }
  // The window keeps the recognizer and its closure, so a strong capture would hold a closed alert
  // in memory.
  std::weak_ptr<ui::AlertView> weakAlert = alert;
  auto tap = ui::TapGestureRecognizer::create([weakAlert](ui::GestureRecognizer& recognizer) {
    auto shown = weakAlert.lock();
    if (!shown || !shown->isVisible() || !shown->panel()) return;
    // The point is taken in the panel's own coordinates, which is why it can be compared with the
    // panel's bounds. A tap inside returns and leaves the recognizer in place for the next one.
    const ui::Point point = recognizer.locationInView(shown->panel().get());
    if (shown->panel()->bounds().contains(point)) return;
    if (auto view = recognizer.view()) view->removeGestureRecognizer(recognizer.shared_from_this());
    // Index 0 is the cancel button, the one that clickedButtonAtIndex() treats as no action.
    shown->dismissWithClickedButtonIndex(0, true);
  });
  tap->setNumberOfTapsRequired(1);
  // Without this the recognizer could swallow touches meant for the alert's own buttons.
  tap->setCancelsTouchesInView(false);
  window->addGestureRecognizer(tap);
  _outsideAlertTap = tap;
}

void TMBookDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Done before the index is looked at, so that cancelling also takes the recognizer off the
  // window.
  if (_outsideAlertTap) {
    if (auto view = _outsideAlertTap->view()) view->removeGestureRecognizer(_outsideAlertTap);
    _outsideAlertTap.reset();
  }
  if (index == 0) return;
  const Value commentID = Value(foundation::stringValue(alert.userInfo(), "commentID"));
  // The user who answered the alert, even when the login came after the page appeared.
  const Value userid = Value(UserManager::userid());
  if (alert.tag() == kDeleteAlertTag) {
    MHXfrNetworkAPI::delCommentByUserid(
        userid, commentID, Value("0"), Value("0"), "",
        foundation::guard(weak_from_this(),
                          [this](Value& reply) {
                            // Only a zero code starts the spinner, asks for the comment summary
                            // again and shows the message. With any other code this callback
                            // leaves the page unchanged.
                            if (!MHXfrReply::isCodeZero(reply)) return;
                            if (auto comments = commentView()) comments->startHud();
                            requestCommentSummary();
                            UIViewControllerKP_helper::showMessage(*this, "删除评论成功");
                          }),
        OfflineToastFailure::on(*this),
        false);
  } else if (alert.tag() == kReportAlertTag) {
    // Button 0 is cancel, so reasons start at button 1 and are sent from "0": choosing "广告", the
    // third, arrives as index 3 and goes out as "2".
    MHXfrNetworkAPI::reportCommentByUserid(
        userid, Value(std::to_string(index - 1)), commentID, Value("0"), Value("0"), "",
        foundation::guard(weak_from_this(),
                          [this](Value& reply) {
                            if (MHXfrReply::isCodeZero(reply)) {
                              UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                            }
                          }),
        OfflineToastFailure::on(*this),
        false);
  }
}

// --- Calls from the vertical reader ---

void TMBookDetailViewController::goToBroweChapterList() {
  // Each view is held weakly and checked on its own, so one that has gone is skipped and the
  // remaining steps still run.
  if (auto table = _tableView.lock()) table->setContentOffset({0, 0});
  if (auto tabs = _contentHeaderView.lock()) tabs->selectBtnWithButtomIndex(TMContentHeaderView::kContentTag);
  // The info and comment blocks are hidden so that the chapter rows are what the selected tab
  // shows.
  if (auto info = _infoView.lock()) info->setHidden(true);
  if (auto comments = _commentView.lock()) comments->setHidden(true);
  // The rows take back the content size the block had.
  if (auto table = _tableView.lock()) table->reloadData();
}

void TMBookDetailViewController::didCollectedStateChanged(bool collected) {
  // Only the header's button is refreshed here; the new state is not stored in the page.
  if (auto header = _bookHeaderView.lock()) header->refreshCollectBtnStatusByHasbeenCollected(collected);
}
