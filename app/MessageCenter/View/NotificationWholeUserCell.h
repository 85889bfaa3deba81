// A notice row: a card with the title, the time ("yyyy-MM-dd HH:mm:ss" in
// China time), the text and a 60-point picture, greyed once read.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class NotificationWholeUserFrameModel;

class NotificationWholeUserCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "WholeUserCell";

  static std::shared_ptr<NotificationWholeUserCell> create(std::string reuseIdentifier = kReuseIdentifier);

  const std::shared_ptr<NotificationWholeUserFrameModel>& frameModel() const { return _frameModel; }
  void setFrameModel(std::shared_ptr<NotificationWholeUserFrameModel> frameModel);

  std::shared_ptr<ui::View> backGroundView() const { return _backGroundView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<ui::ImageView> smallIV() const { return _smallIV.lock(); }

  // "yyyy-MM-dd HH:mm:ss" in China time of whole seconds since 1970.
  static std::string timeText(const std::string& seconds);

 protected:
  explicit NotificationWholeUserCell(std::string reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<NotificationWholeUserFrameModel> _frameModel;
  std::weak_ptr<ui::View> _backGroundView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _timeLabel;
  std::weak_ptr<ui::Label> _contentLabel;
  std::weak_ptr<ui::ImageView> _smallIV;
};
