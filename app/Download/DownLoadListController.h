// The chapter picker for downloading a paged comic. For now a plain screen
// with its title; the downloads complete it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class DownLoadListController : public FatherViewController {
 public:
  static std::shared_ptr<DownLoadListController> create();

  // The book record.
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }
  // The chapter dictionaries.
  const std::vector<foundation::Value>& chapterArray() const { return _chapterArray; }
  void setChapterArray(std::vector<foundation::Value> chapters) { _chapterArray = std::move(chapters); }
  // Called every time the picker is about to disappear.
  void setMyBlock(std::function<void()> block) { _myBlock = std::move(block); }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

 protected:
  DownLoadListController() = default;

 private:
  foundation::Value _downLoadListDic = foundation::Value::object();
  std::vector<foundation::Value> _chapterArray;
  std::function<void()> _myBlock;
};
