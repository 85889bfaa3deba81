// The vertical comic reader. For now the reader base's plain screen named
// for the chapter; a chapter picked on the detail page renames it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewControllerDelegate.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"

class VertComicReadingViewControllerDelegate {
 public:
  virtual ~VertComicReadingViewControllerDelegate() = default;
  // After popping back to the detail page, when the user asks for the chapter list.
  virtual void goToBroweChapterList() {}
  // A collect or uncollect from the reader has finished.
  virtual void didCollectedStateChanged(bool /*collected*/) {}
};

class VertComicReadingViewController : public KPBaseReadingViewController,
                                       public TMBookDetailViewControllerDelegate {
 public:
  static std::shared_ptr<VertComicReadingViewController> create();

  std::shared_ptr<VertComicReadingViewControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<VertComicReadingViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

  void viewDidLoad() override;

  // TMBookDetailViewControllerDelegate
  void detailVCHasSelectedChapter(const std::string& chapterID) override;
  void refreshDataArray(const std::vector<foundation::Value>& chapters) override;

 protected:
  VertComicReadingViewController() = default;

 private:
  std::weak_ptr<VertComicReadingViewControllerDelegate> _delegate;
};
