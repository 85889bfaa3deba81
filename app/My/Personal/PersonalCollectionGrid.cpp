#include "app/My/Personal/PersonalCollectionGrid.h"

#include <algorithm>
#include <utility>

#include "app/AppScreens.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Personal/PersonalBookRowCell.h"
#include "app/My/Personal/PersonalHomePageViewModel.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<PersonalCollectionGrid> PersonalCollectionGrid::create(bool novels, std::string targetID) {
  return std::shared_ptr<PersonalCollectionGrid>(new PersonalCollectionGrid(novels, std::move(targetID)));
}

PersonalCollectionGrid::PersonalCollectionGrid(bool novels, std::string targetID)
    : _novels(novels), _targetID(std::move(targetID)) {}

std::string PersonalCollectionGrid::emptyText() const {
  return _novels ? "TA还没有收藏小说╮(╯▽╰)╭" : "TA还没有收藏漫画╮(╯▽╰)╭";
}

void PersonalCollectionGrid::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 5, screen.width, screen.height - 64 - 5}, ui::TableViewStyle::plain);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::whiteColor());
  _tableView->setAccessibilityIdentifier(_novels ? "collection.novels" : "collection.comics");
  auto self = std::static_pointer_cast<PersonalCollectionGrid>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);

  _viewModel = PersonalHomePageViewModel::create();
  const auto weak = weak_from_this();
  _viewModel->setBlockWithReturnBlock(
      foundation::guard(weak,
                        [this](const Value& answer) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          _dataArray.clear();
                          for (const Value& book : foundation::arrayValue(answer, "books")) _dataArray.push_back(book);
                          if (_dataArray.empty()) UIViewControllerKP_helper::showMessage(*this, emptyText());
                          _tableView->reloadData();
                        }),
      foundation::guard(weak, [this](const Value&) { UIViewControllerKP_helper::hideHUD(*this); }),
      foundation::guard(weak, [this] { UIViewControllerKP_helper::hideHUD(*this); }));
  if (_novels) {
    _viewModel->downloadPersonNovelCollectionData(_targetID);
  } else {
    _viewModel->downloadPersonComicCollectionData(_targetID);
  }
  UIViewControllerKP_helper::showHUD(*this);
}

std::vector<Value> PersonalCollectionGrid::rowBooks(long row) const {
  const std::size_t first = static_cast<std::size_t>(row) * perRow();
  if (first >= _dataArray.size()) return {};
  const std::size_t last = std::min(_dataArray.size(), first + perRow());
  return {_dataArray.begin() + static_cast<long>(first), _dataArray.begin() + static_cast<long>(last)};
}

long PersonalCollectionGrid::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>((_dataArray.size() + perRow() - 1) / perRow());
}

std::shared_ptr<ui::TableViewCell> PersonalCollectionGrid::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  const char* identifier = _novels ? "novelGridRow" : "comicGridRow";
  auto cell = std::dynamic_pointer_cast<PersonalBookRowCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) {
    cell = PersonalBookRowCell::create(_novels ? PersonalBookRowCell::Kind::novel : PersonalBookRowCell::Kind::comic,
                                       perRow(), identifier);
  }
  cell->onSelectBook = foundation::guard(weak_from_this(), [this](const Value& book) { openBook(book); });
  cell->setValueWithArray(rowBooks(indexPath.row));
  return cell;
}

double PersonalCollectionGrid::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (!_prototype) {
    _prototype = PersonalBookRowCell::create(_novels ? PersonalBookRowCell::Kind::novel : PersonalBookRowCell::Kind::comic,
                                             perRow(), "prototype");
  }
  return _prototype->heightForRowWithArray(rowBooks(indexPath.row));
}

void PersonalCollectionGrid::openBook(const Value& book) {
  auto& screens = AppScreens::shared();
  const std::string bookID = foundation::stringValue(book, "bookid");
  if (_novels) {
    MyScreenPush::push(*this, screens.novelDetailPage(bookID, book));
    return;
  }
  AppScreens::ComicDetailOpening opening;
  opening.vertical = foundation::stringValue(book, "view_type") != "0";
  opening.bookID = bookID;
  opening.basicInfo = {{"bookid", bookID},
                       {"thumb", foundation::stringValue(book, "thumb")},
                       {"title", foundation::stringValue(book, "title")}};
  MyScreenPush::push(*this, screens.comicDetailPage(opening));
}
