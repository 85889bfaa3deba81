// The route table: the screens one area opens in another. The shell fills
// it at start-up with a maker per screen (AppScreenRegistry), so an area asks
// for a screen here instead of including the area that has it. An empty
// maker is a page that is not in the app yet: a tab shows a placeholder with
// its title and a line saying what it will hold, and a route to a missing
// page opens nothing but a toast saying the page is coming. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Routes/AppRoute.h"
#include "app/Routes/RouteMaker.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

class E_Mark;
class KPUnlockProtocol;
class TMBookChapterModel;
class TMCommentModel;
class WorkPicModel;

class AppScreens {
 public:
  using Screen = std::shared_ptr<ui::ViewController>;
  using Value = foundation::Value;
  using TabRootMaker = RouteMaker<Screen()>;
  using BookScreenMaker = RouteMaker<Screen(const std::string& id)>;
  using ReaderMaker = RouteMaker<Screen(const std::string& bookID, const std::string& chapterID)>;
  using VerticalChapters = std::vector<std::shared_ptr<TMBookChapterModel>>;
  using Registration = void (*)(AppScreens&);

  enum Tab : std::size_t { comicTab = 0, novelTab = 1, bookcaseTab = 2, circleTab = 3, myTab = 4, tabCount = 5 };

  // A comic's detail page with what the opener already knows of the book.
  struct ComicDetailOpening {
    bool vertical = false;
    std::string bookID;
    Value basicInfo;  // "thumb", "title", ... shown while the page loads; null for none
    bool baseOnly = false;  // the plain detail page, for a view type that is neither kind
  };
  // A comic reader at a chapter.
  struct ComicReaderOpening {
    bool vertical = false;
    std::string bookID;
    std::string chapterID;
    std::string bookTitle;
    std::string coverUrl;
  };
  // One chapter of a vertical comic, read from a comment page once the
  // chapter is unlocked.
  struct VerticalChapterOpening {
    std::string bookID;
    std::string bookTitle;
    std::string chapterID;
    std::string chapterTitle;
  };
  // The first comments of a book or a chapter, inside a reader's last page.
  struct CommentPanelOpening {
    std::string bookID;
    unsigned long comicType = 0;  // the rows of 0 the paged reader, 1 the vertical reader
    std::optional<std::string> chapterID;
    std::function<void(const std::shared_ptr<TMCommentModel>&)> selected;
    std::function<void()> frameAdjusted;                     // the panel changed its height
    std::function<void(const std::string& commentNum)> more;  // the panel's "see all" row
  };
  // The paged comic's comment list.
  struct ComicCommentsOpening {
    std::string bookID;
    Value novelInfoPlistDic;
    std::shared_ptr<Value> commentsArr;  // the comments already shown, shared with the opener
    std::string firstEnd;
    std::shared_ptr<const graphics::Image> shareImage;
    std::function<void(const Value& posted)> backToDetail;  // a comment posted on the list
  };
  // The paged comic's author comments.
  struct AuthorCommentsOpening {
    std::string bookID;
    Value novelInfoPlistDic;
    std::vector<Value> bookChapterArray;
    std::vector<Value> commentsArr;
    std::string firstEnd;
    std::shared_ptr<const graphics::Image> shareImage;
  };
  // The replies to one comment of a paged comic.
  struct CommentRepliesOpening {
    std::string bookID;
    Value comment;                          // the comment's record
    std::function<void(bool)> reloadDetail;  // null: the opener need not reload
  };
  // The vertical comic's comment lists (hot, all, author; or a chapter's).
  struct VerticalCommentsOpening {
    std::string bookID;
    std::string bookTitle;
    std::string bookThumb;
    VerticalChapters chapters;
    long long allCommentNum = 0;
    long long authorCommentNum = 0;
    std::string chapterID;
    std::string chapterTitle;
    std::string chapterThumb;
    std::string chapterCommentNum;
    long long selectIndex = 0;
    unsigned long long loadType = 0;  // 0 the book's comments, 1 a chapter's
  };
  // One comment of a vertical comic with its replies.
  struct VerticalCommentThreadOpening {
    std::string bookID;
    std::string bookTitle;
    std::string chapterID;
    std::string chapterTitle;
    std::string chapterThumb;
    std::string commentID;
    std::string userType;
    std::shared_ptr<TMBookChapterModel> firstChapter;
    std::function<void(const std::string& commentID)> reloadTable;
    std::function<void(const std::string& isPraise, const std::string& support)> praised;
  };
  // The comments of a paged comic's chapter, from its reader.
  struct ChapterCommentsOpening {
    std::string bookID;
    std::string chapterID;
    std::string bookTitle;
    std::string coverUrl;  // fetched as the share picture
  };
  // A class (tag) page of comics.
  struct ClassPageOpening {
    std::string title;
    std::string tagID;
    bool notFromClassification = false;
    bool novel = false;  // the novel class page
  };
  // A novel rank board: the pager of its periods, or one page of weekly
  // popularity from the novel home's "more" button.
  struct NovelRankOpening {
    std::string rankID;
    std::string rankName;
    std::string picURL;
    std::string srcHost;
    bool fromHome = false;
  };
  // The fans' contribution ranking of a book.
  struct FansContributionOpening {
    bool isStory = false;
    std::string bookID;
    std::string title;
  };

