// The download picker of vertical comics. For now a plain screen with its
// title; the downloads complete it.
#pragma once

#include <memory>
#include <vector>

#include "app/FatherViewController.h"
#include "platform/foundation/Value.h"

class TMBookChapterModel;

class KPVertComicDownloadListViewController : public FatherViewController {
 public:
  static std::shared_ptr<KPVertComicDownloadListViewController> create();

  // The chapter models, oldest first.
  const std::vector<std::shared_ptr<TMBookChapterModel>>& TMBChapterModels() const { return _TMBChapterModels; }
  void setTMBChapterModels(std::vector<std::shared_ptr<TMBookChapterModel>> models) {
    _TMBChapterModels = std::move(models);
  }
  // The book record.
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }

  void viewDidLoad() override;

 protected:
  KPVertComicDownloadListViewController() = default;

 private:
  std::vector<std::shared_ptr<TMBookChapterModel>> _TMBChapterModels;
  foundation::Value _downLoadListDic = foundation::Value::object();
};
