// A white strip of up to five themes (section 0) or star users (section 1)
// as round pictures with their names, under a title bar with an icon, a title
// and "更多". A picture opens the theme's or star's page, "更多" the list of
// all themes or all stars.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class PlazaModelDashenList;
class PlazaModelThemeList;

class PlazaHorizontalView : public ui::View {
 public:
  static constexpr std::size_t kSlotCount = 5;

  // A theme or a star of the list.
  struct Entry {
    std::shared_ptr<PlazaModelThemeList> theme;
    std::shared_ptr<PlazaModelDashenList> star;
  };

  static std::shared_ptr<PlazaHorizontalView> create(const ui::Rect& frame = {});

  long section() const { return _section; }
  // Sets the kind and names the controls by it: "plazaStripMore.0",
  // "plazaStripSlot.0.3" (section, then slot), so two strips on a screen
  // differ.
  void setSection(long section);
  double contentoffSet() const { return _contentoffSet; }
  void setContentoffSet(double offset) { _contentoffSet = offset; }
  void setDataArray(const std::vector<Entry>& entries);
  void setInfoDic(const foundation::Value& infoDic);

  std::shared_ptr<ui::ImageView> leftImageView() const { return _leftImageView.lock(); }
  std::shared_ptr<ui::View> titleView() const { return _titleView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Button> moreButton() const { return _moreButton.lock(); }
  std::shared_ptr<ui::ImageView> slot(std::size_t index) const { return _slots[index]; }
  std::shared_ptr<ui::Label> nameLabel(std::size_t index) const { return _names[index]; }

  void moreButtonClick();
  void pictureClick(const ui::View& picture);

 protected:
  explicit PlazaHorizontalView(const ui::Rect& frame);
  void boundsSizeDidChange(ui::Size oldSize) override;

 private:
  void build();
  void nameControls();
  void layoutPictureRow();
  void fillSlot(std::size_t index, const std::string& url, const char* placeholder, const std::string& name,
                foundation::Value tapData);

  long _section = 0;
  double _contentoffSet = 0;
  double _gap = 0;
  foundation::Value _infoDic;
  std::weak_ptr<ui::ImageView> _leftImageView;
  std::shared_ptr<ui::View> _titleView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Button> _moreButton;
  std::array<std::shared_ptr<ui::ImageView>, kSlotCount> _slots;
  std::array<std::shared_ptr<ui::Label>, kSlotCount> _names;
};
