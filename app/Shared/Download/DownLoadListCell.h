// A tile of the paged comic's download picker: the chapter title on a
// background picture chosen by the tile's state, a grey overlay over the
// part not yet downloaded, and the lock badge on the top right corner.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class DownLoadListCellModel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class DownLoadListCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "cell";
  static constexpr double kOverlayAlpha = 0.65;

  static std::shared_ptr<DownLoadListCell> create(const ui::Rect& frame);

  const std::shared_ptr<DownLoadListCellModel>& cellModel() const { return _cellModel; }
  // Stores the model and shows its chapter title.
  void setCellModel(std::shared_ptr<DownLoadListCellModel> model);

  std::shared_ptr<ui::Label> listLabel() const { return _listLabel.lock(); }
  std::shared_ptr<ui::ImageView> backImageView() const { return _backImageView.lock(); }
  std::shared_ptr<ui::View> progressView() const { return _progressView.lock(); }
  // The badge shown now, or nullptr.
  const std::shared_ptr<ui::View>& currentLockStatusView() const { return _lockStatusView; }
  // Replaces the badge by the one of the tile's lock status (limited free
  // shows as locked); nullptr when the status has none.
  std::shared_ptr<ui::View> lockStatusView();

  void layoutSubviews() override;

 protected:
  explicit DownLoadListCell(const ui::Rect& frame);

 private:
  void awakeFromNib();

  std::weak_ptr<ui::Label> _listLabel;
  std::weak_ptr<ui::ImageView> _backImageView;
  std::weak_ptr<ui::View> _progressView;
  std::shared_ptr<ui::View> _lockStatusView;
  std::shared_ptr<DownLoadListCellModel> _cellModel;
};
