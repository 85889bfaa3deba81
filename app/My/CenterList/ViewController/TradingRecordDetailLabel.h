// One row of a trade record's detail page: a caption over its value, with a
// line near the bottom.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class TradingRecordDetailLabel : public ui::View {
 public:
  static std::shared_ptr<TradingRecordDetailLabel> create(const ui::Rect& frame);

  void setTexts(const std::string& caption, const std::string& value);
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return _contentLabel; }

 protected:
  explicit TradingRecordDetailLabel(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::View> _lineView;
};
