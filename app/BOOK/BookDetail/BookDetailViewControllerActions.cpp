// The paged comic detail page: what its taps do, apart from the comment block.
// The page never pushes a reader itself: it builds one and hands it to the
// chapter-access gate.
#include <string>

#include "app/BOOK/BookDetail/AllChapterListViewController.h"
#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/KPFansContributionViewController.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/Props/PropsSheet.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

namespace {

// The web pages of the stand-in servers hang under the comic server's root.
std::string detailWebBase() {
  std::string base = MHXfrSettings::shared().comicBase();
  const std::string segment = "rilo_app/";
  // Only a trailing "rilo_app/" is cut, slash included, so a base ending in "/rilo_app/" becomes
  // the root ending in "/". The page paths are appended straight to the result without a
  // separator, and a base that lacks the segment is returned unchanged.
  if (foundation::text::hasSuffix(base, segment)) base.resize(base.size() - segment.size());
  return base;
}

// Asked afresh at each tap, so a connection that comes back is noticed without any state kept on
// the page.
bool detailIsOffline() { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

}  // namespace

// A null screen, or a page that is not in a navigation controller, pushes nothing. The tap
// handlers therefore hand over what the screen factories return without checking it first.
void BookDetailViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The label is both the key and the value of the event's single parameter.
void BookDetailViewController::reportEvent(const std::string& pv, const std::string& uv, const std::string& label) {
  AnalyticsEvents::kp_eventPV(pv, uv, Value{{label, label}});
}

// The cover is found by its tag because the page keeps no pointer to it. The result is null while
// no image view carries that tag, so callers must be ready to pass on a null picture.
std::shared_ptr<const graphics::Image> BookDetailViewController::coverImage() {
  auto cover = std::dynamic_pointer_cast<ui::ImageView>(view()->viewWithTag(kCoverTag));
  return cover ? cover->image() : nullptr;
}

// The "name" field wins and "title" is used only when there is no such key. Sharing and the
// picture screen read "title" directly, so the two can show different texts for one book.
std::string BookDetailViewController::bookTitleForReader() const {
  if (foundation::hasKey(_novelInfoPlistDic, "name")) return foundation::stringValue(_novelInfoPlistDic, "name");
  return foundation::stringValue(_novelInfoPlistDic, "title");
}

// The read button and the chapter rows both end here. The reader is filled in completely before
// the gate sees it, since the gate receives it ready to be shown. The reading list is expected
// oldest chapter first, the reverse of _bookChapterArray.
void BookDetailViewController::openChapter(const std::string& chapterID, const std::string& chapterTitle,
                                           std::vector<Value> readingList) {
  auto reader = KPBookReadingViewController::create();
  reader->setBookTitle(bookTitleForReader());
  reader->setAuthorName(foundation::stringValue(_novelInfoPlistDic, "author"));
  reader->setUpdateTime(foundation::stringValue(_novelInfoPlistDic, "updatetime"));
  reader->setCoverUrl(foundation::stringValue(_novelInfoPlistDic, "thumb"));
  reader->setDataSource(std::move(readingList));
  reader->setBookID(bookId());
  reader->setStatus_bz(_status_bz);
  reader->setGet_coin(_get_coin);
  reader->setCurrentChapterID(chapterID);
  // A chapter without an id or title, or a book without a title or id, opens nothing and shows no
  // message. The check comes before the gate, so the gate is not asked about an incomplete
  // chapter.
  if (reader->currentChapterID().empty() || chapterTitle.empty() || reader->bookTitle().empty() || bookId().empty()) {
    return;
  }
  const Value chapter{{"chapterID", reader->currentChapterID()},
                      {"chapterTitle", chapterTitle},
                      {"bookTitle", reader->bookTitle()},
                      {"bookID", bookId()}};
  // The answer callback is empty: nothing on this page changes with the gate's decision.
  KPUnlockChapterViewController::checkChapterIsUnlock(chapter, self(), reader, [](bool) {});
}

// The selected state of the read button chooses the chapter: selected continues from the reading
// history, unselected starts at the oldest chapter. Whatever selects the button therefore also
// changes what this tap opens.
void BookDetailViewController::continueReadButtonClick() {
  reportEvent("event_cartoon_home_startread_pv", "event_cartoon_home_startread_uv", "漫画主页_开始阅读按钮");
  if (_bookChapterArray.empty()) return;
  // The page holds its chapters newest first and the reader takes them oldest first, so [c3, c2,
  // c1] is passed on as [c1, c2, c3].
  std::vector<Value> readingList(_bookChapterArray.rbegin(), _bookChapterArray.rend());
  auto read = _readBtn.lock();
  if (read && read->isSelected()) {
    // The history is looked up for the user logged in at this moment, not for the _userid kept by
    // the page. The first record is used; with no record the tap ends here and does not fall back
    // to the oldest chapter.
    const std::vector<BookDetailItem> history =
        DataBase::sharedDataBase().selectDataWithHistoryBid(bookId(), UserManager::userid());
    if (history.empty()) return;
    openChapter(history.front().carid, history.front().title, std::move(readingList));
    return;
  }
  // A copy, taken before the list is moved. The arguments of the call below are evaluated in no
  // fixed order, so reading readingList.front() among them could meet a vector that has already
  // been emptied.
  const Value oldest = readingList.front();
  openChapter(foundation::stringValue(oldest, "cid"), foundation::stringValue(oldest, "name"), std::move(readingList));
}

void BookDetailViewController::handlePageAction(long tag) {
  reportEvent("event_cartoon_home_chapter_pv", "event_cartoon_home_chapter_uv", "漫画主页_查看章节按钮");
  // The tag is an index into the newest-first _bookChapterArray, not into the reversed reading
  // list. With three chapters, tags 0 to 2 pass and 3 is ignored; an empty list refuses every tag.
  if (tag < 0 || static_cast<std::size_t>(tag) >= _bookChapterArray.size()) return;
  const Value chapter = _bookChapterArray[static_cast<std::size_t>(tag)];
  openChapter(foundation::stringValue(chapter, "cid"), foundation::stringValue(chapter, "name"),
              std::vector<Value>(_bookChapterArray.rbegin(), _bookChapterArray.rend()));
}

void BookDetailViewController::handleGoToMoreChapterButtonAction() {
  reportEvent("event_cartoon_home_allchapter_pv", "event_cartoon_home_allchapter_uv", "漫画主页_查看全部章节按钮");
  auto grid = AllChapterListViewController::create();
  grid->setDownLoadListDic(_novelInfoPlistDic);
  grid->setChapterArray(_bookChapterArray);
  // Here an empty string means that there is no last-read chapter; the grid is told so by an
  // absent value instead.
  grid->setHisPage(_hisPage.empty() ? std::nullopt : std::optional<std::string>(_hisPage));
  grid->setBoodid(bookId());
  grid->setStatus_bz(_status_bz);
  grid->setGet_coin(_get_coin);
  grid->setIsLimitFree(isLimitFree());
  // The grid reports no chapter: the read button stays, the last-read mark goes.
  grid->setMyBlock(foundation::guard(weak_from_this(), [this] {
    // Cleared before the introduction is built again, so that the new chapter rows no longer find
    // a last-read chapter. The guard holds the page weakly, so the grid's block does not keep it
    // alive.
    _hisPage.clear();
    createNovelInfoView();
  }));
  pushScreen(grid);
}

void BookDetailViewController::downloadButton() {
  pushScreen(AppScreens::shared().comicDownloadPicker(_novelInfoPlistDic, _bookChapterArray,
                                                     foundation::guard(weak_from_this(), [this] {
                                                       // Selecting the button moves continueReadButtonClick
                                                       // to its history branch: the next tap looks for a
                                                       // history record instead of opening the oldest
                                                       // chapter.
                                                       if (auto read = _readBtn.lock()) read->setSelected(true);
                                                       judgeChapterIsDownLoadOrNo();
                                                       createNovelInfoView();
                                                     })));
}

void BookDetailViewController::collectBtnClick() {
  reportEvent("event_cartoon_home_collection_pv", "event_cartoon_home_collection_uv", "漫画主页_收藏按钮");
  auto collect = _collectBtn.lock();
  // The button's selected state tells the manager whether the book is collected now, and so
  // whether to add or cancel. A missing button counts as not collected. The button itself is not
  // switched here.
  KPCollectManager::collectOrCancelCollectWithHandleVC(self(), bookId(), collect && collect->isSelected(),
                                                       _novelInfoPlistDic);
}

void BookDetailViewController::shareButtonClick() {
  // Tested before the event is reported, so a share tap made offline is not counted.
  if (detailIsOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
    return;
  }
  reportEvent("event_cartoon_home_share_pv", "event_cartoon_home_share_uv", "漫画主页_分享按钮");
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(view()->frame());
  std::vector<std::string> platforms{
      panel->ShareToSina(), panel->ShareToWechatTimeline(), panel->ShareToWechatSession(), panel->ShareToQzone(),
      panel->ShareToQQ(),   panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(self(), platforms);
  // The shared link points at the oldest chapter, the last entry of the newest-first list. Without
  // chapters the link is still made, with nothing after "catid=".
  const std::string oldestChapter =
      _bookChapterArray.empty() ? std::string() : foundation::stringValue(_bookChapterArray.back(), "cid");
  // The query constant already follows the "?" of the page path, so the book and chapter are added
  // with "&". Book 12 and chapter 7 give the root followed by
  // "index.php?m=web_app&c=index&a=show&bid=12&catid=7".
  const std::string link = foundation::StringFormat::format(
      "%@%@&bid=%@&catid=%@", {detailWebBase() + kSharePagePath, kShareQuery, bookId(), oldestChapter});
  const std::string title = foundation::stringValue(_novelInfoPlistDic, "title");
  panel->setUrl(link);
  panel->setTitle(title);
  panel->setImage(coverImage());
  panel->setText(foundation::StringFormat::format(
      "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #,快吃我安利!!  阅读请戳: %@ @Brimel_漫画", {title, link}));
  // The panel gets a block that holds the page weakly, so an open panel does not prolong the
  // page's life.
  panel->setShareTypeBlock(foundation::guard(weak_from_this(), [this](const std::string& platform) {
    UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*this, platform, bookId());
  }));
}

void BookDetailViewController::dashangBtnDidClick() {
  const std::string userid = UserManager::userid();
  if (detailIsOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
    return;
  }
  // A user id below 1, such as "0", counts as not logged in and leads to the login screen. The
  // offline test comes first, so an offline visitor sees the message instead, and the event counts
  // only taps that go on to the sheet.
  if (foundation::intValue(Value(userid)) < 1) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  reportEvent("event_cartoon_home_reward_pv", "event_cartoon_home_reward_uv", "漫画主页_打赏按钮");
  auto sheet =
      PropsSheet::initWithUserID(userid, 1, bookId(), 0, foundation::stringValue(_novelInfoPlistDic, "author"));
  // Both links are weak, the sheet's delegate and _propssheet, so neither object keeps the other
  // alive through them.
  sheet->setDelegate(std::weak_ptr<PropsSheetDelegate>(self()));
  sheet->showInView(self());
  _propssheet = sheet;
}

// The charge screen chosen in the sheet goes onto this page's navigation stack.
void BookDetailViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  pushScreen(chargeScreen);
}

