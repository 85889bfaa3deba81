// A page of the comic class screen: the tag's comics from
// "get_tag_book.php" (tag, type, start, label_type "1" when the screen was
// opened from a paged comic's tag, else "0"), sent straight through the
// request handler's engine. A tap opens the comic's detail page.
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Class/ClassListPageController.h"

class KPClassPageController : public ClassListPageController {
 public:
  // type "1" 人气, "0" 更新, "2" 完结.
  static std::shared_ptr<KPClassPageController> create(std::string type);

  bool isNotFromClassfication() const { return _isNotFromClassfication; }
  void setIsNotFromClassfication(bool on) { _isNotFromClassfication = on; }

 protected:
  explicit KPClassPageController(std::string type) : ClassListPageController(std::move(type)) {}

  void sendRequest(const std::string& start, Reply reply, Failure failure) override;
  std::shared_ptr<ClassficationRecord> recordOf(const foundation::Value& item) const override;
  std::shared_ptr<ui::TableViewCell> makeCell() const override;
  double rowHeight() const override;
  void open(const ClassficationRecord& record) override;

 private:
  bool _isNotFromClassfication = false;
};
