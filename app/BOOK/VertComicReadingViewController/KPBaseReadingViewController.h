// The base of the paged and vertical readers. Until the readers are built it
// is a plain screen named for the chapter it opens: the chapter's "name" in
// dataSource, else its id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class KPBaseReadingViewController : public FatherViewController {
 public:
  static std::shared_ptr<KPBaseReadingViewController> create();

  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const std::string& currentChapterID() const { return _currentChapterID; }
  virtual void setCurrentChapterID(std::string chapterID) { _currentChapterID = std::move(chapterID); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string title) { _bookTitle = std::move(title); }
  const std::string& authorName() const { return _authorName; }
  void setAuthorName(std::string name) { _authorName = std::move(name); }
  const std::string& updateTime() const { return _updateTime; }
  void setUpdateTime(std::string time) { _updateTime = std::move(time); }
  const std::string& coverUrl() const { return _coverUrl; }
  void setCoverUrl(std::string url) { _coverUrl = std::move(url); }
  const std::string& status_bz() const { return _status_bz; }
  void setStatus_bz(std::string status) { _status_bz = std::move(status); }
  const std::string& get_coin() const { return _get_coin; }
  void setGet_coin(std::string coin) { _get_coin = std::move(coin); }
  // The chapter dictionaries ("cid", "page", "name", "lock_type").
  const std::vector<foundation::Value>& dataSource() const { return _dataSource; }
  void setDataSource(std::vector<foundation::Value> chapters) { _dataSource = std::move(chapters); }
  const std::string& view_type() const { return _view_type; }
  void setView_type(std::string viewType) { _view_type = std::move(viewType); }
  // The book's push-reminder flag used by the collect requests.
  bool bPush() const { return _bPush; }
  void setBPush(bool push) { _bPush = push; }

  // The title the screen shows: the current chapter's name, else its id.
  std::string chapterTitle() const;

  void viewDidLoad() override;

 protected:
  KPBaseReadingViewController() = default;

 private:
  std::string _bookID;
  std::string _currentChapterID;
  std::string _bookTitle;
  std::string _authorName;
  std::string _updateTime;
  std::string _coverUrl;
  std::string _status_bz;
  std::string _get_coin;
  std::vector<foundation::Value> _dataSource;
  std::string _view_type;
  bool _bPush = false;
};
