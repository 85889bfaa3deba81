// A bookmark row of the catalogue: the chapter title, the time the mark was
// set, the marked text (two lines) and, while editing, a tick box.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class ShuqianCellModel;
namespace ui {
class Button;
class Label;
}  // namespace ui

class ShuqianCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 91;

  static std::shared_ptr<ShuqianCell> create(const std::string& reuseIdentifier);

  const std::shared_ptr<ShuqianCellModel>& model() const { return _model; }
  void setModel(std::shared_ptr<ShuqianCellModel> model);

  std::shared_ptr<ui::Label> chapterNameLabel() const { return _chapterNameLabel.lock(); }
  std::shared_ptr<ui::Label> createTimeLabel() const { return _createTimeLabel.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<ui::Button> chooseBtn() const { return _chooseBtn.lock(); }

  // "yyyy-MM-dd HH:mm" of a mark time "yyyy-MM-dd HH:mm:ss zzz"; empty when
  // it cannot be read.
  static std::string markTimeText(const std::string& markTime);

  void layoutSubviews() override;

 protected:
  explicit ShuqianCell(const std::string& reuseIdentifier);

 private:
  void createUI();
  void applyEditState();

  std::shared_ptr<ShuqianCellModel> _model;
  std::weak_ptr<ui::Label> _chapterNameLabel;
  std::weak_ptr<ui::Label> _createTimeLabel;
  std::weak_ptr<ui::Label> _contentLabel;
  std::weak_ptr<ui::Button> _chooseBtn;
};
