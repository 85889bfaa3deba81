// A prop tile of the props sheet: the picture, the name and price lines,
// and, on the chosen tile, the count badge between "－" and "+".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

// One tile's data, filled by the sheet.
struct CollectionViewModel {
  std::string bgImageName;  // the picture's URL
  std::string counts = "0";
  bool select = false;
  int type = 1;  // 1 a coin prop, 0 a point prop
  std::string propsName;
  std::string propsValue;  // "10Zibb币"
};

class RewardCollectionViewCell : public ui::View {
 public:
  static std::shared_ptr<RewardCollectionViewCell> create(const ui::Rect& frame);

  void setModel(const CollectionViewModel& model);
  // The badge alone, for a count that runs up without a reload.
  void setCounts(long counts);
  // The step buttons and the badge are told apart by this suffix (the prop's id).
  void setIdentifierSuffix(const std::string& suffix);

  static constexpr double kSubtractLongPressSeconds = 1.0;

  std::function<void()> onAdd;
  std::function<void()> onSubtract;
  // A hold on "－": its own gesture, so a hold there never reaches the grid.
  std::function<void()> onSubtractLongPress;

 protected:
  explicit RewardCollectionViewCell(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();
  void longPress(ui::GestureRecognizer& recognizer);

  std::shared_ptr<ui::ImageView> _bgImg;
  std::shared_ptr<ui::Label> _countLabel;
  std::shared_ptr<ui::Button> _addBtn;
  std::shared_ptr<ui::Button> _subtractBtn;
  std::shared_ptr<ui::LongPressGestureRecognizer> _subtractLongPress;
  std::shared_ptr<ui::Label> _propsName;
  std::shared_ptr<ui::Label> _valueLabel;
  std::string _pictureURL;
};
