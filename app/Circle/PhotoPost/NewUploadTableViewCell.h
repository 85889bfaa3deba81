// One failed work in the failed-upload list: the user's avatar and name, the
// time the card was filled, the work's text, its pictures, and the buttons
// to send it again and to delete it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared/SendQueue/SendDataModel.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class NewUploadTableViewCell : public ui::View {
 public:
  static std::shared_ptr<NewUploadTableViewCell> create(double width);

  void setDataModel(const SendDataModel& model);
  const SendDataModel& dataModel() const { return _dataModel; }
  std::function<void(ui::Button&)> refreshButtonBlock;
  std::function<void(ui::Button&)> deleteButtonBlock;

  // The work's pictures: Documents/<imagePathsStr>, kept to Documents/test/;
  // with a grid width (points), each decoded for the place the grid gives it.
  static std::vector<std::shared_ptr<const graphics::Image>> picturesOf(const std::string& imagePathsStr,
                                                                       double gridWidth = 0);
  // The grid's height for n pictures in a grid width.
  static double gridHeight(std::size_t count, double width);

  const std::shared_ptr<ui::View>& bigView() const { return _bigView; }
  const std::shared_ptr<ui::View>& thumbImageView() const { return _thumbImageView; }
  const std::shared_ptr<ui::Button>& refreshButton() const { return _refreshButton; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return _deleteButton; }
  const std::shared_ptr<ui::Label>& uploadContentLabel() const { return _uploadContentLabel; }

 protected:
  explicit NewUploadTableViewCell(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  SendDataModel _dataModel;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _nikeNameLabel;
  std::shared_ptr<ui::Button> _refreshButton;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Label> _uploadContentLabel;
  std::shared_ptr<ui::View> _thumbImageView;
};
