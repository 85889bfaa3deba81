// The detail page of a novel; bookid is the novel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class NVDetailViewController : public FatherViewController {
 public:
  static std::shared_ptr<NVDetailViewController> create();

  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }

  void viewDidLoad() override;

 protected:
  NVDetailViewController() = default;

 private:
  std::string _bookid;
};