  // A novel reader with its book and where to start, over the catalogue.
  struct NovelReaderOpening {
    std::string bookID;
    std::string bookName;
    Value novelInfoPlistDic;  // the kept book, or null
    Value readerInfoDic;
    std::shared_ptr<E_Mark> mark;
  };
  // A novel's comment list.
  struct NovelCommentsOpening {
    std::string bookID;
    std::vector<Value> commentsArr;
    std::string firstEnd;
    std::string sharedUrl;
    std::string shareTitle;
    std::shared_ptr<const graphics::Image> shareImage;
    std::function<void(const Value& posted)> backToDetail;
  };
  // A single picture of a book, full screen.
  struct PictureOpening {
    std::string bookID;
    std::string bookName;
    std::string authorName;
    std::string pictureURL;
  };

  // A plaza work's detail page and what it tells its opener:
  // the work's new praise and share counts (numbers; the opener formats
  // them) and the work's id once it was deleted. Any block may be empty.
  struct WorkDetailOpening {
    std::string worksID;
    std::function<void(long long praise)> praised;
    std::function<void(long long shares)> shared;
    std::function<void(const std::string& worksID)> deleted;
  };
  // Pictures full screen: the full address of each picture and
  // its parallel record (only the width and height are read), the page shown
  // first (from 0), the title of the bar and caption, and the work's id when
  // the opener has one.
  struct PictureViewerOpening {
    std::string title;
    std::vector<std::string> urls;
    std::vector<std::shared_ptr<WorkPicModel>> pictures;
    long currentIndex = 0;
    std::string worksID;
  };
  // A comment of the user opened from the message centre's own-comments list:
  // the comment detail with the main comment built from the message.
  struct MessageCommentThreadOpening {
    bool comic = true;
    std::string mainQuestionId;
    Value comment;                  // the main comment's record
    std::function<void()> deleted;  // held by the novel screen
  };
  // A praised comment of the user, loaded by the detail screen from its id.
  struct PraisedCommentOpening {
    bool comic = true;
    std::string bookID;
    std::string commentID;
    std::function<void(const std::string& commentID)> deleted;  // after the screen deleted it
  };
  // One plaza work comment with its replies, opened from a plaza comment message.
  struct PlazaCommentDetailOpening {
    std::string cid;        // the message's comment or reply
    std::string commentid;  // the comment whose replies show
    std::string works_id;
    std::string replyUserName;
    bool isNeedRefresh = false;     // a reply to the user's comment: "查看顶部" above the replies
    std::function<void()> deleted;  // after the server confirmed the deletion
  };

  // The image editor's page picker of one comic's material pages. Type "0"
  // picks up to 9 pages for a new editor page; "1" picks one, which goes to
  // picked once the picker has gone back to the editor page.
  struct MaterialDetailOpening {
    std::string bookid;
    std::string cTitle;
    std::string thumb;
    std::string type;
    std::function<void(const std::shared_ptr<const graphics::Image>&)> picked;
  };

  // The question before deleting or downloading.
  enum class DeleteQuestion : unsigned { downloadBooks = 0, downloadChapters = 1, readingHistory = 2, shortStorage = 3 };
  // The grading card over a reader's last page.
  struct GradeOpening {
    unsigned long gradeType = 0;  // 0 shows the grade, else asks for one
    std::string gradedPersonNum;
    std::string totalGrade;
    std::string myHistoryGrade;
    std::function<void()> dismissed;
    std::function<void(unsigned long grade)> graded;
  };
  using UnlockModels = std::vector<std::shared_ptr<KPUnlockProtocol>>;
  using Prompt = RouteMaker<void(const Screen& over, long orientation, std::function<void()> complete,
                                 std::function<void()> cancel)>;

  // A page of another area shown inside a pager (the picks over an empty
  // shelf, the comic home's class and rank pages), and how to tell it
  // whether a status-bar tap scrolls its list.
  struct ShelfPicks {
    Screen screen;
    std::function<void(bool scrollsToTop)> setScrollsToTop;
  };

  static AppScreens& shared();
  // The shell's registration of every area's makers: run now (unless it is
  // the one already installed) and again by resetForTesting().
  static void install(Registration registration);
  // Back to the makers the shell registered (tests).
  static void resetForTesting();

