// The novel detail page: the lower blocks it places (reward block, author
// zone and comments, book strips) and what every tap on the page does.
#include <algorithm>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/E_Mark.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "app/nvDetail/IllustrationsCell.h"
#include "app/nvDetail/NVAllChaptersViewController.h"
#include "app/nvDetail/NVChatuViewController.h"
#include "app/nvDetail/NVDetailFansView.h"
#include "app/nvDetail/NVDetailWorksView.h"
#include "app/nvDetail/NVSameAuthorWorksViewController.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// An absent value becomes an empty string, so the screens that receive a title or author from here
// cannot tell "missing" from "empty".
std::string nvActionsText(const std::optional<std::string>& text) { return text.value_or(std::string()); }

}  // namespace

// --- The lower blocks ---

void NVDetailViewController::createFansView() {
  // Leaving before the builds() check means that without a scroll view the section's content is
  // never put to _builtSections.
  if (!_bigScrollView) return;
  // A false answer keeps the present block together with its announcement page and timer.
  // Everything below replaces them.
  if (!_builtSections.builds(fansSection, fansContent())) return;
  // The old block is taken here because _fansView is pointed at the new one further down, and
  // replaceBlock() needs both.
  const auto old = _fansView.lock();
  // The new block starts from its first announcement, so the page number that startAnnouceTimer()
  // hands over has to start again as well.
  _annoucePage = 0;
  NVDetailFansView::Content content;
  content.get_coin = _get_coin;
  content.fansContributionArray = _fansContributionArray;
  content.totalContribute = _totalContribute;
  content.awardListArray = _awardListArray;
  auto block = NVDetailFansView::create(screenWidth(), std::move(content));
  // The lambda captures a bare `this`. The weak pointer given to guard ties the call to the page's
  // lifetime without the block owning the page.
  block->onZhanliClick = foundation::guard(weak_from_this(), [this](const Value& info) { zhanliViewDidClick(info); });
  block->onAnnouncementClick = foundation::guard(weak_from_this(), [this] { dashangAnnouncementDidClick(); });
  std::weak_ptr<NVDetailViewController> weakPage = self();
  // This callback has to return an answer, so it locks the page itself: a page that is gone counts
  // as not in the foreground.
  block->isForeground = [weakPage] {
    auto page = weakPage.lock();
    return page && page->_isForeground;
  };
  replaceBlock(block, old);
  _fansView = block;
  layoutSubViews();
  // A block built while the page is in the background is left still. startAnnouceTimer() can start
  // it later.
  if (_isForeground) block->startAnnouceTimer();
}

// Gathers what the fans block shows into one Value for builds(). A field added to the block's
// Content belongs here too: builds() sees nothing but this Value, so a change in a field left out
// of it would go unnoticed.
Value NVDetailViewController::fansContent() const {
  return Value{{"coin", _get_coin},
               {"fans", Value(_fansContributionArray)},
               {"awards", AwardListModel::shownFields(_awardListArray)},
               {"total", _totalContribute}};
}

void NVDetailViewController::startAnnouceTimer() {
  if (auto block = _fansView.lock()) {
    // The page is set before the timer starts, so the block continues from the page's own number.
    block->setAnnoucePage(_annoucePage);
    block->startAnnouceTimer();
  }
}

void NVDetailViewController::suspendAnnounceTimer() {
  // _fansView is a weak reference, so with no block built, or one already gone, this does nothing.
  if (auto block = _fansView.lock()) block->suspendAnnounceTimer();
}

