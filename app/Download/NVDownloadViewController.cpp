/*
 * Shows a novel's volumes and chapters with check boxes and downloads the ticked chapters. The
 * chapters come from the downloader's book if it has one, from the info the opener passed, or from
 * a request, and confiDataSource turns them into section headers, cells and a table. Ticks live in
 * the editState of headers and cells, where 2 is ticked and 1 is not. The download button's
 * selected state marks a running download and blocks row taps. A start passes the network check,
 * then the collection check, with a login if needed, before downloadChapter hands over the ticked
 * IDs; chapterStateHasChanged reports progress.
 */
#include "app/Download/NVDownloadViewController.h"

#include <algorithm>

#include "app/Download/DownloadCell.h"
#include "app/Download/DownloadHeaderView.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/DownloadHeaderModel.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr double kNovelToastSeconds = 1;

// Chapters in these states keep their own tick state when a whole volume or the whole list is
// ticked or cleared.
bool novelChapterIsQueuedOrDone(unsigned state) { return state == 4 || state == 1 || state == 2; }

}  // namespace

std::shared_ptr<NVDownloadViewController> NVDownloadViewController::create() {
  return std::shared_ptr<NVDownloadViewController>(new NVDownloadViewController());
}

// Looked up afresh on each call, so it starts to return the book as soon as downloadChapter has
// added it. It is null for a book the downloader does not hold, and callers test for that.
std::shared_ptr<NVNovelDownloadBook> NVDownloadViewController::bookEntity() const {
  return NVNovelDownloader::shareInstance().selectBook(bookId);
}

void NVDownloadViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The login screen reports back through this notification, which lets a download that was held
  // up by a missing login go on in loginFinish.
  _loginSubscription = foundation::NotificationCenter::defaultCenter().addObserver(
      UserManager::kLoginFinishNotification,
      foundation::guard(weak_from_this(), [this](const foundation::Notification&) { loginFinish(); }));
  setATitleView(bookName);
  getChapterList();
  createBottomView();
}

void NVDownloadViewController::getChapterList() {
  // An opener that had no chapters yet hands none: the screen asks for them.
  if (!bookEntity() && foundation::arrayValue(novelInfoPlistDic, "chapters").empty()) {
    requestChapters();
    return;
  }
  confiDataSource();
}

// Asks for the chapter list behind a progress display, which both the reply and the error path
// take down. A reply without the expected list and a network error both end in chaptersFailed, the
// latter without a server message.
void NVDownloadViewController::requestChapters() {
  UIViewControllerKP_helper::showHUD(*this);
  NVXfrNetworkAPI::getChapterListByUserid(
      Value("0"), Value(bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            chaptersFailed(MHXfrReply::message(reply));
                            return;
                          }
                          // The book's info as the detail page keeps it: the list under "chapters".
                          const Value& data = foundation::dictValue(reply, "data");
                          // The merge needs an object to write into. Fields the opener passed stay
                          // unless the reply has the same key.
                          if (!novelInfoPlistDic.is_object()) novelInfoPlistDic = Value::object();
                          novelInfoPlistDic.update(data);
                          // The reply nests the list under "data", while confiDataSource reads
                          // "chapters". A reply with title, cdn and data becomes title, cdn and
                          // chapters; the copy of the list that the merge left under "data" is
                          // then dropped.
                          novelInfoPlistDic["chapters"] = data["data"];
                          novelInfoPlistDic.erase("data");
                          ReplyStates::showContent(*this);
                          confiDataSource();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          chaptersFailed({});
                        }),
      false);
}

// The failure view gets requestChapters as its retry action, so a retry runs the same path from
// the start.
void NVDownloadViewController::chaptersFailed(const std::string& serverMessage) {
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { requestChapters(); }));
}

