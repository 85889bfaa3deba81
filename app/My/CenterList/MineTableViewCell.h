// An entry row of the logged-in My page: icon and title at the left; the
// new badge, or the detail picture, number and word, before the arrow.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class MineModel;

class MineTableViewCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<MineTableViewCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::shared_ptr<MineModel>& model() const { return _model; }
  void setModel(std::shared_ptr<MineModel> model);
  // The row's number could not be had: its place says so, and a tap there
  // runs retry, until the next model.
  // name: what tells the retry apart from the other rows' (ReplyStates::valueRetryId).
  void showDetailFailure(std::function<void()> retry, const std::string& name);

  std::shared_ptr<ui::ImageView> isNewImageView() const { return _isNewImageView; }
  std::shared_ptr<ui::ImageView> detailImageView() const { return _detailImageView; }
  std::shared_ptr<ui::Label> detailNumberLabel() const { return _detailNumberLabel; }

  void layoutSubviews() override;

 protected:
  MineTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void instanceSubView();

  std::shared_ptr<ui::ImageView> _logoImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _isNewImageView;
  std::shared_ptr<ui::ImageView> _detailImageView;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::Label> _detailNumberLabel;
  std::shared_ptr<ui::ImageView> _accessoryImageView;
  std::shared_ptr<ui::View> _line;
  std::shared_ptr<MineModel> _model;
  std::function<void()> _detailRetry;
  std::string _detailRetryName;
};
