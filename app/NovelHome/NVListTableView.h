// A table of novels that is its own data source and delegate: NVListCell
// rows of 205 u, a tap opens the novel's detail page, and with
// isSectionHeader a topic header (its picture and description, from
// zhuantiDic) above the rows. The first reload with rows shows the table's
// load-more footer; later reloads never hide it again.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVListModel;

class NVListTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using Models = std::vector<std::shared_ptr<NVListModel>>;

  static std::shared_ptr<NVListTableView> create(const foundation::Rect& frame, ui::TableViewStyle style);

  const Models& dataArray() const { return _dataArray; }
  void setDataArray(Models models) { _dataArray = std::move(models); }
  bool isSectionHeader() const { return _isSectionHeader; }
  void setIsSectionHeader(bool shows) { _isSectionHeader = shows; }
  const foundation::Value& zhuantiDic() const { return _zhuantiDic; }
  void setZhuantiDic(foundation::Value topic) { _zhuantiDic = std::move(topic); }

  // The topic header's height for a topic dictionary: 0 without "thumb" or
  // "description"; the description's height in 14-point text W − 20 wide,
  // plus 300 u when "thumb" is not empty.
  static double getSectionHeaderHeightWithDic(const foundation::Value& topic);

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;

  // TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVListTableView(const foundation::Rect& frame, ui::TableViewStyle style);

 private:
  std::shared_ptr<ui::View> getSectionHeaderView(long section);

  Models _dataArray;
  bool _isSectionHeader = false;
  foundation::Value _zhuantiDic;
  double _headerHeight = 0;
};
