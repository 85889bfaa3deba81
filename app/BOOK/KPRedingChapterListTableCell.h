// A row of the reader's chapter list: the chapter title and its lock,
// unlock or downloaded mark; the current chapter's row is highlighted.
#pragma once

#include <memory>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class KPRedingChapterListTableCell : public ui::TableViewCell, public KPUnlockProtocol {
 public:
  static constexpr const char* kReuseIdentifier = "myCell";

  static std::shared_ptr<KPRedingChapterListTableCell> create();

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::ImageView> lockImageView() const { return _lockImageView.lock(); }
  const foundation::Value& dataDic() const { return _dataDic; }
  // Fills the row from its chapter; set the current chapter first.
  void setDataDic(const foundation::Value& chapter);
  const foundation::Value& currentChapterDic() const { return _currentChapterDic; }
  void setCurrentChapterDic(const foundation::Value& chapter) { _currentChapterDic = chapter; }
  // The row is the current chapter's (it shows highlighted).
  bool isCurrentChapter() const { return _isCurrentChapter; }

  // KPUnlockProtocol: the mark the row shows (0 none, 1 lock, 3 unlock, 4 downloaded).
  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override;
  std::string price() const override { return {}; }
  void setPrice(std::string) override {}

  void setSelected(bool selected, bool animated) override;
  void layoutSubviews() override;

 protected:
  KPRedingChapterListTableCell();

 private:
  void setUpSubviews();

  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::ImageView> _lockImageView;
  foundation::Value _dataDic = foundation::Value::object();
  foundation::Value _currentChapterDic = foundation::Value::object();
  unsigned _lockStatus = 0;
  bool _isCurrentChapter = false;
};
