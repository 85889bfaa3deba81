// A row of a home section: up to three book tiles side by side.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class HomeBookTileView;

class HomeBookRowCell : public ui::TableViewCell {
 public:
  static constexpr std::size_t kTilesPerRow = 3;
  static constexpr double kMargin = 12;

  static std::shared_ptr<HomeBookRowCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);
  // The row height for a table of that width.
  static double rowHeight(double width);

  // Shows the books (at most three; the other tiles are hidden).
  void setBooks(const std::vector<foundation::Value>& books, bool showsChapter);
  std::function<void(const foundation::Value& book)> onSelectBook;

  const std::array<std::shared_ptr<HomeBookTileView>, kTilesPerRow>& tiles() const { return _tiles; }

  void layoutSubviews() override;

 protected:
  HomeBookRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();
  static double tileWidth(double width);

  std::array<std::shared_ptr<HomeBookTileView>, kTilesPerRow> _tiles;
};