// Builds the section data and a new table from the book model. A book held by the downloader comes
// first, because its chapter objects carry the download states; the model is otherwise built from
// the opener's info, and just once.
void NVDownloadViewController::confiDataSource() {
  if (auto entity = bookEntity()) {
    _bookModel = entity->bookModel;
    auto self = std::static_pointer_cast<NVDownloadViewController>(sharedController());
    entity->setDelegate(std::weak_ptr<NVNovelDownloadBookDelegate>(self));
  }
  if (!_bookModel) {
    _bookModel = NVNovelBookModel::getInstanceWithDicArray(foundation::arrayValue(novelInfoPlistDic, "chapters"));
    _bookModel->cdnUrl = foundation::stringValue(novelInfoPlistDic, "cdn");
    _bookModel->bookName = foundation::stringValue(novelInfoPlistDic, "title");
  }
  _headerModels.clear();
  _headerViews.clear();
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // Headers, header views and volumes are filled in step, so one section number fits all three.
  // The table callbacks and chapterStateHasChanged index by it, so no volume may be skipped or
  // reordered here.
  for (const auto& volume : _bookModel->volumes) {
    auto model = std::make_shared<DownloadHeaderModel>(volume);
    auto header = DownloadHeaderView::create({0, 0, width, DownloadHeaderView::kHeight});
    header->setHeaderModel(model);
    // The size is read before the view is added, so the first volume gets the suffix 0.
    header->downloadBtn()->setAccessibilityIdentifier("novelVolumeCheck" + std::to_string(_headerViews.size()));
    header->downloadBtnHandler =
        foundation::guard(weak_from_this(), [this](DownloadHeaderView& tapped) { volumeTapped(tapped); });
    _headerModels.push_back(model);
    _headerViews.push_back(header);
  }

  // The method may run again, and without this the earlier table would stay on screen beneath the
  // new one.
  if (auto old = tableView()) old->removeFromSuperview();
  const double height = ui::Screen::mainScreen().bounds().size.height - 64;
  auto table = ui::TableView::create({0, 0, width, height}, ui::TableViewStyle::grouped);
  table->setAccessibilityIdentifier("novelDownloadTable");
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::singleLine);
  table->setSeparatorColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  // The lines run to the right edge, as the volume headers between them do.
  table->setSeparatorInset({0, 0, 0, 0});
  table->setBackgroundColor(graphics::Color::clear());
  table->setContentInset({0, 0, 40, 0});
  table->setRowHeight(DownloadCell::kRowHeight);
  table->registerClass<DownloadCell>(DownloadCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<NVDownloadViewController>(sharedController());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // When the chapters were at hand, this runs before createBottomView and the bar is added on top
  // later. After a request the bar already exists, and the table has to go below it or it would
  // cover the buttons.
  if (auto bar = bottomView()) {
    view()->insertSubviewBelow(table, bar);
  } else {
    view()->addSubview(table);
  }
  _tableView = table;
  table->reloadData();
}

// The bar starts hidden with its download button disabled; changeDownloadBtnText shows it once
// something is ticked. Its bottom edge meets that of the table, as both leave out the same 64
// points: on a screen 667 high, both end at 603.
void NVDownloadViewController::createBottomView() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  auto bar = ui::View::create({0, screen.height - 64 - kBottomBarHeight, screen.width, kBottomBarHeight});
  bar->setAccessibilityIdentifier("novelDownloadBar");
  bar->setBackgroundColor(UIColorUtilitys::changeColorToRGB("d3d3d3"));
  bar->setHidden(true);
  const double half = screen.width / 2;

  auto allSelect = ui::Button::create({0, 0, half, kBottomBarHeight});
  allSelect->setTag(1000);
  allSelect->setAccessibilityIdentifier("novelDownloadAllSelect");
  allSelect->titleLabel()->setFont(graphics::Font::systemFont(16));
  allSelect->setTitle("全选");
  allSelect->setTitle("取消全选", ui::ControlState::selected);
  allSelect->setTitleColor(UIColorUtilitys::changeColorToRGB("90783f"));
  allSelect->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fbd460"));
  allSelect->addTarget(ui::ControlEvents::touchUpInside,
                       foundation::guard(weak_from_this(), [this](ui::Control&) { allSelectButtonClick(); }));
  bar->addSubview(allSelect);
  _allSelectButton = allSelect;

  auto download = ui::Button::create({half, 0, half, kBottomBarHeight});
  download->setTag(1001);
  download->setAccessibilityIdentifier("novelDownloadStart");
  download->titleLabel()->setFont(graphics::Font::systemFont(16));
  download->setTitle("下载");
  // This title belongs to the selected state, which stands for a running download;
  // downloadButtonClick reads the same flag to choose between starting and stopping.
  download->setTitle("取消下载", ui::ControlState::selected);
  download->layer()->setBorderWidth(3);
  download->layer()->setBorderColor(graphics::Color::black());
  download->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fbd460"));
  download->setTitleColor(UIColorUtilitys::changeColorToRGB("90783f"));
  download->setTitleColor(graphics::Color::whiteColor(), ui::ControlState::highlighted);
  download->setEnabled(false);
  download->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this](ui::Control&) { downloadButtonClick(); }));
  bar->addSubview(download);
  _downloadButton = download;

  view()->addSubview(bar);
  _bottomView = bar;
}

long NVDownloadViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<long>(_headerModels.size());
}

