// The comment screen of a vertical comic with the tabs "综合" (all, 0),
// "热门" (hot, 1) and "作者" (author, 2); selectIndex is the tab shown first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class TMBookChapterModel;

class TMCommentsBaseControler : public FatherViewController {
 public:
  static std::shared_ptr<TMCommentsBaseControler> create();

  const std::vector<std::shared_ptr<TMBookChapterModel>>& chapterArray() const { return _chapterArray; }
  void setChapterArray(std::vector<std::shared_ptr<TMBookChapterModel>> chapterArray) {
    _chapterArray = std::move(chapterArray);
  }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  const std::string& bookThumb() const { return _bookThumb; }
  void setBookThumb(std::string bookThumb) { _bookThumb = std::move(bookThumb); }
  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  long allCommentNum() const { return _allCommentNum; }
  void setAllCommentNum(long allCommentNum) { _allCommentNum = allCommentNum; }
  long authorCommentNum() const { return _authorCommentNum; }
  void setAuthorCommentNum(long authorCommentNum) { _authorCommentNum = authorCommentNum; }
  long selectIndex() const { return _selectIndex; }
  void setSelectIndex(long selectIndex) { _selectIndex = selectIndex; }
  long loadType() const { return _loadType; }
  void setLoadType(long loadType) { _loadType = loadType; }
  // The chapter whose comments open (vertical readers).
  const std::string& chapterid() const { return _chapterid; }
  void setChapterid(std::string chapterid) { _chapterid = std::move(chapterid); }
  const std::string& chapterTitle() const { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) { _chapterTitle = std::move(chapterTitle); }
  const std::string& chapterThumb() const { return _chapterThumb; }
  void setChapterThumb(std::string chapterThumb) { _chapterThumb = std::move(chapterThumb); }
  const std::string& chapterCommentNum() const { return _chapterCommentNum; }
  void setChapterCommentNum(std::string count) { _chapterCommentNum = std::move(count); }

  void viewDidLoad() override;

 protected:
  TMCommentsBaseControler() = default;

 private:
  std::vector<std::shared_ptr<TMBookChapterModel>> _chapterArray;
  std::string _bookTitle;
  std::string _bookThumb;
  std::string _bookid;
  long _allCommentNum = 0;
  long _authorCommentNum = 0;
  long _selectIndex = 0;
  long _loadType = 0;
  std::string _chapterid;
  std::string _chapterTitle;
  std::string _chapterThumb;
  std::string _chapterCommentNum;
};