// Builds the author zone and comments in two stages. The content is copied from the page and its
// row texts are sent to be laid out; the callback then creates the block and swaps it in. The old
// block stays in place until that callback runs, so code after a call to this method cannot count
// on the new block being there.
void NVDetailViewController::createAuthorAndCommentViewWithSelctedAuthorView(bool authorSelected) {
  if (!_bigScrollView) return;
  // The check is made when a build is requested, not when its block is placed.
  if (!_builtSections.builds(commentsSection, commentBlockContent(authorSelected))) return;
  NVDetailAuthorCommentView::Content content;
  // An empty count leaves the Content's own default in place instead of overwriting it.
  if (!_commentNum.empty()) content.commentNum = _commentNum;
  content.commentEnd = _commentEnd;
  content.commentsArray = _commentsArray;
  content.authorCommentsArray = _authorCommentsArray;
  content.authorCommentsArr = _authorCommentsArr;
  content.commentsFailure = _commentsFailure;
  content.retryComments = foundation::guard(weak_from_this(), [this] { getCommentsWithReloadCommentsView(true); });
  content.shownIn = _bigScrollView;
  // The rows' texts are laid out by the workers first, so building the
  // block lays out none of them on the main thread.
  const Value texts = NVDetailAuthorCommentView::rowTexts(content, screenWidth());
  // Marks this build as the latest. If builds 5 and 6 both wait for their texts, the counter
  // stands at 6, so the callback of build 5 finds 5 != 6 and drops its outdated content, whichever
  // finishes first.
  const long generation = ++_authorBlockGeneration;
  // The content must outlive this call. Held through a shared_ptr, it leaves the callback
  // copyable, and it can still be moved from inside a lambda that is not mutable. The move has to
  // come after rowTexts(), which reads the content.
  auto shared = std::make_shared<NVDetailAuthorCommentView::Content>(std::move(content));
  SelectFaceString::asynAdvanceFacingCacheObject(
      texts, foundation::guard(weak_from_this(), [this, generation, shared, authorSelected] {
        // The scroll view is checked again because the page may have lost it while the texts were
        // being laid out.
        if (generation != _authorBlockGeneration || !_bigScrollView) return;
        // The content is moved out of the shared holder, so this callback can build a full block
        // just once.
        auto block = NVDetailAuthorCommentView::create(screenWidth(), std::move(*shared), authorSelected,
                                                       std::weak_ptr<NVDetailAuthorCommentViewDelegate>(self()));
        // The block can change height after it is placed, and whatever sits below it then has to
        // move.
        block->onHeightChange = foundation::guard(weak_from_this(), [this] { reloadFrameBelowComments(); });
        replaceBlock(block, _authorAndCommentView.lock());
        _authorAndCommentView = block;
        reloadFrameBelowComments();
      }));
}

// The Value that decides whether the comment block is rebuilt. It reads the raw _commentsArr while
// the block is given the models in _commentsArray, so both lists must change together or a new
// comment would not show up here. The user id is included, so a change of user counts as new
// content even when the comments are the same.
Value NVDetailViewController::commentBlockContent(bool authorSelected) const {
  return Value{{"authorTab", authorSelected},
               {"comments", Value(_commentsArr)},
               {"count", _commentNum},
               {"end", _commentEnd},
               {"failure", _commentsFailure ? Value(*_commentsFailure) : Value()},
               {"author", Value(_authorCommentsArr)},
               {"user", UserManager::userid()}};
}

void NVDetailViewController::layoutCommentView() {
  // The rebuild keeps the tab the reader is on. With no block yet, the author tab counts as not
  // selected.
  const auto block = _authorAndCommentView.lock();
  createAuthorAndCommentViewWithSelctedAuthorView(block && block->isAuthorAreaSelected());
}

void NVDetailViewController::reloadFrameBelowComments() { layoutSubViews(); }

// Builds the strip of similar books, unless builds() finds nothing new in _sameBooksArray. A tap
// opens another detail page on top of this one.
void NVDetailViewController::createSimilarWorksView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(similarSection, Value(_sameBooksArray))) return;
  const auto old = _similarWorksView.lock();
  auto strip = NVDetailWorksView::create(screenWidth(), NVDetailWorksView::Kind::similar, _sameBooksArray);
  strip->onSelectBook = foundation::guard(weak_from_this(), [this](const Value& book) {
    auto detail = NVDetailViewController::create();
    // The id and the strip's own entry are both set before the push, so the new page has them when
    // it is shown.
    detail->setBookid(foundation::stringValue(book, "bookid"));
    detail->setBasicInfoDic(book);
    pushScreen(detail);
  });
  replaceBlock(strip, old);
  _similarWorksView = strip;
  layoutSubViews();
}

// Works like createSimilarWorksView() on the author's other books, with one more callback: "see
// more" leads to seeMoreSameAuthorWorks(), which passes on the same _authorBooksArray.
void NVDetailViewController::createSameAuthorWorksView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(sameAuthorSection, Value(_authorBooksArray))) return;
  const auto old = _sameAuthorWorksView.lock();
  auto strip = NVDetailWorksView::create(screenWidth(), NVDetailWorksView::Kind::sameAuthor, _authorBooksArray);
  strip->onSelectBook = foundation::guard(weak_from_this(), [this](const Value& book) {
    auto detail = NVDetailViewController::create();
    detail->setBookid(foundation::stringValue(book, "bookid"));
    detail->setBasicInfoDic(book);
    pushScreen(detail);
  });
  strip->onSeeMore = foundation::guard(weak_from_this(), [this] { seeMoreSameAuthorWorks(); });
  replaceBlock(strip, old);
  _sameAuthorWorksView = strip;
  layoutSubViews();
}