// Nothing to clear: _propssheet is weak and becomes empty by itself once the sheet is destroyed.
void BookDetailViewController::propsSheetWillDisappear(PropsSheet& /*sheet*/) {}

void BookDetailViewController::tapImageView() {
  // The large picture has an address of its own; without it the tap does nothing, rather than
  // opening the small cover.
  if (!foundation::hasKey(_novelInfoPlistDic, "thumb_large")) return;
  AppScreens::PictureOpening opening;
  opening.bookID = bookId();
  opening.bookName = foundation::stringValue(_novelInfoPlistDic, "title");
  opening.authorName = foundation::stringValue(_novelInfoPlistDic, "author");
  opening.pictureURL = foundation::stringValue(_novelInfoPlistDic, "thumb_large");
  pushScreen(AppScreens::shared().picture(opening));
}

void BookDetailViewController::authorLabelClick() {
  reportEvent("event_cartoon_home_author_pv", "event_cartoon_home_author_uv", "漫画主页_作者按钮");
  auto home = AppScreens::shared().personalHomePage(foundation::stringValue(_novelInfoPlistDic, "author_userid"));
  pushScreen(home);
}

void BookDetailViewController::tipButtonAction(const Value& tag) {
  // Reported before the offline test, unlike sharing and rewarding, so these taps are counted
  // offline too.
  reportEvent("event_cartoon_home_label_pv", "event_cartoon_home_label_uv", "漫画主页_作品标签按钮");
  if (detailIsOffline()) {
    UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
    return;
  }
  pushScreen(AppScreens::shared().classPage(
      {foundation::stringValue(tag, "labelname"), foundation::stringValue(tag, "label_id"), true}));
}

