// The row of one plaza work: a card with the author's round avatar, name and
// time, the text, the pictures and a bar of share, comment and praise
// buttons that work by themselves unless the host sets callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class PlazaModelDashen;
class PlazaTableCellFrame;
class PlazaTableCellImageView;

class PlazaTableCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<PlazaTableCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void setIsConnerRadius(bool rounded) { _isConnerRadius = rounded; }
  void setMyNewCellFrame(std::shared_ptr<PlazaTableCellFrame> frameModel);
  const std::shared_ptr<PlazaTableCellFrame>& myNewCellFrame() const { return _myNewCellFrame; }
  void setSharedBlock(std::function<void()> block) { _sharedBlock = std::move(block); }
  void setCommentBlock(std::function<void()> block) { _commentBlock = std::move(block); }
  void setPraiseBlock(std::function<void()> block) { _praiseBlock = std::move(block); }

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> datelabel() const { return _datelabel.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<PlazaTableCellImageView> thumbView() const { return _thumbView.lock(); }
  std::shared_ptr<ui::Button> shareButton() const { return _shareButton.lock(); }
  std::shared_ptr<ui::Button> commentsButton() const { return _commentsButton.lock(); }
  std::shared_ptr<ui::Button> praiseButton() const { return _praiseButton.lock(); }

  // "yyyy-MM-dd HH:mm" of the work's time in Asia/Shanghai.
  static std::string timeWithTimestamp(const std::string& seconds);

  // The share panel of the row's work over its screen; shared hears the
  // platform of a share that went out.
  void showSharePanel(std::function<void(const std::string& platform)> shared);

  // A praise shows at once; one the server refuses, or that does not reach
  // it, is taken back from the work, and from the row while it shows it.
  static void takeBackPraise(const std::shared_ptr<PlazaModelDashen>& work, const std::weak_ptr<PlazaTableCell>& row);

  void headImageTap();
  void shareButtonClick();
  void commentsButtonClick();
  void praiseButtonClick();
  void layoutSubviews() override;

 protected:
  PlazaTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void createUI();
  void createContentWithFrameModel();
  void postPraisedWithMyUserid(const std::string& userid, const std::shared_ptr<PlazaModelDashen>& work);

  bool _isConnerRadius = true;
  std::shared_ptr<PlazaTableCellFrame> _myNewCellFrame;
  std::weak_ptr<ui::View> _myContentView;
  std::weak_ptr<ui::ImageView> _headerImage;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _datelabel;
  std::weak_ptr<ui::Label> _contentLabel;
  std::weak_ptr<PlazaTableCellImageView> _thumbView;
  std::weak_ptr<ui::View> _lineView;
  std::weak_ptr<ui::Button> _shareButton;
  std::weak_ptr<ui::Button> _commentsButton;
  std::weak_ptr<ui::Button> _praiseButton;
  std::function<void()> _sharedBlock;
  std::function<void()> _commentBlock;
  std::function<void()> _praiseBlock;
};