// --- Shared ---

void NVDetailViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  // Outside a navigation controller the screen is dropped silently. The methods that push get no
  // sign of it.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Returns true when the caller has to stop. The message has been shown by then, so callers simply
// return.
bool NVDetailViewController::stopsForNetwork() {
  if (!networkIsDown()) return false;
  UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
  return true;
}

// May return null, either because the cover view is gone or because the view itself has no image.
std::shared_ptr<const graphics::Image> NVDetailViewController::coverImage() const {
  const auto cover = _bookHeadIV.lock();
  return cover ? cover->image() : nullptr;
}

// Gives an empty string, not an error, while the novel's info is absent or has no title.
std::string NVDetailViewController::recordTitle() const {
  const auto model = novelInfo();
  return model ? nvActionsText(model->title) : std::string();
}

std::string NVDetailViewController::recordAuthor() const {
  const auto model = novelInfo();
  return model ? nvActionsText(model->author) : std::string();
}

// Prepares a catalogue without pushing it, so the caller can still choose the scroll offset.
// Without withInfo, the author name and the info dictionary keep the catalogue's defaults.
std::shared_ptr<NVAllChaptersViewController> NVDetailViewController::makeCatalogue(bool withInfo) const {
  auto catalogue = NVAllChaptersViewController::create();
  catalogue->bookId = _bookid;
  catalogue->bookName = recordTitle();
  if (withInfo) {
    catalogue->authorName = recordAuthor();
    catalogue->novelInfoPlistDic = _novelInfoPlistDic;
  }
  return catalogue;
}

// Shared end of startToRead() and chapterLabelDidClicked(), which differ in how they choose the
// mark. The catalogue and the reader are given the same _novelInfoPlistDic and are handed on
// together in one call.
void NVDetailViewController::openReaderAt(const std::shared_ptr<E_Mark>& mark) {
  auto catalogue = NVAllChaptersViewController::create();
  catalogue->bookId = _bookid;
  catalogue->bookName = foundation::stringValue(_novelInfoPlistDic, "title");
  catalogue->novelInfoPlistDic = _novelInfoPlistDic;
  auto reader = NVAllChaptersViewController::makeReader(_novelInfoPlistDic, mark);
  NVAllChaptersViewController::pushOverCatalogue(self(), catalogue, reader);
}

// --- Header ---

void NVDetailViewController::tapBookHeadIV() {
  const auto model = novelInfo();
  // Without a large picture there is nothing to enlarge, so the tap does nothing.
  if (!model || !model->thumb_large) return;
  auto viewer = NVChatuViewController::create();
  viewer->isFromXiangqing = false;
  viewer->isFromChatu = false;
  viewer->bookName = nvActionsText(model->title);
  viewer->bookId = _bookid;
  // The cover is shown as a list of one: the count of 1 and index 0 must match the single entries
  // in bigPicArray and picModelArr.
  viewer->imageCount = 1;
  viewer->currentIndex = 0;
  viewer->bigPicArray = {*model->thumb_large};
  auto picture = WorkPicModel::create();
  picture->picHeight = "430";
  picture->picID = "0";
  picture->picPage = "0";
  picture->picWidth = "720";
  picture->picThumbURL = *model->thumb_large;
  viewer->picModelArr = {picture};
  viewer->authorName = nvActionsText(model->author);
  pushScreen(viewer);
}

void NVDetailViewController::collectNovelBtnClick() {
  if (stopsForNetwork()) return;
  // A user id that reads as zero or less means nobody is logged in. The tap is not repeated after
  // login: loginFinish() calls getCollect() and adds nothing.
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  const auto button = _collectBtn.lock();
  // The button's selected state decides between removing and adding. If the button is gone, the
  // tap counts as an add.
  if (button && button->isSelected()) {
    delCollect();
  } else {
    addCollect();
  }
}

