// The novel download picker: the chapters volume by volume with check boxes,
// ticking chapters, volumes or everything, and the download through a book
// entity of the novel download manager. A novel downloads only once it is in
// the logged-in user's collection: the screen collects it first, logging in
// when needed. Rows follow the chapters' states.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/Download/NVNovelDownloadBookDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class DownloadHeaderModel;
class DownloadHeaderView;
class NVNovelBookModel;
class NVNovelDownloadBook;
namespace ui {
class Button;
class TableView;
}  // namespace ui

class NVDownloadViewController : public FatherViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public NVNovelDownloadBookDelegate {
 public:
  static constexpr double kBottomBarHeight = 40;

  static std::shared_ptr<NVDownloadViewController> create();

  std::string bookId;
  std::string bookName;
  // The book's info: "chapters", "cdn", "title", ...
  foundation::Value novelInfoPlistDic = foundation::Value::object();

  const std::shared_ptr<NVNovelBookModel>& bookModel() const { return _bookModel; }
  const std::vector<std::shared_ptr<DownloadHeaderModel>>& headerModels() const { return _headerModels; }
  const std::vector<std::shared_ptr<DownloadHeaderView>>& headerViews() const { return _headerViews; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<ui::View> bottomView() const { return _bottomView.lock(); }
  std::shared_ptr<ui::Button> allSelectButton() const { return _allSelectButton.lock(); }
  std::shared_ptr<ui::Button> downloadButton() const { return _downloadButton.lock(); }
  // The manager's entity of this book, asked each time.
  std::shared_ptr<NVNovelDownloadBook> bookEntity() const;

  void viewDidLoad() override;

  void getChapterList();
  void confiDataSource();
  void allSelectButtonClick();
  void refrshUIBySetEditState(unsigned editState);
  void changeDownloadBtnText();
  long allSelcedChapter() const;
  long allCanBeSelectedChapter() const;
  void downloadButtonClick();
  void askForReachability();
  void checkWeatherTheBookHasCollected();
  void collectNovel();
  void addCollect();
  void loginFinish();
  void downloadChapter();
  void judgeDownloadBtn() {}

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // NVNovelDownloadBookDelegate
  void chapterStateHasChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter, unsigned state,
                              unsigned oldState) override;

 protected:
  NVDownloadViewController() = default;

 private:
  void requestChapters();
  void chaptersFailed(const std::string& serverMessage);
  void createBottomView();
  void volumeTapped(DownloadHeaderView& header);
  void resetTicks();

  std::shared_ptr<NVNovelBookModel> _bookModel;
  std::vector<std::shared_ptr<DownloadHeaderModel>> _headerModels;
  std::vector<std::shared_ptr<DownloadHeaderView>> _headerViews;
  std::weak_ptr<ui::TableView> _tableView;
  std::weak_ptr<ui::View> _bottomView;
  std::weak_ptr<ui::Button> _allSelectButton;
  std::weak_ptr<ui::Button> _downloadButton;
  foundation::Subscription _loginSubscription;
  // The user pressed download and is being sent through the login: only
  // then does a login collect the book and start the ticked chapters.
  bool _downloadAsked = false;
};