void BookDetailViewController::zhanliViewDidClick(const Value& userInfo) {
  reportEvent("event_cartoon_home_fans_contribution_pv", "event_cartoon_home_fans_contribution_uv",
              "漫画主页_粉丝贡献榜按钮");
  auto fans = KPFansContributionViewController::create();
  fans->setIsStory(false);
  fans->setBookid(bookId());
  // The title travels with the tap's own data and is not taken from the book's fields.
  fans->setTitleName(foundation::stringValue(userInfo, "zhanliTitle"));
  pushScreen(fans);
}

void BookDetailViewController::dashangAnnouncementDidClick() {
  reportEvent("event_cartoon_home_contribution_list_pv", "event_cartoon_home_contribution_list_uv",
              "漫画主页_打赏列表按钮");
  pushScreen(AppScreens::shared().rewardList(bookId(), "0"));
}

void BookDetailViewController::adImageViewHandler() {
  // No advertisement from the server means the picture stands for the activity page, which opens
  // without an advertisement event.
  if (!_advertisementDict) {
    pushScreen(AppScreens::shared().makeScreen(AppRoute::webPage(detailWebBase() + kActivityPagePath)));
    return;
  }
  const Value& advert = *_advertisementDict;
  // The event value joins id and title with one backslash: id 5 and title "A" are reported as 5\A.
  // It is sent before the type is looked at, so a type that opens nothing is counted as well.
  AnalyticsEvents::kp_eventPV(
      "event_ad_ordinarycartoon_detailsview_pv", "event_ad_ordinarycartoon_detailsview_uv",
      Value{{"点击普通漫画详情页广告事件",
             foundation::StringFormat::format(
                 "%@\\%@", {foundation::stringValue(advert, "id"), foundation::stringValue(advert, "title")})}});
  const std::string type = foundation::stringValue(advert, "type");
  const std::string value = foundation::stringValue(advert, "value");
  if (type == "1") {
    // A server address opens only when the web page's checks accept it.
    pushScreen(AppScreens::shared().makeScreen(AppRoute::webPage(value)));
  } else if (type == "2") {
    // A second page of this same class, given only the book id. Without the opener's fields it has
    // just its caches to show until its requests are answered.
    auto detail = BookDetailViewController::create();
    detail->setBookId(Value(value));
    pushScreen(detail);
  } else if (type == "3") {
    pushScreen(AppScreens::shared().novelDetail(value));
  } else if (type == "4") {
    pushScreen(AppScreens::shared().makeScreen(AppRoute::forViewType(Value("1"), Value(value))));
  }
}

