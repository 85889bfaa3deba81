/*
 * Fills the table of screen makers through which one area opens another area's screen without
 * including its class. install() gives AppScreens the registerScreens function, which runs one
 * helper per area; the helpers store lambdas in the table's slots and build no screen themselves.
 * When a slot is called, it typically creates the controller, copies the opening's fields into it
 * and returns it, leaving the caller to present it. Some slots instead answer a question about a
 * screen, or show a prompt or reader over a screen they are given. install() also connects the
 * login maker, review status and unread count to code that asks for them, and fills the
 * AppServices slots that are still empty.
 */
#include "app/Shell/AppScreenRegistry.h"

#include "app/AppServices/AppServices.h"
#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/KPFansContributionViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicSingleReadingViewController.h"
#include "app/BookCase/DeleteRemindViewController.h"
#include "app/BookCase/KPCollectionViewController.h"
#include "app/BookCase/RemindCollectionViewController.h"
#include "app/Circle/CircleHome/CricleViewController.h"
#include "app/Circle/CircleHome/MyWorksViewController.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/PhotoPost/PhotoPostViewControler.h"
#include "app/Circle/PhotoPost/SendFailureViewController.h"
#include "app/Circle/PhotoPost/SendViewController.h"
#include "app/ComicSquare/PlazaAllThemeController.h"
#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/AuthorCommentsViewController.h"
#include "app/Comments/KPComments/ChapterCommentsViewController.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/CommentsViewController.h"
#include "app/Comments/NVComments/NVAuthorCommentsViewController.h"
#include "app/Comments/NVComments/NVAuthorReplyViewController.h"
#include "app/Comments/NVComments/NVCommentReplyViewController.h"
#include "app/Comments/NVComments/NVCommentsViewController.h"
#include "app/Comments/TMComments/TMCommentAlmostThreeViewController.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Comments/TMComments/TMGradeViewController.h"
#include "app/Download/DownLoadListController.h"
#include "app/Download/DownLoadProgressController.h"
#include "app/Download/DownloadManagerViewController.h"
#include "app/Download/KPVertComicDownloadListViewController.h"
#include "app/Download/NVDownloadViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/KPCollectRecommendController.h"
#include "app/Home/MoreComicViewController.h"
#include "app/Home/PosterViewController.h"
#include "app/ImageEditor/Controller/FanMaterialDetailViewController.h"
#include "app/ImageEditor/Controller/TemplateListViewController.h"
#include "app/MessageCenter/ViewController/MessageCenterViewController.h"
#include "app/My/AutoUnlockViewController.h"
#include "app/My/CenterList/MineViewModel.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/MineViewController.h"
#include "app/My/PermitPushViewController.h"
#include "app/My/PersonalHomePageController.h"
#include "app/My/Recharge/RechargeRewardViewController.h"
#include "app/My/Recharge/ThirdPayHelper.h"
#include "app/My/UserBindPhoneViewController.h"
#include "app/My/ZibbKeLaBillViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/ViewController/NVCommentDetailViewController.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/NovelHome/NVCollectRecommendController.h"
#include "app/NovelHome/NVHomeViewController.h"
#include "app/NovelHome/NVRecommendViewController.h"
#include "app/NovelHome/RecommendViewController.h"
#include "app/Ranking/Class/KPClassViewController.h"
#include "app/Ranking/Class/KPClassficationController.h"
#include "app/Ranking/Class/NVClassViewController.h"
#include "app/Ranking/NovelRank/NVRankViewController.h"
#include "app/Ranking/Rank/KPRankHomeController.h"
#include "app/Ranking/Rank/KPTuhaoRankController.h"
#include "app/Ranking/Search/SearchViewController.h"
#include "app/Rewards/KPAwardListViewController.h"
#include "app/Rewards/KPTaskListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "app/Shared/Views/RequestPraiseViewController.h"
#include "app/Shared/Views/RequestPraiseViewController.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/Shell/AppStoreVersionCheck.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "app/nvDetail/NVAllChaptersViewController.h"
#include "app/nvDetail/NVChatuViewController.h"
#include "platform/net/ImageViewLoader.h"