  // The tab's title: "漫画", "小说", "书架", "圈子", "我的".
  static std::string tabTitle(std::size_t tab);

  std::array<TabRootMaker, tabCount> tabRoots;

  // Book pages.
  BookScreenMaker comicDetail;          // the paged comic's detail page
  BookScreenMaker verticalComicDetail;  // the vertical comic's detail page
  BookScreenMaker novelDetail;          // the novel's detail page
  BookScreenMaker postDetail;           // a circle post
  RouteMaker<Screen(const ComicDetailOpening&)> comicDetailPage;
  // The novel's detail page with the list entry it was opened from (shown
  // while it loads; null or empty for none).
  RouteMaker<Screen(const std::string& bookID, const Value& basicInfo)> novelDetailPage;
  RouteMaker<bool(const Screen& screen)> isNovelDetail;
  RouteMaker<bool(const Screen& screen)> isComicHome;  // the comic tab's home
  // The comic home scrolls down to its recommendations; false for another screen.
  RouteMaker<bool(const Screen& screen)> scrollToRecommendations;
  RouteMaker<Screen(const std::string& url)> webPage;  // the in-app web page

  // Readers.
  ReaderMaker bookReading;  // the paged reader, from a push payload
  RouteMaker<Screen(const ComicReaderOpening&)> comicReader;
  // Opens the chapter over `from` once it is unlocked (or asks to unlock it).
  RouteMaker<void(const Screen& from, const VerticalChapterOpening&)> openVerticalChapter;
  RouteMaker<Screen(const Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& mark)> novelReader;
  // The novel reader over its hidden catalogue; false when it cannot open.
  RouteMaker<bool(const Screen& from, const NovelReaderOpening&)> openNovelReader;

  // Comments.
  RouteMaker<Screen(const ComicCommentsOpening&)> comicComments;
  RouteMaker<Screen(const AuthorCommentsOpening&)> authorComments;
  RouteMaker<Screen(const CommentRepliesOpening&)> commentReplies;
  RouteMaker<Screen(const Value& commentDic, const std::string& startID)> authorCommentThread;
  RouteMaker<Screen(const VerticalCommentsOpening&)> verticalComments;
  RouteMaker<Screen(const VerticalCommentThreadOpening&)> verticalCommentThread;
  RouteMaker<Screen(const ChapterCommentsOpening&)> chapterComments;
  RouteMaker<Screen(const CommentPanelOpening&)> commentPanel;
  RouteMaker<Screen(const NovelCommentsOpening&)> novelComments;
  RouteMaker<Screen(const std::string& bookID, const std::vector<Value>& commentsArr, const std::string& firstEnd)>
      novelAuthorComments;
  RouteMaker<Screen(const Value& commentDic, const std::string& startID)> novelAuthorReply;
  RouteMaker<Screen(const Value& comment, std::function<void(bool)> reloadDetail)> novelCommentReplies;

  // Messages.
  RouteMaker<Screen()> messageCenter;  // "消息中心"
  RouteMaker<Screen(const MessageCommentThreadOpening&)> messageCommentThread;
  RouteMaker<Screen(const PraisedCommentOpening&)> praisedComment;
  RouteMaker<Screen(const PlazaCommentDetailOpening&)> plazaCommentDetail;

  // Accounts and people.
  RouteMaker<Screen()> login;  // with the last account filled in
  RouteMaker<Screen(const std::string& userID)> personalHomePage;
  RouteMaker<Screen()> bindPhone;  // binding a phone before buying
  RouteMaker<Screen()> myWorks;    // the user's own posts

  // Tasks.
  RouteMaker<Screen()> taskList;    // daily tasks and the level
  RouteMaker<Screen()> autoUnlock;  // the books that unlock chapters by themselves

  // Downloads.
  RouteMaker<Screen()> downloadBookcase;  // the downloaded books
  // The download manager's list, the page inside the downloads container.
  RouteMaker<Screen()> downloadManagerPage;
  RouteMaker<Screen(const std::string& bookID)> downloadProgress;
  // Choosing chapters of a paged comic to download; `done` when it closes.
  RouteMaker<Screen(const Value& book, const std::vector<Value>& chapters, std::function<void()> done)>
      comicDownloadPicker;
  // Choosing chapters of a vertical comic to download (oldest first).
  RouteMaker<Screen(const Value& book, const VerticalChapters& chapters)> verticalDownloadPicker;
  RouteMaker<Screen(const std::string& bookID, const std::string& bookName, const Value& novelInfoPlistDic)>
      novelDownloads;