void BookDetailViewController::seeMoreSameAuthorWorks() {
  pushScreen(AppScreens::shared().authorWorks(_authorBooksArray));
}

void BookDetailViewController::handleSpreadTapAction() {
  auto info = _infoView.lock();
  auto chapters = _chapterSubView.lock();
  auto header = _bookHeadView.lock();
  // Leaving before the flag is flipped keeps _labelSpreadAction in step with the frames: a tap
  // that cannot lay out the section changes nothing.
  if (!info || !chapters || !_descriptionLabel) return;
  const double width = screenWidth();
  const std::size_t count = _bookChapterArray.size();
  const double rowsHeight =
      static_cast<double>(BookDetailLayout::chapterRows(count)) * BookDetailLayout::chapterRowUnit(width);
  const double extra = BookDetailLayout::chapterExtra(count);
  // The introduction starts 9 below the header; with no header it starts at 4 + 9 = 13.
  const double infoTop = (header ? header->frame().maxY() : 4) + 9;

  _labelSpreadAction = !_labelSpreadAction;
  // Measured only when unfolded: most openings never unfold it.
  const double descriptionHeight =
      _labelSpreadAction ? graphics::TextMeasure::boundingSize(
                               foundation::stringValue(_novelInfoPlistDic, "description"),
                               graphics::Font::systemFont(13), {width - 20, graphics::TextMeasure::kUnbounded})
                               .height
                         : 0;
  if (auto spread = _spreadImageView.lock()) {
    spread->setImage(graphics::Image::named(_labelSpreadAction ? "icon_collapse" : "icon_expand"));
  }
  // A description that fits the folded height keeps the folded frames, although the flag and the
  // arrow have changed.
  if (_labelSpreadAction && descriptionHeight > BookDetailLayout::kCollapsedDescriptionHeight) {
    _descriptionLabel->setFrame({10, 5, width - 20, descriptionHeight + 8});
    chapters->setFrame({0, descriptionHeight + 8, width, rowsHeight + 40 + extra});
    // The introduction must enclose the chapter view. With rows of 200, no extra and a description
    // of 100, the chapters run from 108 to 348 and the introduction is 350 high. Change these sums
    // together with the chapter frame above.
    info->setFrame({0, infoTop, width, rowsHeight + 50 + extra + descriptionHeight});
  } else {
    _descriptionLabel->setFrame({10, 5, width - 20, BookDetailLayout::kCollapsedDescriptionHeight});
    chapters->setFrame({0, 45, width, rowsHeight + 40 + extra});
    // Folded, the same sums with rows of 200 and no extra put the chapters between 45 and 285
    // inside a height of 290.
    info->setFrame({0, infoTop, width, rowsHeight + 90 + extra});
  }
  CALayerShadow::createShadow(*info->layer());
  // Last, because everything underneath is placed from the introduction's new bottom edge.
  placeSectionsBelowIntroduction();
}

