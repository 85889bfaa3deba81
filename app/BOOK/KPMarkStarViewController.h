// The tail page a reader reaches past the end of the book's latest chapter
// in the paged reader: the book's chapter-end block for paged comics, a way
// back to the reader and a way home.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BOOK/KPBRFooterViewController.h"
#include "app/BaseScreens/FatherViewController.h"

class KPBRComicFooterViewController;

class KPMarkStarViewController : public FatherViewController, public KPBRFooterViewControllerDelegate {
 public:
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";

  static std::shared_ptr<KPMarkStarViewController> create();

  std::string bookid;
  std::string bookTitle;
  std::string authorName;
  // Handed in by the reader; kept, never called here.
  std::function<void(bool)> remindTypeBlcok;
  std::string coverUrl;
  std::string updateTime;
  // 1 in progress, 2 stopped, 3 finished.
  std::string status_bz;
  // The reward switch: on when its boolean value is true.
  std::string get_coin;

  std::shared_ptr<KPBRComicFooterViewController> footer() const { return _footer.lock(); }

  void viewDidLoad() override;
  void createCustomBackItem() override;
  void backVC();
  void backToHomeViewController();

  // KPBRFooterViewControllerDelegate
  foundation::Value getShareInfo() override;
  foundation::Value getCollectionInfo() override;

 protected:
  KPMarkStarViewController() = default;

 private:
  std::weak_ptr<KPBRComicFooterViewController> _footer;
};
