// One tile of a plaza waterfall: the author's round avatar, name and theme
// line, the cover at its own aspect ratio with a page badge, up to two lines
// of text and the share, comment and praise counters. Only the avatar takes
// touches; a tap elsewhere selects the tile.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"

class PlazaModelTheme;

class PlazaCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "waterfallCell";

  static std::shared_ptr<PlazaCollectionViewCell> create(const ui::Rect& frame);

  // The tile's height for a work at a column width: the same rules as the
  // tile's own layout.
  static double heightForModel(const PlazaModelTheme& model, double columnWidth);

  void setMySquareModel(std::shared_ptr<PlazaModelTheme> model);
  const std::shared_ptr<PlazaModelTheme>& mySquareModel() const { return _mySquareModel; }
  void setHeadImageBlock(std::function<void(const std::string& userid)> block) { _headImageBlock = std::move(block); }
  void setMyPraiseBlock(std::function<void(const std::string& workID)> block) { _myPraiseBlock = std::move(block); }
  // Names the tile and its avatar and counters for scripts by the tile's
  // place in the waterfall: "plazaTile_3", "plazaTile_3_avatar", "_share",
  // "_comment", "_praise".
  void setTileIndex(long index);

  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView.lock(); }
  std::shared_ptr<ui::Label> authorLabel() const { return _authorLabel.lock(); }
  std::shared_ptr<ui::Label> fromLabel() const { return _fromLabel.lock(); }
  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Button> pageButton() const { return _pageButton.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  std::shared_ptr<ui::Button> sharedButton() const { return _sharedButton.lock(); }
  std::shared_ptr<ui::Button> commentsButton() const { return _commentsButton.lock(); }
  std::shared_ptr<ui::Button> praiseButton() const { return _praiseButton.lock(); }

  void praiseButtonClick();
  void layoutSubviews() override;

 protected:
  explicit PlazaCollectionViewCell(const ui::Rect& frame);

 private:
  void build();
  void setmySquareFrameWithModel(const PlazaModelTheme& model);
  void headImageViewClick();

  std::weak_ptr<ui::ImageView> _headImageView;
  std::weak_ptr<ui::Label> _authorLabel;
  std::weak_ptr<ui::Label> _fromLabel;
  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Button> _pageButton;
  std::weak_ptr<ui::Label> _contentLabel;
  std::weak_ptr<ui::Button> _sharedButton;
  std::weak_ptr<ui::Button> _commentsButton;
  std::weak_ptr<ui::Button> _praiseButton;
  std::shared_ptr<PlazaModelTheme> _mySquareModel;
  std::function<void(const std::string&)> _headImageBlock;
  std::function<void(const std::string&)> _myPraiseBlock;
};