long NVDownloadViewController::numberOfRowsInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerModels.size()) return 0;
  return static_cast<long>(_headerModels[static_cast<std::size_t>(section)]->cellModels.size());
}

// Section and row must match the header models, since at() throws on an index out of range.
std::shared_ptr<ui::TableViewCell> NVDownloadViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<DownloadCell>(
      tableView.dequeueReusableCell(DownloadCell::kReuseIdentifier, indexPath));
  const auto& header = _headerModels.at(static_cast<std::size_t>(indexPath.section));
  cell->setCellModel(header->cellModels.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

double NVDownloadViewController::heightForHeaderInSection(ui::TableView&, long) { return DownloadHeaderView::kHeight; }

double NVDownloadViewController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> NVDownloadViewController::viewForHeaderInSection(ui::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= _headerViews.size()) return nullptr;
  return _headerViews[static_cast<std::size_t>(section)];
}

// Switches a volume between ticked and not ticked and passes the new state to its cells; an edit
// state other than 1 or 2 is left as it is. With three chapters of which one is in state 4, a tap
// ticks the other two and leaves the third alone.
void NVDownloadViewController::volumeTapped(DownloadHeaderView& header) {
  const auto& model = header.headerModel();
  if (!model) return;
  model->editState = model->editState == 2 ? 1 : model->editState == 1 ? 2 : model->editState;
  for (const auto& cell : model->cellModels) {
    if (model->editState != 0 && novelChapterIsQueuedOrDone(cell->chapterModel->state)) continue;
    cell->editState = model->editState;
  }
  header.setNeedsLayout();
  // The header view does not tell its section, so it is found by comparing model pointers.
  for (std::size_t section = 0; section < _headerModels.size(); ++section) {
    if (_headerModels[section] != model) continue;
    if (auto table = tableView()) table->reloadSections({static_cast<long>(section)}, ui::TableViewRowAnimation::none);
  }
  changeDownloadBtnText();
}

// Row taps are ignored while a download runs. Otherwise the cell's tick is switched and the
// header's is worked out again from the count: with 5 of 5 cells ticked the header is ticked, and
// clearing one gives 4 of 5 and clears the header too.
void NVDownloadViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto download = downloadButton();
  if (download && download->isSelected()) return;
  const auto section = static_cast<std::size_t>(indexPath.section);
  if (section >= _headerModels.size()) return;
  const auto& header = _headerModels[section];
  const auto& cell = header->cellModels.at(static_cast<std::size_t>(indexPath.row));
  cell->editState = cell->editState == 1 ? 2 : cell->editState == 2 ? 1 : cell->editState;
  header->editState = header->allSelectedCellModel() == header->cellModels.size() ? 2 : 1;
  _headerViews[section]->setNeedsLayout();
  tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::none);
  changeDownloadBtnText();
}

// The button flips first and its new state sets the ticks. The refresh ends in
// changeDownloadBtnText, which sets the button again from the real counts, so it falls back to
// unselected when no chapter could be ticked.
void NVDownloadViewController::allSelectButtonClick() {
  auto button = allSelectButton();
  if (!button) return;
  button->setSelected(!button->isSelected());
  refrshUIBySetEditState(button->isSelected() ? 2 : 1);
}

// Sets one tick state on the whole list, but passes over volumes in state 4 and chapters that are
// queued or done.
void NVDownloadViewController::refrshUIBySetEditState(unsigned editState) {
  for (const auto& header : _headerModels) {
    if (header->volumeModel->state != 4) header->editState = editState;
    for (const auto& cell : header->cellModels) {
      if (!novelChapterIsQueuedOrDone(cell->chapterModel->state)) cell->editState = editState;
    }
  }
  for (const auto& view : _headerViews) view->setNeedsLayout();
  if (auto table = tableView()) table->reloadData();
  changeDownloadBtnText();
}

long NVDownloadViewController::allSelcedChapter() const {
  long count = 0;
  for (const auto& header : _headerModels) {
    for (const auto& cell : header->cellModels) {
      if (cell->editState == 2 && cell->chapterModel->state != 4) ++count;
    }
  }
  return count;
}

long NVDownloadViewController::allCanBeSelectedChapter() const {
  long count = 0;
  for (const auto& header : _headerModels) {
    for (const auto& cell : header->cellModels) {
      if (cell->chapterModel->state != 4) ++count;
    }
  }
  return count;
}

