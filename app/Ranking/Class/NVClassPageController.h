// A page of the novel class screen: the tag's novels from the novel API
// ("get_tag_book", label_type "0", the logged-in user's id), with the
// spinner while a first page loads. A tap opens the novel's detail page.
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Class/ClassListPageController.h"

class NVClassPageController : public ClassListPageController {
 public:
  // type "1" 人气, "0" 更新, "2" 完结.
  static std::shared_ptr<NVClassPageController> create(std::string type);

 protected:
  explicit NVClassPageController(std::string type) : ClassListPageController(std::move(type)) {}

  void sendRequest(const std::string& start, Reply reply, Failure failure) override;
  std::shared_ptr<ClassficationRecord> recordOf(const foundation::Value& item) const override;
  std::shared_ptr<ui::TableViewCell> makeCell() const override;
  double rowHeight() const override;
  void open(const ClassficationRecord& record) override;
};
