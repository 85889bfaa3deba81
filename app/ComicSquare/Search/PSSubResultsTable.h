// The results of a plaza search of one kind: themes (3), stars (4), works of
// a star (5) or comic materials (6). A tap makes the result's screen and
// hands it to pushBlock with the kind; the owner shows it. A material opens
// the editor's page picker for one page, which goes to materialBlock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaModelDashenList;
class PlazaModelThemeList;
class PlazaTableCellFrame;
class SquareModel;

class PSSubResultsTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // One result of the table's kind.
  struct Item {
    std::shared_ptr<PlazaModelThemeList> theme;
    std::shared_ptr<PlazaModelDashenList> star;
    std::shared_ptr<PlazaTableCellFrame> work;
    std::shared_ptr<SquareModel> material;
  };
  using PushBlock = std::function<void(const std::shared_ptr<ui::ViewController>& screen, long kind)>;
  using MaterialBlock = std::function<void(const std::shared_ptr<const graphics::Image>& picture)>;

  static std::shared_ptr<PSSubResultsTable> initWithFrame(const ui::Rect& frame, ui::TableViewStyle style, long kind);

  long cellType() const { return _cellType; }
  std::vector<Item>& dataArray() { return _dataArray; }
  void setPushBlock(PushBlock block) { _pushBlock = std::move(block); }
  void setMaterialBlock(MaterialBlock block) { _materialBlock = std::move(block); }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PSSubResultsTable(const ui::Rect& frame, ui::TableViewStyle style, long kind);

 private:
  long _cellType;
  std::vector<Item> _dataArray;
  PushBlock _pushBlock;
  MaterialBlock _materialBlock;
};
