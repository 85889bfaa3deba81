// The comment screen of a vertical comic, titled "评论列表": a tab bar over a
// paging area with one page per tab. loadType 0 (a whole book): "综合",
// "热门", "作者"; loadType 1 (one chapter): "综合", "热门", both pages under
// the chapter's header. The container builds the bar and the pages, hands
// them the book and chapter values, fetches the hot count for the bar and
// keeps the bar, the visible page and the status-bar tap together.
//
// The opener sets every value and selectIndex (the tab shown first) and sets
// loadType last: setting it builds the screen, and each page starts its first
// request as it is built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/ui/ScrollViewDelegate.h"

class TMBookChapterModel;
class TMCommentToolBar;
class TMCommentsAuthorController;
class TMCommentsController;
class TMHotCommentController;

namespace ui {
class ScrollView;
}  // namespace ui

using TMChapterList = std::vector<std::shared_ptr<TMBookChapterModel>>;

class TMCommentsBaseControler : public FatherViewController,
                                public ui::ScrollViewDelegate,
                                public KPNaviBarDelegate {
 public:
  static constexpr const char* kTitle = "评论列表";

  static std::shared_ptr<TMCommentsBaseControler> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookThumb() const { return _bookThumb; }
  void setBookThumb(std::string bookThumb) { _bookThumb = std::move(bookThumb); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  // The book's chapters (book mode). The all page gets this very list object
  // and puts its two filter entries at the head.
  const std::shared_ptr<TMChapterList>& chapterArray() const { return _chapterArray; }
  void setChapterArray(TMChapterList chapterArray) { *_chapterArray = std::move(chapterArray); }
  long long authorCommentNum() const { return _authorCommentNum; }
  void setAuthorCommentNum(long long count) { _authorCommentNum = count; }
  long long allCommentNum() const { return _allCommentNum; }
  void setAllCommentNum(long long count) { _allCommentNum = count; }
  long long selectIndex() const { return _selectIndex; }
  void setSelectIndex(long long selectIndex) { _selectIndex = selectIndex; }
  const std::string& chapterThumb() const { return _chapterThumb; }
  void setChapterThumb(std::string chapterThumb) { _chapterThumb = std::move(chapterThumb); }
  const std::string& chapterTitle() const { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) { _chapterTitle = std::move(chapterTitle); }
  const std::string& chapterCommentNum() const { return _chapterCommentNum; }
  void setChapterCommentNum(std::string count) { _chapterCommentNum = std::move(count); }
  // "0" stands for the whole book.
  const std::string& chapterid() const { return _chapterid; }
  void setChapterid(std::string chapterid) { _chapterid = std::move(chapterid); }
  unsigned long long loadType() const { return _loadType; }
  // Stores the mode and builds the screen from the values set before.
  void setLoadType(unsigned long long loadType);

  std::shared_ptr<TMCommentToolBar> toolBar() const { return _toolBar.lock(); }
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return _baseScrollView.lock(); }
  const std::shared_ptr<TMCommentsController>& commentsVC() const { return _commentsVC; }
  const std::shared_ptr<TMCommentsAuthorController>& authorVC() const { return _authorVC; }
  const std::shared_ptr<TMHotCommentController>& hotVC() const { return _hotVC; }

  void viewDidLoad() override;

  void createToolBarWithArray(const std::vector<std::string>& titles);
  void createScrollView();
  void createUserCommentsViewControler();
  void createHotCommentsViewController();
  void createAuthorCommentsViewControler();
  void getHotCommentNum();
  // The hot count again, when it failed to come: a page's retry asks it too.
  void askAgainForHotCount();
  // The count and every page whose first page failed ask again.
  void askAgainWhatFailed();
  // Lets exactly the page at index answer the status-bar tap.
  void subScrollViewToTopAtIndex(long index);

  // KPNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;
  // ui::ScrollViewDelegate (the paging area)
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  TMCommentsBaseControler() = default;

 private:
  static constexpr double kCountFailureHeight = 30;
  void hotCountFailed(const std::string& serverMessage);
  void removeHotCountFailure();

  std::shared_ptr<TMBookChapterModel> lastChapter() const;

  std::string _bookid;
  std::string _bookThumb;
  std::string _bookTitle;
  std::shared_ptr<TMChapterList> _chapterArray = std::make_shared<TMChapterList>();
  long long _authorCommentNum = 0;
  long long _allCommentNum = 0;
  long long _selectIndex = 0;
  std::string _chapterThumb;
  std::string _chapterTitle;
  std::string _chapterCommentNum;
  std::string _chapterid;
  unsigned long long _loadType = 0;
  std::weak_ptr<TMCommentToolBar> _toolBar;
  std::weak_ptr<ui::View> _hotCountFailure;
  std::weak_ptr<ui::ScrollView> _baseScrollView;
  std::shared_ptr<TMCommentsController> _commentsVC;
  std::shared_ptr<TMCommentsAuthorController> _authorVC;
  std::shared_ptr<TMHotCommentController> _hotVC;
};
