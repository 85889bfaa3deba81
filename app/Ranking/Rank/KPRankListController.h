// The base of the comic rank lists (the pager's week, month and total pages,
// the potential rank and the coin-spending rank): a KPRankTableView under
// the screen's top, a pull-down header that asks the first piece again and
// a pull-up footer that asks the next piece from the last reply's "end".
//
// A first piece with code 0 replaces the rows and keeps its "end"; a next
// piece with code 0 adds its rows and keeps its "end". A piece whose "end"
// is 0 (a number or its text) is the last: its rows show, the footer goes
// into its no-more-data state and asks nothing more.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class KPRankTableView;

class KPRankListController : public FatherViewController {
 public:
  const std::string& rank_id() const { return _rank_id; }
  void setRank_id(std::string rank_id) { _rank_id = std::move(rank_id); }
  double barHeight() const { return _barHeight; }
  void setBarHeight(double height) { _barHeight = height; }
  // The start of the next piece as the last reply gave it.
  const foundation::Value& end() const { return _end; }
  const std::shared_ptr<KPRankTableView>& tableView() const { return _tableView; }

  void viewDidLoad() override;

  void createTableView();
  void downloadComicInfoRankData();
  void downloadComicInfoRankDataMore();

 protected:
  KPRankListController() = default;

  // The request of one piece; showHUD: it waits under the spinner.
  virtual void sendRequest(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                           bool showHUD) = 0;
  // Sets the table's kind of rows.
  virtual void configureTable(KPRankTableView& table) = 0;
  // The table's height below the screen's top (less the pager's bar).
  virtual double tableHeight() const;
  // The rows of a reply's items into the table (replacing or appending).
  virtual void takeItems(const foundation::Value& items, bool replace);

  foundation::Value _end;

 private:
  void firstPieceArrived(const foundation::Value& reply);
  void nextPieceArrived(const foundation::Value& reply);
  // A failed, refused or unreadable piece: the first with no rows shows
  // the failure in the page, a later one the retry at the list's end.
  void pieceFailed(const std::string& serverMessage, bool first);

  std::string _rank_id;
  double _barHeight = 0;
  std::shared_ptr<KPRankTableView> _tableView;
};
