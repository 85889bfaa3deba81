// The download detail screen: one comic of the download queue chapter by
// chapter with progress, sizes and state. A tap on an unfinished chapter
// starts or pauses it, on a finished one opens the reader on the phone's
// copy; the bottom bar starts or pauses all; edit mode selects chapters and
// deletes them with their files. The chapter last read is marked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class DownLoadDetailCellModel;
class KPComicDownloadBook;
namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui

class DownLoadProgressController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KPComicdownloadComponetDelegate {
 public:
  static constexpr double kBarHeight = 49;
  static constexpr double kBottomInset = 16;

  static std::shared_ptr<DownLoadProgressController> create();

  const std::string& bookId() const { return _bookId; }
  // Stores the id only the first time, then resolves the book.
  void setBookId(const std::string& bookId);
  // The queue's book with the id; this screen becomes its delegate.
  std::shared_ptr<KPComicDownloadBook> bookEntity();
  const std::vector<std::shared_ptr<DownLoadDetailCellModel>>& dataArray();
  const std::optional<std::string>& historyChapterID();
  std::vector<std::string> allSelectedChpaterIDs() const;

  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<ui::Button> editButton() const { return _editButton; }
  std::shared_ptr<ui::Label> completeLabel() const { return _completeLabel.lock(); }
  std::shared_ptr<ui::View> bottomView() const { return _bottomView.lock(); }
  std::shared_ptr<ui::View> deleteView() const { return _deleteView.lock(); }
  std::shared_ptr<ui::Button> allStartButton() const { return _allStartButton.lock(); }
  std::shared_ptr<ui::Button> allPauseButton() const { return _allPauseButton.lock(); }
  std::shared_ptr<ui::Button> allSelectdButton() const { return _allSelectdButton.lock(); }
  std::shared_ptr<ui::Button> deleteButton() const { return _deleteButton.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void refreshUI();
  void refreshHistoryChapterID();
  void editeClick();
  void allStartClick();
  void allPauseClick();
  void allSelectButton();
  void deleteButtonClick();
  void layoutAlertView();
  void deleteChpaters();

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // KPComicdownloadComponetDelegate
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                   double progress) override;
  void componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component, unsigned state,
                                unsigned oldState) override;

 protected:
  DownLoadProgressController() = default;

 private:
  bool isEditing() const;
  void layoutTableView();
  std::shared_ptr<ui::View> makeBar(const char* identifier);
  void layoutButtomView();
  void layoutDeleteView();
  void layoutNavagationItem();
  void relayoutRow(std::size_t index);
  void openReader(const std::string& chapterID);
  void setBottomInset(double inset);

  std::string _bookId;
  std::shared_ptr<KPComicDownloadBook> _bookEntity;
  bool _bookResolved = false;
  std::vector<std::shared_ptr<DownLoadDetailCellModel>> _dataArray;
  bool _dataBuilt = false;
  std::optional<std::string> _historyChapterID;
  bool _historyRead = false;
  std::weak_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::Button> _editButton;
  std::weak_ptr<ui::Label> _completeLabel;
  std::weak_ptr<ui::View> _bottomView;
  std::weak_ptr<ui::View> _deleteView;
  std::weak_ptr<ui::Button> _allStartButton;
  std::weak_ptr<ui::Button> _allPauseButton;
  std::weak_ptr<ui::Button> _allSelectdButton;
  std::weak_ptr<ui::Button> _deleteButton;
};