// Works down the page, each section starting from the bottom of the one above, so the order of the
// steps is fixed. Views are only moved and resized here, and without an introduction nothing
// moves.
void BookDetailViewController::placeSectionsBelowIntroduction() {
  auto info = _infoView.lock();
  if (!info) return;
  const double width = screenWidth();
  // Starts as the introduction's own bottom, so a missing tags view leaves no gap for the fans
  // section.
  double tipsBottom = info->frame().maxY();
  if (auto tips = _tipView.lock()) {
    // Without tags the view collapses and its gap of 9 goes too. For an introduction ending at 500
    // the tags end at 500 when empty, otherwise they run from 509 to 589.
    tips->setFrame(_tagTwoArray.empty() ? ui::Rect{0, info->frame().maxY(), width, 0}
                                        : ui::Rect{0, info->frame().maxY() + 9, width, 80});
    tipsBottom = tips->frame().maxY();
  }
  // Must run before the comment block is placed, which reads the fans section's new bottom.
  placeFansSection(tipsBottom);
  if (auto block = _authorAndCommentView.lock()) {
    auto fans = _fansView.lock();
    // Only the selected tab's rows set the block's height; the other tab's height stays stored for
    // when it is chosen.
    const double rows = _tabs.isAuthorSelected() ? _authorContainerHeight : _commentContainerHeight;
    // With no fans section the block hangs 9 below the tags instead.
    block->setFrame(
        {0, (fans ? fans->frame().maxY() : tipsBottom) + 9, width, rows + BookDetailLayout::kCommentBlockFixedHeight});
  }
  // Runs even when there is no comment block, and after its frame is set, since the lower sections
  // follow from it.
  reloadFrameBelowComments();
}