namespace {

using Screen = AppScreens::Screen;
using foundation::Value;

// The tab roots sit in a container indexed by the AppScreens tab constants, while pages reached
// from other screens have named slots. A new tab needs both its constant and its entry here.
void registerTabs(AppScreens& screens) {
  screens.tabRoots[AppScreens::comicTab] = [] { return HomeViewController::create(); };
  screens.tabRoots[AppScreens::novelTab] = [] { return NVHomeViewController::create(); };
  screens.tabRoots[AppScreens::bookcaseTab] = [] { return KPCollectionViewController::create(); };
  screens.tabRoots[AppScreens::myTab] = [] { return MineViewController::create(); };
  // The tab uses create() without an argument; the `circles` slot below makes the same class with
  // Presentation::pushed, so a change to CricleViewController affects both ways of showing it.
  screens.tabRoots[AppScreens::circleTab] = [] { return CricleViewController::create(); };
  // The circle tab's page once more, pushed from another screen.
  screens.circles = []() -> Screen { return CricleViewController::create(CricleViewController::Presentation::pushed); };
  screens.myWorks = [] { return MyWorksViewController::create(); };
}

// Slots for the detail pages of comics and novels, the web page and the single-picture viewer,
// plus three that examine a screen the caller already has.
void registerBookPages(AppScreens& screens) {
  screens.comicDetail = [](const std::string& id) -> Screen {
    auto detail = BookDetailViewController::create();
    // The comic page takes its id as a foundation::Value, so the string is wrapped; the novel page
    // below takes the plain string.
    detail->setBookId(Value(id));
    return detail;
  };
  screens.verticalComicDetail = [](const std::string& id) -> Screen {
    return TMBookDetailViewController::createWithBookId(id);
  };
  screens.novelDetail = [](const std::string& id) -> Screen {
    auto detail = NVDetailViewController::create();
    detail->setBookid(id);
    return detail;
  };
  // Same page as novelDetail, but the caller can pass book data it already has along with the id.
  screens.novelDetailPage = [](const std::string& bookID, const Value& basicInfo) -> Screen {
    auto detail = NVDetailViewController::create();
    detail->setBookid(bookID);
    // Only an object with at least one entry is passed on. With null, {} or an array the page is
    // set up just as novelDetail does it, with the id alone.
    if (basicInfo.is_object() && !basicInfo.empty()) detail->setBasicInfoDic(basicInfo);
    return detail;
  };
  // Callers hold only the base screen type, so the class test is done here, where the class is
  // known. The cast also accepts subclasses, and a null screen gives false.
  screens.isNovelDetail = [](const Screen& screen) {
    return std::dynamic_pointer_cast<NVDetailViewController>(screen) != nullptr;
  };
  screens.isComicHome = [](const Screen& screen) {
    return std::dynamic_pointer_cast<HomeViewController>(screen) != nullptr;
  };
  // The result tells whether the screen was a comic home, and so whether the scroll was asked for.
  // A null screen or one of another class gives false and nothing is called.
  screens.scrollToRecommendations = [](const Screen& screen) {
    auto home = std::dynamic_pointer_cast<HomeViewController>(screen);
    if (home) home->scrollToRecommandView();
    return home != nullptr;
  };
  // baseOnly is tested first and wins over vertical: with both set the base page is made, with
  // only vertical set the TM page, and with neither the BookDetailViewController. The shared base
  // type lets the setters below serve the three cases.
  screens.comicDetailPage = [](const AppScreens::ComicDetailOpening& opening) -> Screen {
    std::shared_ptr<KPBaseBookDetailViewController> detail;
    if (opening.baseOnly) {
      detail = KPBaseBookDetailViewController::create();
    } else if (opening.vertical) {
      detail = TMBookDetailViewController::create();
    } else {
      detail = BookDetailViewController::create();
    }
    // Only null is held back here. An empty object is still passed to the page, unlike in
    // novelDetailPage, which drops it.
    if (!opening.basicInfo.is_null()) detail->setBasicInfoDic(opening.basicInfo);
    detail->setBookId(Value(opening.bookID));
    return detail;
  };
  screens.webPage = [](const std::string& url) -> Screen {
    auto page = PosterViewController::create();
    page->setUrl(url);
    return page;
  };
  // Shows one picture in a viewer that works on lists, so the count, the index, the URL list and
  // the model list must agree: one entry in each list, count 1 and index 0.
  screens.picture = [](const AppScreens::PictureOpening& opening) -> Screen {
    auto viewer = NVChatuViewController::create();
    viewer->isFromXiangqing = false;
    viewer->isFromChatu = false;
    viewer->bookName = opening.bookName;
    viewer->bookId = opening.bookID;
    viewer->imageCount = 1;
    viewer->currentIndex = 0;
    viewer->bigPicArray = {opening.pictureURL};
    // The opening carries only a URL, so the rest of the model is filled with fixed text: id and
    // page "0", and 300 wide by 400 high whatever the picture's real size. The thumbnail URL is
    // the same as the full picture's.
    auto picture = WorkPicModel::create();
    picture->picHeight = "400";
    picture->picID = "0";
    picture->picPage = "0";
    picture->picWidth = "300";
    picture->picThumbURL = opening.pictureURL;
    viewer->picModelArr = {picture};
    viewer->authorName = opening.authorName;
    return viewer;
  };
}

// Slots for the comic and novel readers. Some return the reader for the caller to present;
// openVerticalChapter and openNovelReader take the screen to open from and hand the reader on
// themselves.
void registerReaders(AppScreens& screens) {
  // Push routing opens the paged reader with the book and the chapter only.
  screens.bookReading = [](const std::string& bookID, const std::string& chapterID) -> Screen {
    auto reader = KPBookReadingViewController::create();
    reader->setBookID(bookID);
    reader->setCurrentChapterID(chapterID);
    return reader;
  };
  // The two comic readers share KPBaseReadingViewController, so the flag only picks the class and
  // the same four fields are set on either. bookReading above always makes the paged one and sets
  // no cover or title.
  screens.comicReader = [](const AppScreens::ComicReaderOpening& opening) -> Screen {
    std::shared_ptr<KPBaseReadingViewController> reader;
    if (opening.vertical) {
      reader = VertComicReadingViewController::create();
    } else {
      reader = KPBookReadingViewController::create();
    }
    reader->setCoverUrl(opening.coverUrl);
    reader->setBookTitle(opening.bookTitle);
    reader->setBookID(opening.bookID);
    reader->setCurrentChapterID(opening.chapterID);
    return reader;
  };
  // Returns nothing, so the caller never holds this reader. It is built in full first, then handed
  // to the unlock check together with the chapter and the screen it is opened from.
  screens.openVerticalChapter = [](const Screen& from, const AppScreens::VerticalChapterOpening& opening) {
    auto reader = VertComicSingleReadingViewController::create();
    reader->setBookID(opening.bookID);
    reader->setBookTitle(opening.bookTitle);
    reader->setCurrentChapterID(opening.chapterID);
    // Describes the chapter to the unlock check. The book title is read back from the reader, so
    // this must stay after setBookTitle; the other entries come straight from the opening.
    const Value chapter{{"chapterID", opening.chapterID},
                        {"chapterTitle", opening.chapterTitle},
                        {"bookTitle", reader->bookTitle()},
                        {"bookID", opening.bookID}};
    // The callback does nothing, so the check's result is dropped here and the caller is not told
    // of it.
    KPUnlockChapterViewController::checkChapterIsUnlock(chapter, from, reader, [](bool) {});
  };
  screens.novelReader = [](const Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& mark) -> Screen {
    return NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(novelInfoPlistDic, mark);
  };
  // The catalogue, hidden, with the reader over it; the reader fetches a
  // fresh chapter list before it builds the book.
  screens.openNovelReader = [](const Screen& from, const AppScreens::NovelReaderOpening& opening) {
    // Catalogue and reader get different dictionaries: novelInfoPlistDic goes to the catalogue,
    // readerInfoDic with the bookmark to the reader. Swapping them would still compile, as both
    // are passed as the same kind of data.
    auto catalogue = NVAllChaptersViewController::create();
    catalogue->bookId = opening.bookID;
    catalogue->bookName = opening.bookName;
    catalogue->novelInfoPlistDic = opening.novelInfoPlistDic;
    auto reader = NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(opening.readerInfoDic, opening.mark);
    // Started before the reader is pushed, so that the fresh chapter list is already being asked
    // for when the reader comes on screen.
    reader->refreshNovelInfoPlistDic();
    return NVAllChaptersViewController::pushOverCatalogue(from, catalogue, reader);
  };
}

// Slots for the comment screens of paged comics: reader comments, author comments, the replies to
// either, the panel and the comments of one chapter.
void registerComicComments(AppScreens& screens) {
  screens.comicComments = [](const AppScreens::ComicCommentsOpening& opening) -> Screen {
    auto list = CommentsViewController::create();
    list->setBookId(opening.bookID);
    // The comments the caller has already loaded are optional. When there are none the setter is
    // not called and the list keeps its own initial state; authorComments below passes its list on
    // without this test.
    if (opening.commentsArr) list->setCommentsArr(opening.commentsArr);
    list->setFirstEnd(opening.firstEnd);
    list->setNovelInfoPlistDic(opening.novelInfoPlistDic);
    list->setShareImage(opening.shareImage);
    // Set only when the caller gave a callback, so that an empty one does not replace what the
    // list starts with.
    if (opening.backToDetail) list->setCommentsVCBackToDetailBlock(opening.backToDetail);
    return list;
  };
  screens.authorComments = [](const AppScreens::AuthorCommentsOpening& opening) -> Screen {
    auto list = AuthorCommentsViewController::create();
    list->setBookChapterArray(opening.bookChapterArray);
    list->setNovelInfoPlistDic(opening.novelInfoPlistDic);
    list->setShareImage(opening.shareImage);
    list->setBookId(opening.bookID);
    list->setCommentsArr(opening.commentsArr);
    list->setFirstEnd(opening.firstEnd);
    return list;
  };
  screens.commentReplies = [](const AppScreens::CommentRepliesOpening& opening) -> Screen {
    auto replies = CommentReplyViewController::create();
    // The caller passes the comment as a dictionary, and the reply screen works on a model, so it
    // is converted here. The novel and message slots do the same conversion.
    replies->setMainCommentModel(TMCommentModel::initWithDic(opening.comment));
    replies->setBookID(opening.bookID);
    replies->setIsNeedReloadDetailVC(true);
    // Calling an empty std::function throws std::bad_function_call, so a callback that does
    // nothing takes its place when the caller gave none. The reload flag set above is true in
    // either case.
    replies->setIsNeedReloadDetailVCBlock(opening.reloadDetail ? opening.reloadDetail : [](bool) {});
    return replies;
  };
  screens.authorCommentThread = [](const Value& commentDic, const std::string& startID) -> Screen {
    auto thread = AuthorCommentReplyViewController::create();
    thread->setCommentDic(commentDic);
    thread->setStartID(startID);
    return thread;
  };
  screens.commentPanel = [](const AppScreens::CommentPanelOpening& opening) -> Screen {
    return TMCommentAlmostThreeViewController::VCWithBookId(opening.bookID, opening.comicType, opening.chapterID,
                                                            opening.selected, opening.frameAdjusted, opening.more);
  };
  screens.chapterComments = [](const AppScreens::ChapterCommentsOpening& opening) -> Screen {
    auto comments = ChapterCommentsViewController::create();
    comments->setBookId(opening.bookID);
    comments->setChapterID(opening.chapterID);
    comments->setIsCommentLogin(0);
    // The chapter's comment screen gets a dictionary holding just the book's title, made here
    // because the opening carries the title as plain text.
    comments->setNovelInfoPlistDic(Value{{"title", opening.bookTitle}});
    // The cover as the share picture, when the picture cache has it by then.
    std::weak_ptr<ChapterCommentsViewController> weakComments = comments;
    // The screen is returned without waiting for the picture. The callback holds it weakly, so a
    // slow fetch does not keep a closed screen alive; if the screen has gone by then, lock() gives
    // null and the picture is dropped.
    net::ImageViewLoader::fetchImage(opening.coverUrl, [weakComments](std::shared_ptr<const graphics::Image> image) {
      if (auto screen = weakComments.lock()) screen->setShareImage(std::move(image));
    });
    return comments;
  };
}

// Slots for the comments of vertical comics: the list, which gets data of both the book and the
// chapter, and the thread of one comment.
void registerVerticalComments(AppScreens& screens) {
  screens.verticalComments = [](const AppScreens::VerticalCommentsOpening& opening) -> Screen {
    auto comments = TMCommentsBaseControler::create();
    comments->setChapterArray(opening.chapters);
    comments->setBookTitle(opening.bookTitle);
    comments->setBookThumb(opening.bookThumb);
    comments->setBookid(opening.bookID);
    comments->setAllCommentNum(opening.allCommentNum);
    comments->setAuthorCommentNum(opening.authorCommentNum);
    comments->setChapterid(opening.chapterID);
    comments->setChapterTitle(opening.chapterTitle);
    comments->setChapterThumb(opening.chapterThumb);
    comments->setChapterCommentNum(opening.chapterCommentNum);
    comments->setSelectIndex(opening.selectIndex);
    comments->setLoadType(opening.loadType);
    return comments;
  };
  screens.verticalCommentThread = [](const AppScreens::VerticalCommentThreadOpening& opening) -> Screen {
    auto detail = TMCommentsDetailControler::create();
    detail->setBookid(opening.bookID);
    detail->setBookTitle(opening.bookTitle);
    detail->setChapterid(opening.chapterID);
    detail->setChapterTitle(opening.chapterTitle);
    detail->setChapterThumb(opening.chapterThumb);
    detail->setCommentid(opening.commentID);
    detail->setUser_type(opening.userType);
    // Set only when the caller has the first chapter's model; otherwise the thread keeps its own
    // initial value.
    if (opening.firstChapter) detail->setFirstChapterModel(opening.firstChapter);
    // The two callbacks are treated differently when missing: reloadTable is replaced by one that
    // does nothing, while praised is simply not set.
    detail->setReloadTableBlock(opening.reloadTable ? opening.reloadTable : [](const std::string&) {});
    if (opening.praised) detail->setIs_praiseBlock(opening.praised);
    return detail;
  };
}

// Slots for the novel comment screens. These classes expose their data as public fields, so values
// are assigned directly and in full, without the tests for missing values that comicComments
// makes.
void registerNovelComments(AppScreens& screens) {
  screens.novelComments = [](const AppScreens::NovelCommentsOpening& opening) -> Screen {
    auto list = NVCommentsViewController::create();
    list->bookId = opening.bookID;
    list->commentsArr = opening.commentsArr;
    list->firstEnd = opening.firstEnd;
    list->sharedUrl = opening.sharedUrl;
    list->shareTitle = opening.shareTitle;
    list->shareImage = opening.shareImage;
    list->commentsVCBackToDetailBlock = opening.backToDetail;
    return list;
  };
  screens.novelAuthorComments = [](const std::string& bookID, const std::vector<Value>& commentsArr,
                                   const std::string& firstEnd) -> Screen {
    auto zone = NVAuthorCommentsViewController::create();
    zone->bookId = bookID;
    zone->commentsArr = commentsArr;
    zone->firstEnd = firstEnd;
    return zone;
  };
  screens.novelAuthorReply = [](const Value& commentDic, const std::string& startID) -> Screen {
    auto thread = NVAuthorReplyViewController::create();
    thread->commentDic = commentDic;
    thread->startID = startID;
    return thread;
  };
  screens.novelCommentReplies = [](const Value& comment, std::function<void(bool)> reloadDetail) -> Screen {
    auto replies = NVCommentReplyViewController::create();
    // Same conversion as for comics: both kinds of reply screen share TMCommentModel, so a change
    // to initWithDic affects comics and novels alike.
    replies->mainCommentModel = TMCommentModel::initWithDic(comment);
    replies->isNeedReloadDetailVC = true;
    replies->isNeedReloadDetailVCBlock = std::move(reloadDetail);
    return replies;
  };
}

// Slots for the message centre and the threads opened from it. Comics and novels have separate
// reply screens with different interfaces, one with setters and one with public fields, so each
// thread slot has a branch per kind.
void registerMessages(AppScreens& screens) {
  screens.messageCenter = []() -> Screen { return MessageCenterViewController::create(); };
  // Used when the message carries the comment itself: the dictionary becomes the thread's main
  // comment, and mainQuestionId goes with it.
  screens.messageCommentThread = [](const AppScreens::MessageCommentThreadOpening& opening) -> Screen {
    if (opening.comic) {
      auto thread = CommentReplyViewController::create();
      thread->setMainQuestionId(opening.mainQuestionId);
      thread->setMainCommentModel(TMCommentModel::initWithDic(opening.comment));
      return thread;
    }
    auto thread = NVCommentReplyViewController::create();
    thread->mainQuestionId = opening.mainQuestionId;
    thread->mainCommentModel = TMCommentModel::initWithDic(opening.comment);
    thread->deleteBlock = opening.deleted;
    return thread;
  };
  // Here only ids are known, not the comment, so the thread gets a comment id in place of a model.
  // ifComicOrFiction is true for a comic and false for a novel, and must agree with the class made
  // in that branch.
  screens.praisedComment = [](const AppScreens::PraisedCommentOpening& opening) -> Screen {
    if (opening.comic) {
      auto thread = CommentReplyViewController::create();
      thread->setBookID(opening.bookID);
      thread->setMainCommentID(opening.commentID);
      thread->setIfComicOrFiction(true);
      thread->setDeleteCommentIDBlock(opening.deleted);
      return thread;
    }
    auto thread = NVCommentReplyViewController::create();
    thread->bookID = opening.bookID;
    thread->mainCommentID = opening.commentID;
    thread->ifComicOrFiction = false;
    thread->deleteCommentIDBlock = opening.deleted;
    return thread;
  };
}

// Slots for logging in, a user's home page and binding a phone number. login and bindPhone are
// also used by the publish screen, which reaches them through the shared table.
void registerAccounts(AppScreens& screens) {
  screens.login = []() -> Screen { return KPLoginViewController::loginVCWithLocalData(); };
  screens.personalHomePage = [](const std::string& userID) -> Screen {
    auto home = PersonalHomePageController::create();
    home->setPersonalID(userID);
    return home;
  };
  screens.bindPhone = []() -> Screen {
    auto bind = UserBindPhoneViewController::create();
    bind->setType("0");
    // This slot always marks the screen as not coming from the login screen, so a login flow that
    // needs the other setting cannot use it as it is.
    bind->setIsFromLoginVC(false);
    return bind;
  };
}

// Slots for recharging, the two bill lists, automatic unlocking and the task list.
void registerWallet(AppScreens& screens) {
  screens.recharge = [](long coinCount, std::function<void(bool)> recharged) -> Screen {
    // The handler can only be given at creation, so an empty one selects the plain create(). The
    // test is made before the move, so `recharged` is still whole when it is checked. The coin
    // count is set on either result.
    auto recharge = recharged ? RechargeRewardViewController::initWithSuccessHandler(std::move(recharged))
                              : RechargeRewardViewController::create();
    recharge->setCoinCount(coinCount);
    return recharge;
  };
  // One class serves both bill lists: false opens it for coins, and true, in the next slot, for
  // points.
  screens.coinBills = []() -> Screen { return ZibbKeLaBillViewController::create(false); };
  screens.pointBills = []() -> Screen { return ZibbKeLaBillViewController::create(true); };
  screens.autoUnlock = []() -> Screen { return AutoUnlockViewController::create(); };
  screens.taskList = []() -> Screen { return KPTaskListViewController::create(); };
}

// Slots for the download pages and the chapter pickers. Each kind of book has its own picker,
// because their chapters arrive in different forms.
void registerDownloads(AppScreens& screens) {
  screens.downloadBookcase = []() -> Screen { return KPDownloadBookcaseViewController::create(); };
  screens.downloadManagerPage = []() -> Screen { return DownloadManagerViewController::create(); };
  screens.downloadProgress = [](const std::string& bookID) -> Screen {
    auto detail = DownLoadProgressController::create();
    detail->setBookId(bookID);
    return detail;
  };
  // Paged comics pass their chapters as dictionaries and get a callback for when the picker is
  // done.
  screens.comicDownloadPicker = [](const Value& book, const std::vector<Value>& chapters,
                                   std::function<void()> done) -> Screen {
    auto picker = DownLoadListController::create();
    picker->setDownLoadListDic(book);
    picker->setChapterArray(chapters);
    picker->setMyBlock(std::move(done));
    return picker;
  };
  // Vertical comics pass chapter models instead of dictionaries, and this picker takes no
  // callback.
  screens.verticalDownloadPicker = [](const Value& book, const AppScreens::VerticalChapters& chapters) -> Screen {
    auto picker = KPVertComicDownloadListViewController::create();
    picker->setTMBChapterModels(chapters);
    picker->setDownLoadListDic(book);
    return picker;
  };
  screens.novelDownloads = [](const std::string& bookID, const std::string& bookName,
                              const Value& novelInfoPlistDic) -> Screen {
    auto download = NVDownloadViewController::create();
    download->bookName = bookName;
    download->bookId = bookID;
    download->novelInfoPlistDic = novelInfoPlistDic;
    return download;
  };
}

// A picks page with its scroll-to-top switch, which holds the page weakly.
template <typename Picks>
AppScreens::ShelfPicks shelfPicks(const std::shared_ptr<Picks>& picks) {
  // The page is returned beside the switch, so the caller owns the page through the first member
  // alone. Keeping only the switch does not keep the page alive, and a page that stores its own
  // switch does not form an ownership cycle.
  std::weak_ptr<Picks> weakPicks = picks;
  return {picks, [weakPicks](bool scrollsToTop) {
            // Once the page is gone the switch does nothing, so callers need not drop it first. A
            // class passed to shelfPicks must have setScrollViewToTop(bool), or the template will
            // not compile.
            if (auto page = weakPicks.lock()) page->setScrollViewToTop(scrollsToTop);
          }};
}

// Slots for the pages that list books: shelf picks, classes, ranks, search, an author's works and
// recommendations. The first four return the page together with its scroll-to-top switch instead
// of the page alone.
void registerBookLists(AppScreens& screens) {
  screens.comicShelfPicks = [] { return shelfPicks(KPCollectRecommendController::create()); };
  screens.novelShelfPicks = [] { return shelfPicks(NVCollectRecommendController::create()); };
  screens.comicClassGrid = [] { return shelfPicks(KPClassficationController::create()); };
  screens.comicRankHome = [] { return shelfPicks(KPRankHomeController::create()); };
  // One search screen serves both kinds of book; `novels` is true when the search is opened for
  // novels.
  screens.search = [](bool novels) -> Screen {
    auto search = SearchViewController::create();
    search->setBFromNV(novels);
    return search;
  };
  screens.novelRank = [](const AppScreens::NovelRankOpening& opening) -> Screen {
    // The rank screen reads its board from a home rank model, so one is built from the opening's
    // four fields. This lets callers that have no such model open the same screen.
    auto board = std::make_shared<NVHomeRankModel>();
    board->rank_id = opening.rankID;
    board->rank_name = opening.rankName;
    board->pic_url = opening.picURL;
    board->src_host = opening.srcHost;
    auto rank = NVRankViewController::create();
    rank->setHomeRankModel(board);
    rank->setIsFromNVHome(opening.fromHome);
    return rank;
  };
  screens.coinRank = [](bool comics) -> Screen {
    auto rank = KPTuhaoRankController::create();
    rank->setIsFromComic(comics);
    rank->setRank_id("5");
    return rank;
  };
  // Novels and comics have separate class pages. Both take a title and a tag id;
  // notFromClassification is used only for comics and is ignored when novel is set.
  screens.classPage = [](const AppScreens::ClassPageOpening& opening) -> Screen {
    if (opening.novel) {
      auto novelClass = NVClassViewController::create();
      novelClass->setViewControllerTitle(opening.title);
      novelClass->setTagID(opening.tagID);
      return novelClass;
    }
    auto classPage = KPClassViewController::create();
    classPage->setViewControllerTitle(opening.title);
    classPage->setTagID(opening.tagID);
    classPage->setIsNotFromClassfication(opening.notFromClassification);
    return classPage;
  };
  // The books are already known and are passed in. authorComics below makes the same page with
  // another type and passes only a book id of the author, so the type and the data set beside it
  // must be changed together.
  screens.authorWorks = [](const std::vector<Value>& books) -> Screen {
    auto more = MoreComicViewController::create();
    more->setTypeWay(MoreComicViewController::kTypeWayAuthorWorks);
    more->setDataArray(books);
    return more;
  };
  screens.authorComics = [](const std::string& authorBookID) -> Screen {
    auto more = MoreComicViewController::create();
    more->setTypeWay(MoreComicViewController::kTypeWayAuthorComics);
    more->setAuthor_bookid(authorBookID);
    return more;
  };
  // Novels by an author use the general recommendation page, switched to author works by the flag.
  // The title comes from the caller, unlike in authorComics.
  screens.authorNovels = [](const std::string& authorBookID, const std::string& title) -> Screen {
    auto novels = RecommendViewController::create();
    novels->setIsAuthorWorks(true);
    novels->setTitleName(title);
    novels->setAuthor_bookid(authorBookID);
    return novels;
  };
  screens.fansContribution = [](const AppScreens::FansContributionOpening& opening) -> Screen {
    auto ranking = KPFansContributionViewController::create();
    ranking->setIsStory(opening.isStory);
    ranking->setBookid(opening.bookID);
    ranking->setTitleName(opening.title);
    return ranking;
  };
  screens.rewardList = [](const std::string& bookID, const std::string& bookType) -> Screen {
    auto rewards = KPAwardListViewController::create();
    rewards->setBookid(bookID);
    rewards->setBook_type(bookType);
    return rewards;
  };
  screens.novelRecommend = [](const std::string& bookID, const Value& novelInfoPlistDic) -> Screen {
    auto recommend = NVRecommendViewController::create();
    recommend->setBookId(bookID);
    recommend->setNovelInfoPlistDic(novelInfoPlistDic);
    return recommend;
  };
}

// Slots for published works: a post, a work's detail page, the picture viewer, a comment's detail
// page and the plaza home.
void registerPlazaWorks(AppScreens& screens) {
  screens.postDetail = [](const std::string& worksID) -> Screen {
    auto detail = PlazaPostsDetailTVC::create();
    detail->setWorksID(worksID);
    return detail;
  };
  screens.workDetail = [](const AppScreens::WorkDetailOpening& opening) -> Screen {
    auto detail = NVWorksDetailViewController::create();
    detail->setWorks_id(opening.worksID);
    // The three callbacks are assigned as they come, so one the caller left empty stays empty on
    // the page.
    detail->praiseFinishBlock = opening.praised;
    detail->sharedFinishBlock = opening.shared;
    detail->workDetailVCDeleteWork = opening.deleted;
    return detail;
  };
  screens.pictureViewer = [](const AppScreens::PictureViewerOpening& opening) -> Screen {
    auto viewer = FullScreenViewController::create();
    viewer->setVcTitle(opening.title);
    // The count is taken from the URL list so that the two cannot disagree. Three URLs give a
    // count of 3, for which currentIndex should be 0 to 2; the index is passed on without a check.
    viewer->setImageCount(static_cast<long>(opening.urls.size()));
    viewer->setBigPicArray(opening.urls);
    viewer->setPicModelArr(opening.pictures);
    viewer->setCurrentIndex(opening.currentIndex);
    // An empty id means the pictures belong to no known work, and the viewer is then left without
    // one.
    if (!opening.worksID.empty()) viewer->setWorks_id(opening.worksID);
    return viewer;
  };
  screens.plazaCommentDetail = [](const AppScreens::PlazaCommentDetailOpening& opening) -> Screen {
    auto detail = NVCommentDetailViewController::create();
    detail->setCid(opening.cid);
    detail->setCommentid(opening.commentid);
    detail->setWorks_id(opening.works_id);
    detail->setReplyUserName(opening.replyUserName);
    // Fixed to true: a comment opened through this slot is always treated as coming from the
    // message centre.
    detail->setIsFromMessageCenter(true);
    detail->setIsNeedRefresh(opening.isNeedRefresh);
    detail->deleteDataBlock = opening.deleted;
    return detail;
  };
  // The engine is asked for when the page is made, not when the slot is filled. Start-up registers
  // the screens first and starts the upload engine last, so fetching it during registration would
  // be too early.
  screens.plazaHome = [] { return PlazaViewController::create(PlazaUploadEngine::appEngine()); };
}

// The photo post composer, the publish screen of editor works and the list
// of works whose upload failed.
void registerPhotoPosts(AppScreens& screens) {
  screens.photoPost = [](const std::string& circleID, std::function<void(bool)> posted) -> Screen {
    return PhotoPostViewControler::create(circleID, std::move(posted));
  };
  screens.sendFailures = []() -> Screen { return SendFailureViewController::create(); };
  screens.publishWork = [](const std::vector<std::shared_ptr<const graphics::Image>>& pages,
                           std::function<std::string()> saveDraft) -> Screen {
    // saveDraft returns a string that the publish screen has no use for, so the wrapper drops it.
    // It also makes an empty saveDraft harmless, as the wrapper can always be called.
    auto publish = SendViewController::create(pages, [saveDraft] {
      if (saveDraft) saveDraft();
    });
    // The publish screen is passed in as an argument instead of being captured. A shared pointer
    // to it captured in its own callback would keep it alive for ever.
    publish->chooseTheme = [](SendViewController& screen) {
      auto themes = PlazaAllThemeController::create();
      themes->setFromeType(PlazaAllThemeController::pick);
      // Without a navigation controller nothing is pushed, and the theme list just made is
      // released when the callback ends.
      if (auto navigation = screen.navigationController()) navigation->pushViewController(themes, true);
    };
    // The login and phone screens are looked up in the shared table at the moment they are needed,
    // so whatever maker is in the slot then is used, and no reference to `screens` outlives
    // registration.
    publish->makeLoginScreen = [] { return AppScreens::shared().login(); };
    publish->makeBindPhoneScreen = [] { return AppScreens::shared().bindPhone(); };
    return publish;
  };
}

// Slots for prompts shown over another screen. The permission and collection prompts come in
// pairs, one slot telling whether the prompt is due and one showing it; the showing slot does not
// ask again, so the caller has to check first.
void registerPrompts(AppScreens& screens) {
  screens.permitPushDue = [] { return PermitPushViewController::PermitPushViewShouldShow(); };
  screens.showPermitPush = [](const Screen& over, long orientation, std::function<void()> complete,
                              std::function<void()> cancel) {
    // The four std::nullopt arguments leave the prompt's optional settings unset, so only the
    // orientation and the two callbacks vary between callers.
    PermitPushViewController::showPermitPushViewOnVC(over, orientation, std::nullopt, std::nullopt, std::nullopt,
                                                     std::nullopt, std::move(complete), std::move(cancel));
  };
  screens.remindCollectionDue = [](const std::string& bookID, const std::string& viewType, const Value& info) {
    return RemindCollectionViewController::remindCollectionViewShouldShowWithBookID(bookID, viewType, info);
  };
  screens.showRemindCollection = [](const Screen& over, long orientation, std::function<void()> complete,
                                    std::function<void()> cancel) {
    RemindCollectionViewController::showRemindCollectionViewOnVC(over, orientation, std::nullopt, std::nullopt,
                                                                 std::nullopt, std::nullopt, std::move(complete),
                                                                 std::move(cancel));
  };
  screens.showDeleteQuestion = [](const Screen& over, AppScreens::DeleteQuestion question,
                                  std::function<void()> confirm, std::function<void()> cancel) {
    // The enum goes across as a bare number, so the values of AppScreens::DeleteQuestion must stay
    // in step with those DeleteRemindViewController expects. The compiler will not notice if one
    // side is renumbered.
    DeleteRemindViewController::showDeleteTipsViewOn(over, static_cast<unsigned>(question), std::move(confirm),
                                                     std::move(cancel));
  };
  screens.showGrade = [](const Screen& over, const AppScreens::GradeOpening& opening) {
    // The arguments are matched by position, and the nullptr fills an optional place between
    // dismissed and graded. Keep the order when adding a field.
    TMGradeViewController::showViewOnTargetViewController(over, opening.gradeType, opening.gradedPersonNum,
                                                          opening.totalGrade, opening.myHistoryGrade, opening.dismissed,
                                                          nullptr, opening.graded);
  };
  screens.askForPraiseAfterComment = [](const Screen& over) { RequestPraiseViewController::showAfterComment(over); };
  screens.unlockForDownload = [](const AppScreens::UnlockModels& chapters, const Value& bookInfo, const Screen& from,
                                 std::function<void(bool)> done) {
    KPUnlockChapterViewController::downLoadWithChapterModels(chapters, bookInfo, from, std::move(done));
  };
}

// The image editor, starting at its template chooser for a new work.
void registerImageEditor(AppScreens& screens) {
  screens.imageEditor = []() -> Screen {
    auto chooser = TemplateListViewController::create();
    chooser->setType("0");
    return chooser;
  };
  screens.materialSearch =
      [](std::function<void(const std::shared_ptr<const graphics::Image>&)> picked) -> Screen {
    // The plaza's search page is reused with its type set to materials. The picked image comes
    // back through the callback, not through a return value.
    auto search = PlazaSearchSubController::create();
    search->setSearchType(PlazaSearchSubController::materials);
    search->setPlaceholder("请输入关键字");
    search->setMaterialBlock(std::move(picked));
    return search;
  };
  screens.materialDetail = [](const AppScreens::MaterialDetailOpening& opening) -> Screen {
    auto picker = FanMaterialDetailViewController::create();
    picker->setBookid(opening.bookid);
    picker->setCTitle(opening.cTitle);
    picker->setThumb(opening.thumb);
    picker->setType(opening.type);
    picker->setSingleVCBlock(opening.picked);
    return picker;
  };
}

}  // namespace

