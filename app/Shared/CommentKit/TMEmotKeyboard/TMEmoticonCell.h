// One page of the emoticon keyboard's paging list: a cell holding a page view.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class TMEmoticonView;

class TMEmoticonCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "emoticonsCell";

  static std::shared_ptr<TMEmoticonCell> create(const ui::Rect& frame);

  // Made on first read with a 3 x 7 grid, filling the content view.
  std::shared_ptr<TMEmoticonView> emoticonView();

  void layoutSubviews() override;

 protected:
  explicit TMEmoticonCell(const ui::Rect& frame);

 private:
  std::shared_ptr<TMEmoticonView> _emoticonView;
};