void NVDetailViewController::loginFinish() {
  // The id is refreshed before getCollect() runs. Reports and deletions made from this page also
  // send _userid, so it must follow the login.
  _userid = NVNovelDownloader::userID();
  getCollect();
}

void NVDetailViewController::shareNovel() {
  if (stopsForNetwork()) return;
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(view()->frame());
  std::vector<std::string> platforms{panel->ShareToSina(),  panel->ShareToWechatTimeline(),
                                     panel->ShareToWechatSession(), panel->ShareToQzone(),
                                     panel->ShareToQQ(),    panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(self(), platforms);
  // Title and link are read once, so the panel's fields and the share text agree.
  const std::string title = recordTitle();
  const std::string link = bookPageURL();
  panel->setImage(coverImage());
  panel->setTitle(title);
  panel->setUrl(link);
  // The two %@ marks are filled in order, title first and link second; swapping the arguments
  // would put the link between the # signs.
  panel->setText(foundation::StringFormat::format(
      "在 #Brimel漫画# 发现了一部超赞小说 # %@ #,快吃我安利!!  阅读请戳: %@ @Brimel_漫画", {title, link}));
  panel->setShareTypeBlock(foundation::guard(
      weak_from_this(), [this](const std::string& platform) { bookShareSuccessWithPlatform(platform); }));
}

// --- Reading, catalogue and download ---

void NVDetailViewController::startToRead() {
  if (stopsForNetwork()) return;
  std::shared_ptr<E_Mark> mark = NVDataBase::dataBase().selectNVLocalBookHistoryByBid(_bookid);
  // With no reading history, the mark points to the first chapter listed in the info dictionary.
  if (!mark) {
    mark = std::make_shared<E_Mark>();
    mark->bookID = _bookid;
    const Value& first = foundation::at(foundation::arrayValue(_novelInfoPlistDic, "chapters"), 0);
    // Either id may be missing from the entry, and then that field of the mark stays unset. textOf
    // turns the value into the text form the mark stores.
    if (const Value* sid = foundation::find(first, "sid")) mark->volumeID = E_Mark::textOf(*sid);
    if (const Value* cid = foundation::find(first, "cid")) mark->chapterID = E_Mark::textOf(*cid);
  }
  openReaderAt(mark);
}

void NVDetailViewController::chapterLabelDidClicked(const Value& chapter) {
  if (stopsForNetwork()) return;
  // A fresh mark is made without looking at the reading history, so the tapped chapter wins over
  // the place where the reader last stopped.
  auto mark = std::make_shared<E_Mark>();
  mark->bookID = _bookid;
  if (const Value* sid = foundation::find(chapter, "sid")) mark->volumeID = E_Mark::textOf(*sid);
  if (const Value* cid = foundation::find(chapter, "cid")) mark->chapterID = E_Mark::textOf(*cid);
  openReaderAt(mark);
}

void NVDetailViewController::seeMoreChapter() {
  auto catalogue = makeCatalogue(true);
  // Offset 0 opens the catalogue at its left edge. seeMoreIllustrations() uses the same screen
  // with another offset.
  catalogue->scrollViewContentOffsetWidth = 0;
  pushScreen(catalogue);
}

void NVDetailViewController::seeMoreIllustrations() {
  auto catalogue = makeCatalogue(false);
  // Starts the catalogue two screen widths to the right: on a screen 375 wide the offset is 750.
  catalogue->scrollViewContentOffsetWidth = 2 * screenWidth();
  pushScreen(catalogue);
}

void NVDetailViewController::downloadNovel() {
  // No network check is made here, unlike in startToRead(), so the download screen opens offline
  // too.
  pushScreen(AppScreens::shared().novelDownloads(_bookid, recordTitle(), _novelInfoPlistDic));
}

// --- Tags and rewards ---

void NVDetailViewController::tipButtonAction(const Value& tag) {
  if (stopsForNetwork()) return;
  AppScreens::ClassPageOpening opening;
  opening.title = foundation::stringValue(tag, "labelname");
  opening.tagID = foundation::stringValue(tag, "label_id");
  opening.novel = true;
  pushScreen(AppScreens::shared().classPage(opening));
}

void NVDetailViewController::zhanliViewDidClick(const Value& userInfo) {
  pushScreen(AppScreens::shared().fansContribution({true, _bookid, foundation::stringValue(userInfo, "zhanliTitle")}));
}

void NVDetailViewController::dashangAnnouncementDidClick() {
  pushScreen(AppScreens::shared().rewardList(_bookid, "1"));
}

// --- Author zone ---

void NVDetailViewController::goToMoreAuthorComments() {
  pushScreen(AppScreens::shared().novelAuthorComments(_bookid, _authorCommentsArr, _authorEnd));
}

// Fetches a single comment and passes it to answer. A reply with a non-zero code and a network
// error both give a null Value, which openAuthorReply() turns away, so callers need no error path
// of their own. Their answers capture a bare `this` and rely on the guards placed here around both
// callbacks.
void NVDetailViewController::requestOneComment(const std::string& commentid,
                                               std::function<void(const Value& comment)> answer) {
  NVXfrNetworkAPI::getCommentByBid(
      Value(_bookid), Value(UserManager::userid()), Value("0"), Value("1"), Value(commentid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [answer](Value& reply) {
                          Value comment;
                          if (MHXfrReply::isCodeZero(reply)) {
                            // The list sits two levels down, under "data" inside "data", and its
                            // first entry is the comment asked for.
                            comment = foundation::at(foundation::arrayValue(foundation::dictValue(reply, "data"), "data"), 0);
                          }
                          answer(comment);
                        }),
      foundation::guard(weak_from_this(), [answer](const net::NetError&) { answer(Value()); }), false);
}

void NVDetailViewController::openAuthorReply(const Value& commentDic, const std::string& startID) {
  // The reply screen is built around its comment: without one it does not open.
  if (!commentDic.is_object() || commentDic.empty()) return;
  pushScreen(AppScreens::shared().novelAuthorReply(commentDic, startID));
}

// Opens the reply screen for a tapped author entry. An entry whose mes_id is 0 is itself the
// comment to open. Otherwise its "reply" field holds the id of the comment to fetch first. For an
// entry with id 57, mes_id 12 and reply 40, comment 40 is fetched and the screen opens on it with
// 57 as the start id.
void NVDetailViewController::jumpToAuthorReply(const Value& entry) {
  if (_authorCommentsArr.empty()) return;
  const std::string startID = foundation::stringValue(entry, "id");
  if (foundation::intValue(entry, "mes_id") == 0) {
    openAuthorReply(entry, startID);
    return;
  }
  const std::string answered = foundation::StringFormat::format("%ld", {foundation::integerValue(entry, "reply")});
  requestOneComment(answered, [this, startID](const Value& comment) { openAuthorReply(comment, startID); });
}

void NVDetailViewController::authorCommentViewWithClickUserViewWithCommentid(const std::string& replyID) {
  requestOneComment(replyID, [this](const Value& comment) {
    // Here the start id is that of the fetched comment itself, whereas jumpToAuthorReply() keeps
    // the id of the tapped entry.
    openAuthorReply(comment, foundation::stringValue(comment, "id"));
  });
}

// Asks first and deletes later. The comment's id travels in the prompt's userInfo, and
// clickedButtonAtIndex() reads it back. The tag tells that method that the entry came from the
// author zone.
void NVDetailViewController::authorCommentViewWithDeleteBtnWithCommentid(const std::string& commentid) {
  auto prompt = ui::AlertView::create("提示", "是否删除该评论？", std::weak_ptr<ui::AlertViewDelegate>(self()), "取消",
                                      {"删除"});
  prompt->setTag(kDeleteAuthorCommentAlertTag);
  prompt->userInfo() = Value{{"commentid", commentid}};
  showPrompt(kDeleteAuthorCommentAlertTag, prompt);
}

void NVDetailViewController::authorCommentViewWithReportBtnWithCommentid(const std::string& commentid) {
  // The order of these reasons matters, because the button's position is what gets reported:
  // clickedButtonAtIndex() sends index - 1, so the four titles stand for 0, 1, 2 and 3. Reordering
  // them would change the meaning of the reports.
  auto prompt = ui::AlertView::create("举报原因选择", "", std::weak_ptr<ui::AlertViewDelegate>(self()), "取消",
                                      {"色情", "灌水", "广告", "其他"});
  prompt->setTag(kReportAlertTag);
  prompt->userInfo() = Value{{"commentid", commentid}};
  showPrompt(kReportAlertTag, prompt);
}

// --- Comments ---

void NVDetailViewController::goToMoreComments() {
  AppScreens::NovelCommentsOpening opening;
  opening.bookID = _bookid;
  opening.commentsArr = _commentsArr;
  opening.firstEnd = _commentEnd;
  opening.sharedUrl = bookPageURL();
  opening.shareTitle = recordTitle();
  opening.shareImage = coverImage();
  // The comments screen hands a newly posted comment back through this callback, and
  // commentPosted() puts it on this page without a reload.
  opening.backToDetail = foundation::guard(weak_from_this(), [this](const Value& posted) { commentPosted(posted); });
  pushScreen(AppScreens::shared().novelComments(opening));
}

// Turns the post reply into a list entry and puts it first. Some keys change name on the way:
// "bid" becomes "bookid" and "time" becomes "creat_at".
void NVDetailViewController::commentPosted(const Value& posted) {
  // Keys the post reply lacks are left out of the entry.
  auto copyKey = [&](Value& target, const char* to, const char* from) {
    // A key that is present but null is treated like a missing one.
    if (const Value* value = foundation::find(posted, from); value && !value->is_null()) target[to] = *value;
  };
  Value entry = Value::object();
  copyKey(entry, "bookid", "bid");
  copyKey(entry, "content", "content");
  copyKey(entry, "creat_at", "time");
  entry["floor_id"] = "1";
  copyKey(entry, "head", "head");
  copyKey(entry, "id", "id");
  entry["reply_count"] = "0";
  entry["top_index"] = "0";
  copyKey(entry, "userid", "userid");
  copyKey(entry, "username", "username");
  copyKey(entry, "user_title", "user_title");
  copyKey(entry, "user_lv_title", "user_lv_title");
  // The model is built without "top_index", while the raw entry keeps it.
  Value modelFields = entry;
  modelFields.erase("top_index");
  // Both lists get the new comment at the front. The block draws from the models, while
  // commentBlockContent() and the full comments screen use the raw entries, so adding to one list
  // alone would set them apart.
  _commentsArray.insert(_commentsArray.begin(), CommentModel::modelWithDictionary(modelFields));
  _commentsArr.insert(_commentsArr.begin(), entry);
  layoutCommentView();
  reloadFrameBelowComments();
}

void NVDetailViewController::goToCommentReplyVC(const Value& comment) {
  // Anything that is not an object is replaced by an empty one, so the keys below can be added.
  Value dictionary = comment.is_object() ? comment : Value::object();
  // An entry made by commentPosted() may lack the name or the id of its writer. The current user's
  // details fill the gap, and values already there are left alone.
  if (!foundation::hasKey(dictionary, "username")) {
    const auto user = UserManager::sharedManager().userModel();
    dictionary["username"] = user ? user->username() : std::string();
  }
  if (!foundation::hasKey(dictionary, "userid")) dictionary["userid"] = UserManager::userid();
  pushScreen(AppScreens::shared().novelCommentReplies(dictionary, foundation::guard(weak_from_this(), [this](bool reload) {
    // The comments are fetched again just when the reply screen reports that a reload is needed.
    if (reload) getCommentsWithReloadCommentsView(true);
  })));
}

void NVDetailViewController::commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) {
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  auto prompt = NVDetailAuthorCommentView::deleteOrReportAlert(type, commentid,
                                                               std::weak_ptr<ui::AlertViewDelegate>(self()));
  // No prompt may come back, and then nothing is shown.
  if (prompt) showPrompt(prompt->tag(), prompt);
}

