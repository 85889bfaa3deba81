// One comment of a vertical comic with its replies. reloadTableBlock asks
// the screen below to reload after a change here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class TMBookChapterModel;

class TMCommentsDetailControler : public FatherViewController {
 public:
  static std::shared_ptr<TMCommentsDetailControler> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string bookTitle) { _bookTitle = std::move(bookTitle); }
  const std::string& chapterid() const { return _chapterid; }
  void setChapterid(std::string chapterid) { _chapterid = std::move(chapterid); }
  const std::string& commentid() const { return _commentid; }
  void setCommentid(std::string commentid) { _commentid = std::move(commentid); }
  const std::string& chapterThumb() const { return _chapterThumb; }
  void setChapterThumb(std::string chapterThumb) { _chapterThumb = std::move(chapterThumb); }
  const std::string& user_type() const { return _user_type; }
  void setUser_type(std::string user_type) { _user_type = std::move(user_type); }
  const std::shared_ptr<TMBookChapterModel>& firstChapterModel() const { return _firstChapterModel; }
  void setFirstChapterModel(std::shared_ptr<TMBookChapterModel> firstChapterModel) {
    _firstChapterModel = std::move(firstChapterModel);
  }
  const std::function<void()>& reloadTableBlock() const { return _reloadTableBlock; }
  void setReloadTableBlock(std::function<void()> reloadTableBlock) { _reloadTableBlock = std::move(reloadTableBlock); }

  void viewDidLoad() override;

 protected:
  TMCommentsDetailControler() = default;

 private:
  std::string _bookid;
  std::string _bookTitle;
  std::string _chapterid;
  std::string _commentid;
  std::string _chapterThumb;
  std::string _user_type;
  std::shared_ptr<TMBookChapterModel> _firstChapterModel;
  std::function<void()> _reloadTableBlock;
};
