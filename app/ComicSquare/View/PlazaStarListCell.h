// A row of one star user: round avatar, nickname, post count and up to three
// badges from the star's attributes. Laid out for a height of W / 4.8.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class PlazaModelDashenList;

class PlazaStarListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "starcell";

  static std::shared_ptr<PlazaStarListCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void setDashenListModel(std::shared_ptr<PlazaModelDashenList> model);
  const std::shared_ptr<PlazaModelDashenList>& dashenListModel() const { return _dashenListModel; }

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<ui::Button> attributeButton(std::size_t index) const { return _attributeButtons[index].lock(); }

 protected:
  PlazaStarListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void createCellUI();
  void setUIframe();

  std::shared_ptr<PlazaModelDashenList> _dashenListModel;
  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _contentLabel;
  std::array<std::weak_ptr<ui::Button>, 3> _attributeButtons;
};
