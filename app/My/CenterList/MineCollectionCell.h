// A row of the My page that names the user's comic or novel collection,
// flags updates and shows a strip of covers: four comics (3:4) or three
// novels (5:3). A cover reports {"bookid", "type"} (comics) or {"model": the
// item} (novels); a tap on the row's head reports the collection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

class MineModel;

class MineCollectionCell : public ui::TableViewCell {
 public:
  enum class Kind { comic, novel };

  static std::shared_ptr<MineCollectionCell> create(Kind kind, const std::string& reuseIdentifier);

  void setModel(std::shared_ptr<MineModel> model);
  // The row's height for the model: the first cover title's bottom, or the
  // icon's bottom plus 12 without items, plus 1 (comics) or 6 (novels).
  double heightForRowWithModel(const std::shared_ptr<MineModel>& model);

  std::function<void(const foundation::Value& dict)> didSelectImage;
  std::function<void()> collectionButtonClick;

  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel; }
  std::shared_ptr<ui::ImageView> isNewImageView() const { return _isNewImageView; }
  std::size_t visibleCoverCount() const;

 protected:
  MineCollectionCell(Kind kind, std::string reuseIdentifier);

 private:
  void instance();
  std::size_t slots() const { return _kind == Kind::comic ? 4 : 3; }
  double coverWidth() const;
  double coverHeight() const;
  double iconBottom() const;
  double extra() const { return _kind == Kind::comic ? 1 : 6; }

  Kind _kind;
  std::shared_ptr<ui::View> _bgView;
  std::shared_ptr<ui::ImageView> _logoImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _isNewImageView;
  std::shared_ptr<ui::ImageView> _accessoryImageView;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::Button> _detailButton;
  std::vector<std::shared_ptr<ui::ImageView>> _covers;
  std::vector<std::shared_ptr<ui::Label>> _coverTitles;
  std::vector<foundation::Value> _dicts;
  std::shared_ptr<MineModel> _model;
};
