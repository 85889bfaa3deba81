// The comment at the top of a comment's page: avatar with level badge,
// name, floor number, time, the text with emoticons, the pictures and the
// praise button with its count. Taps go to the blocks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class FL_Button;
class FacingCacheObject;
class LevelHeaderView;
class NVCommentDetailModel;
namespace ui {
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui

class NVCommetHeaderView : public ui::View {
 public:
  static std::shared_ptr<NVCommetHeaderView> create();
  ~NVCommetHeaderView() override;

  void setModel(const std::shared_ptr<NVCommentDetailModel>& model);
  // Shows a praise count through the one formatter.
  void setPraiseCount(std::int64_t count);

  std::shared_ptr<ui::View> bigView() const { return _bigView; }
  std::shared_ptr<FL_Button> praiseFLButton() const { return _praiseFLButton; }
  const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return _pictureViews; }

  std::function<void(const std::string& userid)> tapCommentAvatarBlock;
  std::function<void(long index)> tapCommentImageBlock;
  std::function<void(FL_Button& button)> praiseButtonBlock;

 protected:
  NVCommetHeaderView() = default;

 private:
  void build();

  std::weak_ptr<NVCommentDetailModel> _model;
  std::shared_ptr<FacingCacheObject> _textObject;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<LevelHeaderView> _headerIV;
  std::shared_ptr<ui::Label> _nikeNameLabel;
  std::shared_ptr<ui::Label> _floorCount;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::RichTextLabel> _contentLabel;
  std::shared_ptr<FL_Button> _praiseFLButton;
  std::shared_ptr<ui::View> _lineView;
  std::vector<std::shared_ptr<ui::ImageView>> _pictureViews;
};
