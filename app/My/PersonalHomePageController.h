// The public page of one user: a header with the avatar, level, nickname
// and follow button over four rows of covers (the user's comics and novels,
// comic and novel collections), each with "更多" once it is long enough, and
// below them the user's plaza works, paged with a pull-up. A page that
// cannot be had shows the network-error picture under the back button; a
// works page that cannot, the retry at the end of the list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/My/Personal/PersonalModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

class AvatarView;
class PersonalBookRowCell;
class PersonalHomePageViewModel;
class PlazaTableCellFrame;

class PersonalHomePageController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KPNetErrorRefreshing {
 public:
  static constexpr const char* kNoSuchUserText = "该用户不存在";
  static constexpr int kCycleLength = 7;
  static constexpr long kWorksSection = 4;
  static constexpr const char* kNoWorksText = "TA还没有作品";

  static std::shared_ptr<PersonalHomePageController> create();
  // Opens the page of the user from the screen; an id of 0 or less shows "该用户不存在".
  static void tryPushToPersonalHomePageVC(const foundation::Value& userID, ui::ViewController& from);

  const std::string& personalID() const { return _personalID; }
  void setPersonalID(std::string personalID) { _personalID = std::move(personalID); }
  void setDelAttentionBlock(std::function<void()> block) { _delAttentionBlock = std::move(block); }
  const std::optional<PersonalModel>& dataModel() const { return _dataModel; }
  std::shared_ptr<ui::Button> attentionButton() const { return _attentionButton; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const std::vector<std::shared_ptr<PlazaTableCellFrame>>& plazaWorksArray() const { return _plazaWorksArray; }
  const std::string& end() const { return _end; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void attentionButtonAction();
  void didSelectBook(long section, const foundation::Value& book);
  // KPNetErrorRefreshing: the page asks for its data again.
  void netErrorRefreshRequest() override;

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PersonalHomePageController();

 private:
  const PersonalModel::Books& listAt(long section) const;
  std::shared_ptr<ui::View> tableViewHeaderView();
  void reloadTableViewHeader();
  void backgroundTapped();
  void moreTapped(long section);
  void follow(bool add);
  void answered(const foundation::Value& answer);
  void requestFailed(const std::string& serverMessage);
  void worksArrived(const foundation::Value& end);
  void loadMoreWorks();
  void askForWorks(const std::string& start);
  void openWork(const std::shared_ptr<PlazaTableCellFrame>& work);
  std::optional<long> rowOfWork(const std::shared_ptr<PlazaTableCellFrame>& work) const;

  std::string _personalID;
  std::function<void()> _delAttentionBlock;
  std::optional<PersonalModel> _dataModel;
  std::shared_ptr<PersonalHomePageViewModel> _viewModel;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::View> _bar;
  std::shared_ptr<ui::ImageView> _background;
  std::shared_ptr<AvatarView> _headImageView;
  std::shared_ptr<ui::ImageView> _levelImageView;
  std::shared_ptr<ui::View> _nickPill;
  std::shared_ptr<ui::Label> _nickNameLabel;
  std::shared_ptr<ui::Button> _attentionButton;
  std::shared_ptr<PersonalBookRowCell> _comicPrototype;
  std::shared_ptr<PersonalBookRowCell> _novelPrototype;
  int _clickNum = 0;
  std::vector<std::shared_ptr<PlazaTableCellFrame>> _plazaWorksArray;
  std::string _end = "0";
  bool _worksAsked = false;
  // The start of the works page asked for last, and of one that failed.
  std::string _worksStart = "0";
  std::optional<std::string> _failedWorksStart;
};
