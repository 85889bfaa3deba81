// A row of the vertical comic's download picker: cover, title, lock badge
// and check box; a downloading row fills the area right of the cover with a
// yellow bar as its chapter downloads.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class KPVertComicDownloadModel;
namespace ui {
class Button;
class DisplayLink;
class ImageView;
class Label;
class ShapeLayer;
}  // namespace ui

class KPVertComicDownloadCellTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KPVCCellReuseID";
  static constexpr double kRowHeight = 90;
  static constexpr double kCoverWidth = 110;
  static constexpr double kBackgroundHeight = 70;

  static std::shared_ptr<KPVertComicDownloadCellTableViewCell> create(ui::TableViewCellStyle style,
                                                                      const std::string& reuseIdentifier);
  ~KPVertComicDownloadCellTableViewCell() override;

  const std::shared_ptr<KPVertComicDownloadModel>& model() const { return _model; }
  void setModel(std::shared_ptr<KPVertComicDownloadModel> model);

  std::shared_ptr<ui::View> bgView() const { return _bgView.lock(); }
  const std::shared_ptr<ui::ShapeLayer>& progressLayer() const { return _progressLayer; }
  std::shared_ptr<ui::ImageView> coverView() const { return _coverView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Button> selecBtn() const { return _selecBtn.lock(); }
  const std::shared_ptr<ui::DisplayLink>& link() const { return _link; }
  // Replaces the badge by the one of the chapter's lock status (limited
  // free shows as locked); nullptr when the status has none.
  std::shared_ptr<ui::View> lockStatusView();

  void refreshProgressLayer();
  void refreshUI();
  void layoutSubviews() override;
  void prepareForReuse() override;

 protected:
  KPVertComicDownloadCellTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

 private:
  void createUI();

  std::shared_ptr<KPVertComicDownloadModel> _model;
  std::weak_ptr<ui::View> _bgView;
  std::shared_ptr<ui::ShapeLayer> _progressLayer;
  std::weak_ptr<ui::ImageView> _coverView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Button> _selecBtn;
  std::shared_ptr<ui::View> _lockStatusView;
  std::shared_ptr<ui::DisplayLink> _link;
};
