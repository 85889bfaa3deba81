// One book of a home section: the cover (3 : 4) with the title and one line
// under it (the latest chapter for recent updates, else the author). A tap
// runs onSelect.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class HomeBookTileView : public ui::View {
 public:
  // The height of a tile of the given width.
  static double heightForWidth(double width);

  static std::shared_ptr<HomeBookTileView> create();

  // showsChapter: the second line shows the latest chapter instead of the author.
  void setBook(const foundation::Value& book, bool showsChapter);
  const foundation::Value& book() const { return _book; }

  std::function<void(const foundation::Value& book)> onSelect;

  const std::shared_ptr<ui::ImageView>& coverView() const { return _coverView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& detailLabel() const { return _detailLabel; }

  void layoutSubviews() override;

 protected:
  HomeBookTileView() = default;

 private:
  void build();

  foundation::Value _book;
  std::shared_ptr<ui::ImageView> _coverView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _detailLabel;
};