// Runs the area helpers one after another. No slot is filled by two of them and none reads a slot
// while registering, so their order does not matter. A new helper has to be added here, or its
// slots stay empty.
void AppScreenRegistry::registerScreens(AppScreens& screens) {
  registerTabs(screens);
  registerBookPages(screens);
  registerReaders(screens);
  registerComicComments(screens);
  registerVerticalComments(screens);
  registerNovelComments(screens);
  registerMessages(screens);
  registerAccounts(screens);
  registerWallet(screens);
  registerDownloads(screens);
  registerBookLists(screens);
  registerPrompts(screens);
  registerPlazaWorks(screens);
  registerPhotoPosts(screens);
  registerImageEditor(screens);
}

// Connects the screens and the app-wide sources. The setters pass functions instead of values, so
// the review status and unread count are worked out when asked for, not frozen at start-up.
void AppScreenRegistry::install() {
  AppScreens::install(&AppScreenRegistry::registerScreens);
  // Goes through the table's login slot instead of naming the login class again, so replacing that
  // slot changes this path as well.
  UIViewControllerKP_helper::setLoginScreenMaker([] { return AppScreens::shared().login(); });
  MineViewController::setReviewStatusSource([] { return AppStoreVersionCheck::isNotInReviewStatus(); });
  MineViewModel::setUnreadTotalSource([] { return static_cast<long>(MessageCenter::sharedMessageCenter().totalNewNotiNum().get()); });
  // Lets the My page follow the unread total without knowing the message centre. What observe()
  // returns is handed back to the caller and not kept here, so the caller decides what becomes of
  // it.
  MineViewController::setUnreadTotalWatch([](std::function<void(long, long)> changed) {
    return MessageCenter::sharedMessageCenter().totalNewNotiNum().observe(
        [changed = std::move(changed)](const std::int64_t& oldValue, const std::int64_t& newValue) {
          changed(static_cast<long>(oldValue), static_cast<long>(newValue));
        });
  });
  // Slots a test has set already stay as they are.
  auto& services = AppServices::shared();
  // Each slot is tested on its own, so setting one beforehand does not stop the others from being
  // filled. Running install() again leaves these slots alone, while the setters above are called
  // once more.
  if (!services.checkUnconfirmedReceipts) {
    services.checkUnconfirmedReceipts = [](const std::shared_ptr<ui::ViewController>& contentScreen) {
      // The store helper is fetched with the screen passed in, so the check for unfinished orders
      // runs with that content screen.
      AppStoreHelper::sharedInstanceWithContentVC(contentScreen)->checkUnCompeleteOder();
    };
  }
  if (!services.isNotInReviewStatus) {
    services.isNotInReviewStatus = [] { return AppStoreVersionCheck::isNotInReviewStatus(); };
  }
  if (!services.recheckPayAppOrder) {
    // The empty braces pass a default argument: this slot takes no callback, so its caller learns
    // nothing of the order's outcome.
    services.recheckPayAppOrder = [] { ThirdPayHelper::shareInstance()->didHasUnCompeleteOrderIfHasShallToRequestWheatherCompelte({}); };
  }
  // The handlers for returning from a payment app are stored as plain function pointers, so they
  // need no ThirdPayHelper object here and must keep signatures that fit their slots.
  if (!services.weChatPayReturn) services.weChatPayReturn = &ThirdPayHelper::handleWeChatReturn;
  if (!services.alipayReturn) services.alipayReturn = &ThirdPayHelper::handleAlipayReturn;
}
