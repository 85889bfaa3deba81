// The common base of the two comic detail pages: the book's id and basic
// information, and, when the page opens for a collected book, the report that
// the user looked at it, so its update mark in the bookcase goes away.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"

class BookCaseItem;

class KPBaseBookDetailViewController : public FatherViewController {
 public:
  static std::shared_ptr<KPBaseBookDetailViewController> create();

  const std::string& bookId() const { return _bookId; }
  // Stores the text form of the value (a number becomes its decimal text).
  void setBookId(const foundation::Value& bookId);
  const foundation::Value& basicInfoDic() const { return _basicInfoDic; }
  void setBasicInfoDic(foundation::Value info) { _basicInfoDic = std::move(info); }
  // The whole book is free for a limited time (given to the chapter badges).
  bool isLimitFree() const { return _isLimitFree; }
  void setIsLimitFree(bool limitFree) { _isLimitFree = limitFree; }

  void viewDidLoad() override;

  // Whether a book-information reply holds a book: code 0 and a "data"
  // record with its title.
  static bool isBookInformation(const foundation::Value& reply);

  // Reports the visit when the book is in the in-memory collection list.
  void updateSqlCollectState();
  // Reports the visit of one collection item and takes the server's time
  // as its hit time.
  void hitCollectWithCaseItem(const std::shared_ptr<BookCaseItem>& item);

 protected:
  KPBaseBookDetailViewController() = default;

 private:
  std::string _bookId;
  foundation::Value _basicInfoDic = foundation::Value::object();
  bool _isLimitFree = false;
};