void NVDetailViewController::seeMoreSameAuthorWorks() {
  auto works = NVSameAuthorWorksViewController::create();
  works->bookId = _bookid;
  works->dataArr = _authorBooksArray;
  works->firstEnd = _authorBooksEnd;
  pushScreen(works);
}

// --- Alerts ---

void NVDetailViewController::showPrompt(long, const std::shared_ptr<ui::AlertView>& prompt) {
  _alert = prompt;
  prompt->show();
  // A tap outside the prompt closes it as its cancel button does.
  _tapBehind.watch(prompt);
}

// Handles the answers to the prompts for reporting and deleting. The tag selects the request, and
// userInfo supplies the comment's id.
void NVDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Comes before the early returns, so that the watch for outside taps ends whichever button was
  // pressed.
  _tapBehind.remove();
  if (stopsForNetwork()) return;
  // Index 0 is the cancel button, so the choices start at 1.
  if (index <= 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  const long tag = alert.tag();
  if (tag == kReportAlertTag) {
    NVXfrNetworkAPI::reportCommentByUserid(
        Value(_userid), Value(foundation::StringFormat::format("%ld", {index - 1})), Value(commentid), Value("0"),
        Value("0"),
        foundation::guard(weak_from_this(),
                          [this](Value& reply) {
                            if (MHXfrReply::isCodeZero(reply)) {
                              UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                            }
                          }),
        foundation::guard(
            weak_from_this(),
            [this](const net::NetError&) { UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText); }),
        false);
    return;
  }
  // Past this point the request deletes a comment, so a prompt with an unknown tag must not get
  // through.
  if (tag != kDeleteCommentAlertTag && tag != kDeleteAuthorCommentAlertTag) return;
  const bool authorEntry = tag == kDeleteAuthorCommentAlertTag;
  NVXfrNetworkAPI::delCommentByUserid(
      Value(_userid), Value(commentid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, authorEntry](Value& reply) {
                          // A refusal by the server ends here with no message and no reload. The
                          // failure text below is for network errors.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(*this, "删除评论成功");
                          // Both lists are fetched again after a deletion. The call for the list
                          // that held the entry gets true and the other gets false, so one of the
                          // two is asked to reload the comments view.
                          if (authorEntry) {
                            getAuthorCommentWithReloadCommentsView(true);
                            getCommentsWithReloadCommentsView(false);
                          } else {
                            getCommentsWithReloadCommentsView(true);
                            getAuthorCommentWithReloadCommentsView(false);
                          }
                        }),
      foundation::guard(
          weak_from_this(),
          [this](const net::NetError&) { UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText); }),
      false);
}

