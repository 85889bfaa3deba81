// A pinned notice row of the circle page: the red "置顶" badge and the line.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class PlazaNoticeModel;
namespace ui {
class Label;
}

class PlazaSessionCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "PlazaSessionCell";
  static constexpr double kRowHeight = 36;

  static std::shared_ptr<PlazaSessionCell> create();

  // Keeps the notice; a notice without text leaves the line as it was.
  void setPlazaNoticeModel(const std::shared_ptr<PlazaNoticeModel>& notice);
  const std::shared_ptr<PlazaNoticeModel>& plazaNoticeModel() const { return _plazaNoticeModel; }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel; }

 protected:
  PlazaSessionCell();

 private:
  void build();

  std::shared_ptr<ui::Label> _announceLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<PlazaNoticeModel> _plazaNoticeModel;
};