  // Book lists and rankings.
  RouteMaker<ShelfPicks()> comicShelfPicks;
  RouteMaker<ShelfPicks()> novelShelfPicks;
  RouteMaker<Screen(const ClassPageOpening&)> classPage;
  // The comic home's class grid and rank boards, as pages of its pager.
  RouteMaker<ShelfPicks()> comicClassGrid;
  RouteMaker<ShelfPicks()> comicRankHome;
  RouteMaker<Screen(bool novels)> search;  // the search screen of comics or novels
  RouteMaker<Screen(const NovelRankOpening&)> novelRank;
  RouteMaker<Screen(bool comics)> coinRank;  // the readers' coin-spending rank
  RouteMaker<Screen(const std::vector<Value>& books)> authorWorks;  // more works of the author
  // Every comic of the author of this book ("TA的漫画").
  RouteMaker<Screen(const std::string& authorBookID)> authorComics;
  // The novels of the author of this book, paged, under this title.
  RouteMaker<Screen(const std::string& authorBookID, const std::string& title)> authorNovels;
  RouteMaker<Screen(const FansContributionOpening&)> fansContribution;
  RouteMaker<Screen(const std::string& bookID, const std::string& bookType)> rewardList;
  // The novels to read next, at the end of a book.
  RouteMaker<Screen(const std::string& bookID, const Value& novelInfoPlistDic)> novelRecommend;
  RouteMaker<Screen(const PictureOpening&)> picture;

  // Plaza works.
  RouteMaker<Screen(const WorkDetailOpening&)> workDetail;
  RouteMaker<Screen(const PictureViewerOpening&)> pictureViewer;
  RouteMaker<Screen()> plazaHome;  // the plaza of picture works
  // The wallet. recharge: the coin recharge screen showing coinCount until
  // its own balance arrives; recharged (may be empty) hears whether a
  // purchase brought coins. The coin and point bills of the logged-in user.
  RouteMaker<Screen(long coinCount, std::function<void(bool recharged)> recharged)> recharge;
  RouteMaker<Screen()> coinBills;
  RouteMaker<Screen()> pointBills;

  // Prompts over a screen.
  RouteMaker<bool()> permitPushDue;  // notifications are off and never asked about
  Prompt showPermitPush;
  // Whether to ask to collect the book on leaving its reader (records the ask).
  RouteMaker<bool(const std::string& bookID, const std::string& viewType, const Value& info)> remindCollectionDue;
  Prompt showRemindCollection;
  RouteMaker<void(const Screen& over, DeleteQuestion question, std::function<void()> confirm,
                  std::function<void()> cancel)>
      showDeleteQuestion;
  RouteMaker<void(const Screen& over, const GradeOpening&)> showGrade;
  // The rate-us overlay after the user posted a comment, when it is due.
  RouteMaker<void(const Screen& over)> askForPraiseAfterComment;
  // Unlocks the chapters picked for download (or asks to), then `done`.
  RouteMaker<void(const UnlockModels& chapters, const Value& bookInfo, const Screen& from,
                  std::function<void(bool success)> done)>
      unlockForDownload;
  // The composer's list of published works whose upload failed.
  RouteMaker<Screen()> sendFailures;
  // Circles: the photo post composer of a circle (posted hears YES after a
  // post went out), the publish screen of an editor work (pages in order;
  // saveDraft keeps the work in the drafts box and returns its folder), and
  // the image editor, starting at its template chooser.
  RouteMaker<Screen(const std::string& circleID, std::function<void(bool posted)> posted)> photoPost;
  // The circle tab's page pushed from another screen (the plaza's wand), with
  // its own back button.
  RouteMaker<Screen()> circles;
  RouteMaker<Screen(const std::vector<std::shared_ptr<const graphics::Image>>& pages,
                    std::function<std::string()> saveDraft)>
      publishWork;
  RouteMaker<Screen()> imageEditor;
  RouteMaker<Screen(const MaterialDetailOpening&)> materialDetail;
  // The plaza search over editor materials; a picked material goes to picked.
  RouteMaker<Screen(std::function<void(const std::shared_ptr<const graphics::Image>&)> picked)> materialSearch;

  // What the placeholder of a tab says it will hold.
  static std::string placeholderMessage(std::size_t tab);
  // The toast for a route whose page is not available yet ("" for a route
  // to nowhere), and showing it on the key window.
  static std::string screenNotAvailableText(const AppRoute& route);
  static void showScreenNotAvailable(const AppRoute& route);

  // The root of a tab: the registered one, or a placeholder titled with the
  // tab's title.
  Screen makeTabRoot(std::size_t tab) const;
  // The screen a route opens, or nullptr when its page is not available.
  Screen makeScreen(const AppRoute& route) const;
  // Every maker by name, with whether one is registered.
  std::vector<std::pair<std::string, bool>> makers() const;
};