// --- The illustrations strip ---

long NVDetailViewController::numberOfItemsInSection(ui::CollectionView& collectionView, long) {
  if (collectionView.tag() != kIllustrationsTag) return 0;
  // The strip is capped, while the viewer opened from it still receives all the illustrations.
  return std::min<long>(static_cast<long>(_illustrationsArray.size()), kMaxIllustrationsShown);
}

std::shared_ptr<ui::CollectionViewCell> NVDetailViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<IllustrationsCell>(
      collectionView.dequeueReusableCell("illustrationsCell", indexPath));
  // Covers both an empty result from the queue and a cell of another type, since the cast gives
  // null in either case.
  if (!cell) cell = IllustrationsCell::create();
  const auto item = static_cast<std::size_t>(indexPath.item());
  // The item count comes from _illustrationsArray, so _smallPicArray may be shorter. An item past
  // its end gets a cell with no picture loaded.
  if (auto picture = cell->illustrationIV(); picture && item < _smallPicArray.size()) {
    net::ImageViewLoader::setImageWithURL(picture, _smallPicArray[item], graphics::Image::named("icon_cover"));
  }
  return cell;
}

void NVDetailViewController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                      const ui::IndexPath& indexPath) {
  if (collectionView.tag() != kIllustrationsTag) return;
  if (stopsForNetwork()) return;
  auto catalogue = makeCatalogue(true);
  // The same offset as in seeMoreIllustrations(), two screen widths to the right.
  catalogue->scrollViewContentOffsetWidth = 2 * screenWidth();
  auto viewer = NVChatuViewController::create();
  viewer->isFromChatu = true;
  viewer->isFromXiangqing = true;
  viewer->bookName = recordTitle();
  viewer->bookId = _bookid;
  // The count covers the whole list and not the capped strip. The strip shows the first items of
  // that list in the same order, so the tapped index is valid in the viewer without conversion.
  viewer->imageCount = static_cast<long>(_illustrationsArray.size());
  viewer->currentIndex = indexPath.item();
  viewer->bigPicArray = _bigPicArray;
  // One model is made per illustration, in list order, so picModelArr ends up as long as
  // imageCount and currentIndex points at the tapped picture.
  for (const Value& illustration : _illustrationsArray) {
    auto picture = WorkPicModel::create();
    picture->picHeight = foundation::stringValue(illustration, "height");
    picture->picID = foundation::stringValue(illustration, "id");
    picture->picPage = foundation::stringValue(illustration, "page");
    picture->picWidth = foundation::stringValue(illustration, "width");
    picture->picThumbURL = foundation::stringValue(illustration, "url");
    viewer->picModelArr.push_back(picture);
  }
  viewer->authorName = recordAuthor();
  NVAllChaptersViewController::pushOverCatalogue(self(), catalogue, viewer);
}