// Brings the bar in line with the ticks. During a download it returns at once, so the cancel title
// and the bar stay as they are.
void NVDownloadViewController::changeDownloadBtnText() {
  auto download = downloadButton();
  auto allSelect = allSelectButton();
  auto bar = bottomView();
  if (!download || !allSelect || !bar || download->isSelected()) return;
  const long chosen = allSelcedChapter();
  if (chosen > 0) {
    bar->setHidden(false);
    download->setEnabled(true);
    download->setTitle("下载(" + std::to_string(chosen) + ")");
    // With 10 chapters of which 3 are in state 4, the select-all button turns to its selected
    // title when the count reaches 7, whether the ticks came one by one or all together.
    allSelect->setSelected(chosen == allCanBeSelectedChapter());
  } else {
    allSelect->setSelected(false);
    bar->setHidden(true);
    download->setEnabled(false);
    download->setSelected(false);
    download->setTitle("下载");
  }
}

// One button starts and stops. While it is selected, a tap stops the book's chapters and clears
// the ticks; otherwise it begins the chain of checks that leads to downloadChapter.
void NVDownloadViewController::downloadButtonClick() {
  auto download = downloadButton();
  if (!download) return;
  if (download->isSelected()) {
    download->setSelected(false);
    if (auto entity = bookEntity()) entity->stopAllChapter();
    resetTicks();
    return;
  }
  askForReachability();
}

// On Wi-Fi the download goes on directly, and offline the user gets a short message. On mobile
// data the setting decides: if it is on, the user is asked and any answer but cancel goes on; if
// it is off, the download is refused with a message.
void NVDownloadViewController::askForReachability() {
  switch (net::Reachability::shared()->status()) {
    case net::Reachability::NotReachable:
      HudHelpers::show(UIViewControllerKP_helper::kOfflineText, kNovelToastSeconds);
      break;
    case net::Reachability::ViaWWAN:
      if (APPSetManager::sharedAPPSetManager().appMobileNetWorkDownloadRemind()) {
        auto alert = ui::AlertView::create("是否使用移动网络进行下载？", "", {}, std::string("取消"), {"是"});
        alert->onClick = foundation::guard(weak_from_this(), [this](ui::AlertView& shown, long index) {
          if (index != shown.cancelButtonIndex()) checkWeatherTheBookHasCollected();
        });
        alert->show();
      } else {
        HudHelpers::show("您已禁止移动网络下载", kNovelToastSeconds);
      }
      break;
    case net::Reachability::ViaWiFi:
      checkWeatherTheBookHasCollected();
      break;
    default:
      break;
  }
}

void NVDownloadViewController::checkWeatherTheBookHasCollected() {
  const Value row = NVDataBase::dataBase().selectNVDataWithItemBid(bookId, NVNovelDownloader::userID());
  // A null row or an empty object or array means the book is not in the user's collection yet.
  const bool collected = (row.is_object() || row.is_array()) && !row.empty();
  if (collected) {
    downloadChapter();
    return;
  }
  // Set before collectNovel, because that may lead to the login screen, and loginFinish goes on
  // just when this flag is set.
  _downloadAsked = true;
  collectNovel();
}

// A user ID above 0 counts as logged in and the book is collected at once. Otherwise the login
// screen is pushed and the work resumes from the login notification, not from here.
void NVDownloadViewController::collectNovel() {
  if (!net::Reachability::shared()->isReachable()) {
    HudHelpers::show(UIViewControllerKP_helper::kOfflineText, kNovelToastSeconds);
    return;
  }
  if (foundation::intValue(Value(UserManager::userid())) > 0) {
    addCollect();
    return;
  }
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}

void NVDownloadViewController::loginFinish() {
  // Only a download the user asked for goes on after a login.
  if (!_downloadAsked) return;
  addCollect();
}

void NVDownloadViewController::addCollect() {
  // Cleared as the request starts, so a later login does not set off the same download again.
  _downloadAsked = false;
  UIViewControllerKP_helper::showHUD(*this);
  // Kept from the moment of the request, so the database row goes to the account the book was
  // collected for.
  const std::string userid = UserManager::userid();
  NVXfrNetworkAPI::addCollectByUserid(
      Value(userid), Value(bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, userid](Value& reply) {
                          const int code = foundation::intValue(reply, "code");
                          // Code 0 stores the new collection entry locally and then downloads.
                          // Code 14 downloads without storing anything, code 30 tells the user the
                          // shelf is full and stops, and other codes end without a download. The
                          // progress display is hidden in each case.
                          if (MHXfrReply::isCodeZero(reply)) {
                            auto record = NVCaseModel::modelWithDict(foundation::dictValue(reply, "data"));
                            NVDataBase::dataBase().addNVDataWithBook(*record, userid);
                            record->setValuesForKeysWithDictionary(novelInfoPlistDic);
                            // Set after the book's info has been merged in, so that a userid among
                            // those values cannot replace the current one.
                            record->setValueForKey("userid", Value(UserManager::userid()));
                            MyCollectInfoMgr::shareInstance().addNVCollectArray(record, true);
                            NVNovelDownloader::addCollectionByBookID(bookId, novelInfoPlistDic);
                            downloadChapter();
                          } else if (code == 14) {
                            downloadChapter();
                          } else if (code == 30) {
                            HudHelpers::show("书架满啦，放不下了╮(╯▽╰)╭", kNovelToastSeconds);
                          }
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); }),
      false);
}

