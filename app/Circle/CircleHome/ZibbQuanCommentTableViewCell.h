// One circle message row: the sender's avatar, name, level, time and source,
// "回复 name：text", and a grey box quoting what it answered (or saying it
// was deleted). Taps go to the screen through three blocks. The avatar's and
// the box's ids end in the message's id ("messageQuote.31").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class ZibbQuanCommentListFrameModel;
namespace ui {
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace ui

class ZibbQuanCommentTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "circleCell";

  static std::shared_ptr<ZibbQuanCommentTableViewCell> create();

  void setFrameModel(const std::shared_ptr<ZibbQuanCommentListFrameModel>& frameModel);

  std::function<void(const std::string& userid)> tapCommentAvatarBlock;
  std::function<void(const std::string& commentID, const std::string& kind, const std::string& target)> replyTapClickBlock;
  std::function<void(const std::string& target, const std::string& kind, const std::optional<std::string>& start)>
      grayTapClickBlock;

  std::shared_ptr<ui::Label> replyLB() const { return _replyLB; }
  std::shared_ptr<ui::View> grayView() const { return _grayView; }
  std::shared_ptr<ui::Label> misLB() const { return _misLB; }
  std::shared_ptr<ui::ImageView> headerImageView() const { return _headerImageView; }

 protected:
  ZibbQuanCommentTableViewCell();

 private:
  void showUIHUD();
  void rowTapped();
  void grayTapped();

  std::shared_ptr<ZibbQuanCommentListFrameModel> _frameModel;
  std::shared_ptr<ui::ImageView> _headerImageView;
  std::shared_ptr<ui::Label> _nikeNameLB;
  std::shared_ptr<ui::ImageView> _levelImageView;
  std::shared_ptr<ui::Label> _timeLB;
  std::shared_ptr<ui::Label> _commentFromLB;
  std::shared_ptr<ui::Label> _replyLB;
  std::shared_ptr<ui::View> _grayView;
  std::shared_ptr<ui::Label> _misLB;
  std::shared_ptr<ui::View> _underlineView;
};
