// One comment floor as a section header of a work's comment table: avatar
// with level badge, name, owner mark, floor number, time, the text with
// emoticons, the pictures and the praise and reply counts, placed by the
// floor's frame model. A tap on a picture runs tapCommentImageBlock.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class FL_Button;
class FacingCacheObject;
class LevelHeaderView;
class WorkFloorFrameModel;
namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui

class WorkHeaderView : public ui::View {
 public:
  static constexpr int kPictureTagBase = 1000;

  static std::shared_ptr<WorkHeaderView> initWithFrame(const ui::Rect& frame);
  ~WorkHeaderView() override;

  void setFrameModel(std::shared_ptr<WorkFloorFrameModel> frameModel);
  const std::shared_ptr<WorkFloorFrameModel>& frameModel() const { return _frameModel; }

  std::shared_ptr<ui::View> bigView() const { return _bigView; }
  std::shared_ptr<ui::Label> nikeNameLabel() const { return _nikeNameLabel; }
  std::shared_ptr<ui::Label> floorLabel() const { return _floorLabel; }
  std::shared_ptr<ui::Label> floorCount() const { return _floorCount; }
  std::shared_ptr<ui::ImageView> hotIV() const { return _hotIV; }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel; }
  std::shared_ptr<ui::RichTextLabel> contentLabel() const { return _contentLabel; }
  std::shared_ptr<FL_Button> collectionFLButton() const { return _collectionFLButton; }
  std::shared_ptr<FL_Button> commentFLButton() const { return _commentFLButton; }
  std::shared_ptr<ui::View> lineView() const { return _lineView; }
  std::shared_ptr<ui::Button> deleteButton() const { return _deleteButton; }
  const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return _pictureViews; }

  std::function<void(long index)> tapCommentImageBlock;

 protected:
  explicit WorkHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  std::shared_ptr<WorkFloorFrameModel> _frameModel;
  std::shared_ptr<FacingCacheObject> _textObject;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<LevelHeaderView> _headerIV;
  std::shared_ptr<ui::Label> _nikeNameLabel;
  std::shared_ptr<ui::Label> _floorLabel;
  std::shared_ptr<ui::Label> _floorCount;
  std::shared_ptr<ui::ImageView> _hotIV;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Button> _commentButton;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::RichTextLabel> _contentLabel;
  std::shared_ptr<FL_Button> _collectionFLButton;
  std::shared_ptr<FL_Button> _commentFLButton;
  std::shared_ptr<ui::View> _lineView;
  std::vector<std::shared_ptr<ui::ImageView>> _pictureViews;
};
