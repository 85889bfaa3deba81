// An older overview of five fixed comic rank boards (人气, 少年, 少女, 耽美,
// 潜力), drawn like the rank home's rows, with the board pictures picked
// from its owner's picture entries by keyword. A tap opens the board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class ViewController;
}

class SimpleRankNewTableView : public ui::TableView,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static constexpr long kBoardCount = 5;

  static std::shared_ptr<SimpleRankNewTableView> initWithFrame(const ui::Rect& frame, ui::TableViewStyle style);

  const std::vector<std::string>& rank_ids() const { return _rank_ids; }
  // Picture entries, dictionaries with "pic_url2" (a full address).
  std::vector<foundation::Value>& pic_urlArray() { return _pic_urlArray; }
  void setPic_urlArray(std::vector<foundation::Value> entries) { _pic_urlArray = std::move(entries); }

  // The fixed title, slogan id and keyword of a row; rows past the fifth are
  // the last board's.
  static std::string titleForRow(long row);
  static long boardIdForRow(long row);
  static std::string keywordForRow(long row);
  // The last picture entry whose "pic_url2" holds the row's keyword; "" for none.
  std::string pictureForRow(long row) const;
  std::shared_ptr<ui::ViewController> viewController() const;

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  SimpleRankNewTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  std::vector<std::string> _rank_ids;
  std::vector<foundation::Value> _pic_urlArray;
};
