// The rewards given to one book: who gave which prop, how many and when.
// book_type "0" a comic, "1" a novel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class KPAwardListViewController : public FatherViewController {
 public:
  static std::shared_ptr<KPAwardListViewController> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const std::string& book_type() const { return _book_type; }
  void setBook_type(std::string book_type) { _book_type = std::move(book_type); }

  void viewDidLoad() override;

 protected:
  KPAwardListViewController() = default;

 private:
  std::string _bookid;
  std::string _book_type;
};