// Puts the button into its running state, makes sure the downloader holds the book, and starts the
// ticked chapters. The button is selected before the start, so a state change that finds nothing
// waiting can still clear it afterwards.
void NVDownloadViewController::downloadChapter() {
  auto download = downloadButton();
  if (download) download->setSelected(true);
  auto entity = bookEntity();
  if (!entity) {
    entity = NVNovelDownloadBook::create();
    entity->setIsCacheData(false);
    // The book shares this screen's model rather than a new one, so the cells and the download
    // work on the same chapter objects.
    entity->bookModel = _bookModel;
    entity->bookID = _bookModel->bookID;
    entity->bookTitle = _bookModel->bookName;
    entity->cdn = _bookModel->cdnUrl;
    NVNovelDownloader::shareInstance().addBook({entity});
    auto self = std::static_pointer_cast<NVDownloadViewController>(sharedController());
    // confiDataSource had no book to attach to when it ran, so a newly made one gets its delegate
    // here; without it no state changes would reach the screen.
    entity->setDelegate(std::weak_ptr<NVNovelDownloadBookDelegate>(self));
  }
  std::vector<std::string> ticked;
  // The outer loop runs over the book's chapters, so the IDs come out in book order and not in the
  // order of the ticks: with c1, c2, c3 in the book and c3 ticked before c1, the list is c1, c3.
  // Chapters are matched by pointer, so the cells must hold the model's own chapter objects.
  for (const auto& chapter : _bookModel->allChapters()) {
    for (const auto& header : _headerModels) {
      for (const auto& cell : header->cellModels) {
        if (cell->chapterModel == chapter && cell->editState == 2 && chapter->state != 4) {
          ticked.push_back(chapter->chapterID);
        }
      }
    }
  }
  entity->startChapters(ticked);
  // The ticks may be cleared only after the IDs are collected, because this sets each cell back to
  // 1.
  resetTicks();
}

void NVDownloadViewController::resetTicks() {
  for (const auto& header : _headerModels) {
    header->editState = 1;
    for (const auto& cell : header->cellModels) cell->editState = 1;
  }
  for (const auto& view : _headerViews) view->setNeedsLayout();
  if (auto table = tableView()) table->reloadData();
}

// Finds the chapter by ID and its volume by the chapter's volume ID, and ignores chapters this
// model does not know. State 5 shows a failure message with the chapter's name.
void NVDownloadViewController::chapterStateHasChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter,
                                                      unsigned state, unsigned) {
  if (!_bookModel || !chapter) return;
  auto chapterModel = _bookModel->selectChapter(chapter->chapterID);
  auto volumeModel = chapterModel ? _bookModel->selectVolume(chapterModel->volumeID) : nullptr;
  if (!chapterModel || !volumeModel) return;
  if (state == 5) HudHelpers::show("下载:" + chapterModel->chapterName + "失败", kNovelToastSeconds);
  const auto& volumes = _bookModel->volumes;
  // The position in the model serves as the table's index path, which holds as long as sections
  // follow the volumes and rows follow each volume's chapters.
  const auto section = std::find(volumes.begin(), volumes.end(), volumeModel) - volumes.begin();
  const auto& chapters = volumeModel->chapters;
  const auto row = std::find(chapters.begin(), chapters.end(), chapterModel) - chapters.begin();
  if (auto table = tableView()) {
    table->reloadRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(row), static_cast<long>(section))},
                                  ui::TableViewRowAnimation::none);
  }
  const auto all = _bookModel->allChapters();
  // State 1 alone keeps the screen in its download mode. Once no chapter of the book is in it,
  // both buttons are reset and the bar is hidden, which also allows row taps again.
  const bool anyWaiting = std::any_of(all.begin(), all.end(), [](const auto& model) { return model->state == 1; });
  if (!anyWaiting) {
    if (auto download = downloadButton()) download->setSelected(false);
    if (auto allSelect = allSelectButton()) allSelect->setSelected(false);
    if (auto bar = bottomView()) bar->setHidden(true);
  }
}
