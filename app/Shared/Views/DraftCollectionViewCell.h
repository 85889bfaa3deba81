// The grid cell of the editor's drafts box: the square cover, one row under
// it with the draft's name on the left and its date on the right, and a
// round check button inside the cover's bottom-right corner, hidden until
// the box shows it in edit mode. The cell never selects the button itself.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CollectionViewCell.h"

class DraftCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "draftCell";

  static std::shared_ptr<DraftCollectionViewCell> create(const foundation::Rect& frame);

  const std::shared_ptr<ui::ImageView>& topImageView() const { return _topImageView; }
  const std::shared_ptr<ui::Label>& bookNameLabel() const { return _bookNameLabel; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return _timeLabel; }
  const std::shared_ptr<ui::Button>& selectButton() const { return _selectButton; }
  // Called with the check button when it is tapped.
  std::function<void(ui::Button& button)> selectBlock;

 protected:
  explicit DraftCollectionViewCell(const foundation::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  void build();

  std::shared_ptr<ui::ImageView> _topImageView;
  std::shared_ptr<ui::Label> _bookNameLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Button> _selectButton;
};
