// A tile of the all-chapters grid: the chapter title on a tile picture, the
// lock badge on its top-right corner, a mark on the chapter last read and an
// overlay on every chapter read.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class chapterCollectionCell : public ui::CollectionViewCell, public KPUnlockProtocol {
 public:
  static std::shared_ptr<chapterCollectionCell> create(const foundation::Rect& frame);
  // "chapterCollectionCellIdentifier".
  static std::string getConllectionViewCellIdentifier();

  // KPUnlockProtocol
  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override { _lockStatus = lockStatus; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }

  const std::string& chpaterTitle() const { return _chpaterTitle; }
  void setChpaterTitle(std::string title) { _chpaterTitle = std::move(title); }
  bool isLimitFree() const { return _isLimitFree; }
  void setIsLimitFree(bool limitFree) { _isLimitFree = limitFree; }
  bool needShowHistoryTipView() const { return _needShowHistoryTipView; }
  void setNeedShowHistoryTipView(bool show) { _needShowHistoryTipView = show; }
  bool needShowReadedImageView() const { return _needShowReadedImageView; }
  void setNeedShowReadedImageView(bool show) { _needShowReadedImageView = show; }

  // Made on first use.
  std::shared_ptr<ui::ImageView> bgView();
  std::shared_ptr<ui::Label> titleLabel();
  std::shared_ptr<ui::ImageView> histTipView();
  std::shared_ptr<ui::ImageView> readedImageView();
  // Removes the previous badge and makes the current one (none for nothing to show).
  std::shared_ptr<ui::View> lockStatusView();

  void layoutSubviews() override;

 protected:
  explicit chapterCollectionCell(const foundation::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  std::string _price;
  unsigned _lockStatus = KPChapterLockStatusFree;
  std::string _chpaterTitle;
  bool _isLimitFree = false;
  bool _needShowHistoryTipView = false;
  bool _needShowReadedImageView = false;
  std::shared_ptr<ui::ImageView> _bgView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _histTipView;
  std::shared_ptr<ui::ImageView> _readedImageView;
  std::shared_ptr<ui::View> _lockStatusView;
};
