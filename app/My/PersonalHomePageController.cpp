/*
 * Runs one user's page as a table: four one-row sections of books, then a section of works, under
 * a header view that is built once and refilled when data comes. viewDidLoad builds the views,
 * ties the view model's answers to answered and requestFailed, and then asks for the page's data.
 * The first answer with that data sets _dataModel and asks for the first works; later works are
 * asked for by the footer through loadMoreWorks. _dataModel also decides the table's shape: while
 * it is empty the works are section 0, afterwards section 4, so the table callbacks test it before
 * they trust a section number.
 */
#include "app/My/PersonalHomePageController.h"

#include <utility>

#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/AvatarView.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/My/CenterList/MineTableViewHeader.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Personal/PersonalBookRowCell.h"
#include "app/My/Personal/PersonalCollectionController.h"
#include "app/My/Personal/PersonalHomePageViewModel.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// The works identifier is registered with the table in viewDidLoad; cells for the other two are
// made by hand in cellForRowAtIndexPath when the queue has none.
constexpr const char* kPersonalComicRow = "CELL_COMIC";
constexpr const char* kPersonalNovelRow = "CELL_NOVER";
constexpr const char* kPersonalWorksRow = "CELL_WORKS";
// This array and the two after it are indexed by section, 0 to 3, in the order of the lists in the
// model's dataArray, so a change of order has to be made in all of them together.
const char* const kPersonalSectionTitles[] = {"TA的漫画", "TA的小说", "漫画收藏", "小说收藏"};
const char* const kPersonalSectionIcons[] = {"icon_mine_logo_hisworks", "icon_mine_logo_hisworks",
                                             "icon_mine_logo_bookcase", "icon_mine_logo_bookcase"};
// "更多" shows from this many books on.
constexpr std::size_t kPersonalMoreFrom[] = {4, 3, 4, 3};

double personalWidth() { return ui::Screen::mainScreen().bounds().width(); }
// Sections 0 and 2 hold comics, 1 and 3 novels. The answer picks the cell kind and its measuring
// prototype as well as the page that a tapped book opens.
bool isComicSection(long section) { return section == 0 || section == 2; }

}  // namespace

// The constructor is protected, so std::make_shared could not reach it; a plain new is wrapped
// instead.
std::shared_ptr<PersonalHomePageController> PersonalHomePageController::create() {
  return std::shared_ptr<PersonalHomePageController>(new PersonalHomePageController());
}

PersonalHomePageController::PersonalHomePageController() { setHidesBottomBarWhenPushed(true); }

void PersonalHomePageController::tryPushToPersonalHomePageVC(const Value& userID, ui::ViewController& from) {
  if (foundation::integerValue(userID) <= 0) {
    UIViewControllerKP_helper::showMessage(from, kNoSuchUserText);
    return;
  }
  auto page = create();
  // Set before the push, because viewDidLoad sends this id with its request and the header
  // compares it with the logged-in user's id.
  page->setPersonalID(foundation::stringValue(userID));
  if (auto navigation = from.navigationController()) navigation->pushViewController(page, true);
}

void PersonalHomePageController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  view()->setBackgroundColor(graphics::Color::hex(0xf6f6f6));
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height}, ui::TableViewStyle::grouped);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setAccessibilityIdentifier("personal.table");
  // Fills _headImageView, _nickPill, _attentionButton and the other header members, which
  // reloadTableViewHeader uses without a null test, so it has to run before any answer can arrive.
  _tableView->setTableHeaderView(tableViewHeaderView());
  _tableView->registerClass<PlazaTableCell>(kPersonalWorksRow);
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] { loadMoreWorks(); }));
  // Stays hidden until worksArrived shows it. Before the first works _end is still "0", which
  // loadMoreWorks would take for the end of the list.
  footer->setFooterHidden(true);
  _tableView->setRefreshFooter(footer);
  // The table gets weak pointers to the page: the page owns the table, and a strong pointer back
  // would keep both alive for good.
  auto self = std::static_pointer_cast<PersonalHomePageController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);

  // Added after the table so that it lies over it. The navigation bar is hidden on this page, so
  // this clear strip carries the page's own back button.
  _bar = ui::View::create({0, 0, screen.width, 64});
  _bar->setBackgroundColor(graphics::Color::clear());
  // Half of the button's 23 is 11.5, so its top is at 30.5 and its middle at y = 42.
  auto back = ui::Button::create(ui::Rect{10, 32 + 10 - 11.5, 23, 23});
  back->setImage(graphics::Image::named("icon_personal_back"));
  back->setAccessibilityIdentifier("backButton");
  back->setAccessibilityLabel("返回");
  back->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
    if (auto navigation = navigationController()) navigation->popViewController(true);
  });
  _bar->addSubview(back);
  view()->addSubview(_bar);

  _viewModel = PersonalHomePageViewModel::create();
  const auto weak = weak_from_this();
  // Set before the downloads below, since their results come back through these three handlers.
  // The second passes on the message of a server reply; the third has none to pass, so
  // requestFailed gets an empty string.
  _viewModel->setBlockWithReturnBlock(
      foundation::guard(weak, [this](const Value& answer) { answered(answer); }),
      foundation::guard(weak, [this](const Value& reply) { requestFailed(MHXfrReply::message(reply)); }),
      foundation::guard(weak, [this] { requestFailed({}); }));
  _viewModel->downloadCDN();
  // Shown first: the answer, whatever it is, hides it.
  UIViewControllerKP_helper::showHUD(*this);
  _viewModel->downloadPersonHomepageData(_personalID);
}

// Serves two requests. An answer with the key "works" is a page of works and goes on with its
// "end" value; any other is taken as the page's own data, which is then read from the view model
// and not from the answer.
void PersonalHomePageController::answered(const Value& answer) {
  UIViewControllerKP_helper::hideHUD(*this);
  if (foundation::hasKey(answer, "works")) {
    worksArrived(answer["end"]);
    return;
  }
  UIViewControllerKP_helper::removeErrorImage(*this);
  _dataModel = _viewModel->personalModel();
  reloadTableViewHeader();
  _tableView->reloadData();
  // The first page of works follows the page's own data, once.
  if (_worksAsked) return;
  _worksAsked = true;
  askForWorks("0");
}

// The page's own data is asked for until it comes; the works only after it.
void PersonalHomePageController::requestFailed(const std::string& serverMessage) {
  UIViewControllerKP_helper::hideHUD(*this);
  // An empty _dataModel means that the page's own request failed, and the failure takes the whole
  // screen. Once it is set, a failure is taken for one of the works, and the lists stay visible.
  if (!_dataModel) {
    UIViewControllerKP_helper::isRequestError(*this, serverMessage);
    // Puts the back button above the error display, so the user can still leave the page.
    view()->bringSubviewToFront(_bar);
    return;
  }
  // Marks the failure for loadMoreWorks, which tests this before it looks at _end. After a failed
  // first request _end is still "0", and that alone would end the list.
  _failedWorksStart = _worksStart;
  RefreshFooterRetry::showFailure(*_tableView->refreshFooter(), serverMessage);
}

// Sends the two requests of viewDidLoad again. The handlers set there stay in place, so the result
// goes through answered or requestFailed as the first one did.
void PersonalHomePageController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  UIViewControllerKP_helper::showHUD(*this);
  // The image servers may have failed with the page: asked again too.
  _viewModel->downloadCDN();
  _viewModel->downloadPersonHomepageData(_personalID);
}

void PersonalHomePageController::askForWorks(const std::string& start) {
  _worksStart = start;
  _failedWorksStart.reset();
  _viewModel->downloadPersonPlazaWorksData(_personalID, start);
}

void PersonalHomePageController::worksArrived(const Value& end) {
  auto footer = _tableView->refreshFooter();
  RefreshFooterRetry::clearFailure(*footer);
  footer->setFooterHidden(false);
  // The running refresh is ended first, then the footer is told whether more can come;
  // resetNoMoreData undoes the finished state where an earlier page had set it.
  footer->endRefreshing();
  _end = foundation::stringValue(end);
  if (MHXfrReply::isLastPage(end)) {
    footer->endRefreshingWithNoMoreData();
  } else {
    footer->resetNoMoreData();
  }
  // Appends to what is already shown, so this relies on plazaWorks() holding just the page that
  // came; earlier works in it would appear twice.
  for (const auto& work : _viewModel->plazaWorks()) _plazaWorksArray.push_back(work);
  _tableView->reloadData();
  // Done last, because the title is set for the state in which the branch above left the footer.
  // It applies just when no work has come at all, not when a later page is empty.
  if (_plazaWorksArray.empty()) footer->setTitle(kNoWorksText, footer->state());
}

void PersonalHomePageController::loadMoreWorks() {
  if (_failedWorksStart) {
    _viewModel->downloadCDN();
    askForWorks(*_failedWorksStart);
    return;
  }
  // _end is the start of the next page, kept as text: "20" asks for the works from 20 on, while
  // "0" ends the list without a request.
  if (foundation::integerValue(Value(_end)) <= 0) {
    _tableView->refreshFooter()->endRefreshingWithNoMoreData();
    return;
  }
  askForWorks(_end);
}

void PersonalHomePageController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Hidden at each appearance and not once in viewDidLoad, because viewWillDisappear may show the
  // bar again for the screen that follows.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void PersonalHomePageController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // A request may still be running when the page goes, so the HUD is taken down here and not left
  // to the answer.
  UIViewControllerKP_helper::hideHUD(*this);
  auto navigation = navigationController();
  if (!navigation) return;
  // The comic home keeps its own bar hidden.
  const auto& stack = navigation->viewControllers();
  // Tests the bottom of the stack, not the screen that comes next: with the comic home there, the
  // bar is left hidden whichever page follows.
  if (!stack.empty() && AppScreens::shared().isComicHome(stack.front())) return;
  navigation->setNavigationBarHidden(false, animated);
}

std::shared_ptr<ui::View> PersonalHomePageController::tableViewHeaderView() {
  const double width = personalWidth();
  // Sizes follow a layout 360 wide: there the picture is 215 high and the avatar 65 square. Both
  // scale with the screen, while the margins of 10 and the 25-high name line stay fixed.
  const double pictureHeight = width * 215 / 360;
  auto header = ui::View::create({0, 0, width, pictureHeight});
  _background = ui::ImageView::create(ui::Rect{0, 0, width, pictureHeight});
  _background->setImage(graphics::Image::named("icon_my_avatar_bg"));
  _background->setContentMode(ui::ContentMode::scaleAspectFill);
  _background->setClipsToBounds(true);
  _background->setUserInteractionEnabled(true);
  _background->setAccessibilityIdentifier("personal.background");
  _background->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { backgroundTapped(); })));
  header->addSubview(_background);

  const double side = width * 65 / 360;
  // Starts 30 left of the avatar's right edge and is added before the avatar, which therefore
  // covers that end. At width 360 the pill starts at x = 45, the avatar ends at 75 and the name
  // starts at 80.
  _nickPill = ui::View::create({10 + side - 30, pictureHeight - 42.5, 50, 25});
  _nickPill->setBackgroundColor(graphics::Color::hex(0x000000, 0.7));
  _nickPill->layer()->setCornerRadius(12.5);
  header->addSubview(_nickPill);
  _headImageView = AvatarView::create(ui::Rect{10, pictureHeight - 10 - side, side, side});
  _headImageView->setImage(graphics::Image::named("icon_mine_avatar"));
  _headImageView->setUserInteractionEnabled(true);
  _headImageView->setAccessibilityIdentifier("personal.avatar");
  _headImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        auto information = UserSetViewController::create();
        information->setTargetID(_personalID);
        // _dataModel is read at the tap, not when the header is built. Before the data has come
        // the screen opens with the id but an empty picture and name.
        information->setHead(_dataModel ? _dataModel->head : std::string());
        information->setNickName(_dataModel ? _dataModel->nickname : std::string());
        MyScreenPush::push(*this, information);
      })));
  header->addSubview(_headImageView);
  // At width 360 this picture is 36 by 13, centred on the avatar from left to right (x = 24.5). It
  // runs from y = 193.5 to 206.5 and so straddles the avatar's lower edge at 205.
  const double levelWidth = width / 10;
  const double levelHeight = width / 27.692307692307693;
  _levelImageView = ui::ImageView::create(
      ui::Rect{10 + (side - levelWidth) / 2, pictureHeight - 10 - 5 - levelHeight / 2, levelWidth, levelHeight});
  _levelImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  header->addSubview(_levelImageView);
  // Zero wide until reloadTableViewHeader fits it to the nickname.
  _nickNameLabel = ui::Label::create({10 + side + 5, pictureHeight - 42.5, 0, 25});
  _nickNameLabel->setFont(graphics::Font::systemFont(15));
  _nickNameLabel->setTextColor(graphics::Color::whiteColor());
  _nickNameLabel->setAccessibilityIdentifier("personal.nickname");
  header->addSubview(_nickNameLabel);

  _attentionButton = ui::Button::create();
  _attentionButton->titleLabel()->setFont(graphics::Font::systemFont(17));
  _attentionButton->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::hex(0xffc107)));
  _attentionButton->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::hex(0x8e8e93)),
                                       ui::ControlState::selected);
  _attentionButton->setTitle(std::string(" +关注 "));
  _attentionButton->setTitle(std::string(" 已关注 "), ui::ControlState::selected);
  _attentionButton->setTitleColor(graphics::Color::black());
  // Measured after font and titles are set, then grown by 10 and 5. The origin is worked out from
  // the grown size, so the order matters: the right edge lies 10 inside the page, and the middle
  // 30 above the picture's bottom, level with the pill (42.5 - 12.5 = 30).
  _attentionButton->sizeToFit();
  auto buttonFrame = _attentionButton->frame();
  buttonFrame.size.width += 10;
  buttonFrame.size.height += 5;
  buttonFrame.origin.x = width - 10 - buttonFrame.size.width;
  buttonFrame.origin.y = pictureHeight - 30 - buttonFrame.size.height / 2;
  _attentionButton->setFrame(buttonFrame);
  _attentionButton->setAccessibilityIdentifier("personal.follow");
  // Users get no follow button on their own page. reloadTableViewHeader reads this flag too, since
  // a hidden button needs no room beside the name.
  _attentionButton->setHidden(_personalID == UserManager::userid());
  _attentionButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { attentionButtonAction(); });
  header->addSubview(_attentionButton);
  return header;
}

// Carries _dataModel into the views made by tableViewHeaderView. An empty nickname leaves the
// label and the pill as they were, and an empty head gives the placeholder without a load.
void PersonalHomePageController::reloadTableViewHeader() {
  if (!_dataModel) return;
  const auto placeholder = graphics::Image::named("icon_mine_avatar");
  if (_dataModel->head.empty()) {
    _headImageView->setImage(placeholder);
  } else {
    net::ImageViewLoader::setImageWithURL(_headImageView, _dataModel->head, placeholder);
  }
  _levelImageView->setImage(graphics::Image::named("icon_level_" + _dataModel->exp_lv_id));
  if (!_dataModel->nickname.empty()) {
    _nickNameLabel->setText(_dataModel->nickname);
    // Gives the width the name needs but also changes the height, so the top and the height of 25
    // are put back below.
    _nickNameLabel->sizeToFit();
    auto frame = _nickNameLabel->frame();
    frame.origin.y = _nickPill->frame().origin.y;
    frame.size.height = 25;
    // A long name stops 30 before the follow button.
    const double limit = _attentionButton->frame().origin.x - 30;
    if (!_attentionButton->isHidden() && frame.origin.x + frame.size.width > limit) {
      frame.size.width = std::max(0.0, limit - frame.origin.x);
    }
    _nickNameLabel->setFrame(frame);
    auto pill = _nickPill->frame();
    // The pill starts 35 left of the name, so a width of 50 more than the name's makes it end 15
    // past it.
    pill.size.width = frame.size.width + 50;
    _nickPill->setFrame(pill);
  }
  // is_concern is text: "0" shows the button as not followed, another number as followed.
  // attentionButtonAction later takes the current state from the button.
  _attentionButton->setSelected(foundation::integerValue(Value(_dataModel->is_concern)) != 0);
}

// Seven taps make a round: _clickNum is used as 0 to 6, stands at 7 after the seventh tap, and is
// set back to 0 at the start of the eighth, before it picks a picture and a tip.
void PersonalHomePageController::backgroundTapped() {
  if (_clickNum > kCycleLength - 1) _clickNum = 0;
  _background->setImage(graphics::Image::named(MineTableViewHeader::cycleBackground(_clickNum)));
  UIViewControllerKP_helper::showMessage(*this, MineTableViewHeader::cycleTip(_clickNum));
  ++_clickNum;
}

void PersonalHomePageController::attentionButtonAction() {
  // Without a user model the login screen opens and the tap ends there; it is not kept for after
  // the login.
  if (!UserManager::sharedManager().userModel()) {
    MyScreenPush::push(*this, KPLoginViewController::loginVCWithLocalData());
    return;
  }
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // The button is not switched here. follow does that when the reply agrees, so a refused request
  // leaves the shown state as it was.
  follow(!_attentionButton->isSelected());
}

void PersonalHomePageController::follow(bool add) {
  const auto weak = weak_from_this();
  auto onReply = foundation::guard(weak, [this, add](Value& reply) {
    const int code = MHXfrReply::isCodeZero(reply) ? 0 : foundation::intValue(reply, "code");
    if (code == 0) {
      _attentionButton->setSelected(add);
      // Kept in step with the button, or the next reloadTableViewHeader would put the old state
      // back.
      if (_dataModel) _dataModel->is_concern = add ? "1" : "0";
      UIViewControllerKP_helper::showMessage(*this, add ? "添加关注成功" : "取消关注成功");
      // Runs after an unfollow that succeeded; a new follow does not call it.
      if (!add && _delAttentionBlock) _delAttentionBlock();
      return;
    }
    // Code 50 on a follow counts as followed: button and model change as after a success, but
    // without a message. On an unfollow the same code falls through to the server's message.
    if (add && code == 50) {
      _attentionButton->setSelected(true);
      if (_dataModel) _dataModel->is_concern = "1";
      return;
    }
    UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
  });
  const Value me(UserManager::userid());
  if (add) {
    MHXfrNetworkAPI::sendAddMyPlazaConcernByUserid(me, Value(_personalID), Value("1"), Value("0"), Value("0"), "",
                                                   std::move(onReply), [](const net::NetError&) {}, false);
  } else {
    MHXfrNetworkAPI::sendDelMyPlazaConcernByUserid(me, Value(_personalID), Value("1"), Value("0"), Value("0"), "",
                                                   std::move(onReply), [](const net::NetError&) {}, false);
  }
}

// Gives the books of one section, or the static empty list when there is no data or the section
// has no list. Being static, that list outlives the call, so a reference can be returned in both
// cases.
const PersonalModel::Books& PersonalHomePageController::listAt(long section) const {
  static const PersonalModel::Books kNone;
  if (!_dataModel || section < 0 || section >= static_cast<long>(PersonalModel::kListCount)) return kNone;
  return _dataModel->dataArray[static_cast<std::size_t>(section)];
}

long PersonalHomePageController::numberOfSectionsInTableView(ui::TableView&) {
  // Before the page's data only the works section.
  return _dataModel ? kWorksSection + 1 : 1;
}

long PersonalHomePageController::numberOfRowsInSection(ui::TableView&, long section) {
  // A book section has one row even when its list is empty; its height then comes from measuring
  // the empty list.
  return !_dataModel || section == kWorksSection ? static_cast<long>(_plazaWorksArray.size()) : 1;
}

std::shared_ptr<ui::TableViewCell> PersonalHomePageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  if (!_dataModel || indexPath.section == kWorksSection) {
    // The static cast relies on PlazaTableCell being registered under this identifier. The book
    // cells below may come back null and are then created.
    auto cell = std::static_pointer_cast<PlazaTableCell>(tableView.dequeueReusableCell(kPersonalWorksRow, indexPath));
    cell->setIsConnerRadius(false);
    cell->setMyNewCellFrame(_plazaWorksArray[static_cast<std::size_t>(indexPath.row)]);
    return cell;
  }
  const bool comic = isComicSection(indexPath.section);
  const char* identifier = comic ? kPersonalComicRow : kPersonalNovelRow;
  auto cell = std::dynamic_pointer_cast<PersonalBookRowCell>(tableView.dequeueReusableCell(identifier));
  if (!cell) {
    cell = PersonalBookRowCell::create(comic ? PersonalBookRowCell::Kind::comic : PersonalBookRowCell::Kind::novel,
                                       comic ? 4 : 3, identifier);
  }
  // The handler and the prefix are set at each use, because a comic cell from section 0 can be
  // reused in section 2, where its old handler would still report section 0.
  const long section = indexPath.section;
  cell->onSelectBook = foundation::guard(weak_from_this(), [this, section](const Value& book) { didSelectBook(section, book); });
  // One book may stand in two lists (his comics and his collection).
  cell->setAccessibilityPrefix("personal.book." + std::to_string(section));
  cell->setValueWithArray(listAt(indexPath.section));
  return cell;
}

double PersonalHomePageController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (!_dataModel || indexPath.section == kWorksSection) {
    return _plazaWorksArray[static_cast<std::size_t>(indexPath.row)]->cellHeightF;
  }
  const bool comic = isComicSection(indexPath.section);
  // One cell of each kind is kept outside the table just for measuring. It has to be created with
  // the same kind and the same 4 or 3 as in cellForRowAtIndexPath, or the heights would not fit
  // the rows shown.
  auto& prototype = comic ? _comicPrototype : _novelPrototype;
  if (!prototype) {
    prototype = PersonalBookRowCell::create(comic ? PersonalBookRowCell::Kind::comic : PersonalBookRowCell::Kind::novel,
                                            comic ? 4 : 3, "prototype");
  }
  return prototype->heightForRowWithArray(listAt(indexPath.section));
}

double PersonalHomePageController::heightForHeaderInSection(ui::TableView&, long section) {
  if (!_dataModel || section == kWorksSection) {
    // At width 360 a filled section gets 29 and an empty one 0.1. For the works this is a plain
    // gap, as viewForHeaderInSection returns no view for them.
    return _plazaWorksArray.empty() ? 0.1 : personalWidth() / 12.413793103448276;
  }
  return listAt(section).empty() ? 0.1 : personalWidth() / 12.413793103448276;
}

double PersonalHomePageController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> PersonalHomePageController::viewForHeaderInSection(ui::TableView&, long section) {
  // The section is checked here before it indexes the icons, titles and limits below.
  if (!_dataModel || section >= static_cast<long>(PersonalModel::kListCount) || listAt(section).empty()) return nullptr;
  const double width = personalWidth();
  // At width 360 the icon is 15 square, 8 from the top and 13 from the left.
  const double iconSide = width / 24;
  const double top = width / 45;
  const double left = width / 27.692307692307693;
  auto header = ui::View::create({0, 0, width, width / 12.413793103448276});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto icon = ui::ImageView::create(ui::Rect{left, top, iconSide, iconSide});
  icon->setImage(graphics::Image::named(kPersonalSectionIcons[section]));
  header->addSubview(icon);
  auto title = ui::Label::create({left + iconSide + 8, top, 100, iconSide});
  title->setText(kPersonalSectionTitles[section]);
  title->setTextColor(graphics::Color::hex(0xb4b4b4));
  title->setFont(graphics::Font::systemFont(13));
  header->addSubview(title);
  auto more = ui::Button::create(ui::Rect{width - 100 - left, top, 100, iconSide});
  more->setTitle(std::string("更多"));
  more->setTitleColor(graphics::Color::hex(0xffc107));
  more->titleLabel()->setFont(graphics::Font::systemFont(11));
  more->titleLabel()->setTextAlignment(graphics::TextAlignment::right);
  more->setTag((section + 1) * 100);
  more->setHidden(listAt(section).size() < kPersonalMoreFrom[section]);
  more->setAccessibilityIdentifier("personal.more." + std::to_string(section));
  // The handler carries the section itself and does not go by the tag, which is 300 for section 2.
  more->onClick = foundation::guard(weak_from_this(), [this, section](ui::Control&) { moreTapped(section); });
  header->addSubview(more);
  return header;
}

void PersonalHomePageController::moreTapped(long section) {
  if (section == 2 || section == 3) {
    auto collections = PersonalCollectionController::create();
    collections->setTargetID(_personalID);
    // The collection screen counts its own lists: 0 for the comics of section 2, 1 for the novels
    // of section 3.
    collections->setIndex(section == 2 ? 0 : 1);
    MyScreenPush::push(*this, collections);
    return;
  }
  // The author's whole list, found by the first book of the row.
  const auto& books = listAt(section);
  // These screens are opened with a book's id, not the user's. An empty list gets no header and so
  // no button; the empty id covers a list that has changed since.
  const std::string authorBookID = books.empty() ? std::string() : foundation::stringValue(books.front(), "bookid");
  auto& screens = AppScreens::shared();
  MyScreenPush::push(*this, section == 0 ? screens.authorComics(authorBookID)
                                         : screens.authorNovels(authorBookID, kPersonalSectionTitles[1]));
}

void PersonalHomePageController::didSelectBook(long section, const Value& book) {
  auto& screens = AppScreens::shared();
  const std::string bookID = foundation::stringValue(book, "bookid");
  if (isComicSection(section)) {
    AppScreens::ComicDetailOpening opening;
    // Just "0" opens the comic as not vertical; other values count as vertical.
    opening.vertical = foundation::stringValue(book, "view_type") != "0";
    opening.bookID = bookID;
    opening.basicInfo = book;
    MyScreenPush::push(*this, screens.comicDetailPage(opening));
    return;
  }
  MyScreenPush::push(*this, screens.novelDetailPage(bookID, book));
}

void PersonalHomePageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Book rows are left alone here, because their covers report taps through onSelectBook.
  if (_dataModel && indexPath.section != kWorksSection) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _plazaWorksArray.size()) openWork(_plazaWorksArray[row]);
}

// Compares the pointers, not the ids of the works. A null work, as an expired weak pointer gives,
// matches no row.
std::optional<long> PersonalHomePageController::rowOfWork(const std::shared_ptr<PlazaTableCellFrame>& work) const {
  for (std::size_t index = 0; index < _plazaWorksArray.size(); ++index) {
    if (work && _plazaWorksArray[index] == work) return static_cast<long>(index);
  }
  return std::nullopt;
}

void PersonalHomePageController::openWork(const std::shared_ptr<PlazaTableCellFrame>& work) {
  // The callbacks find the row by its record, so a list changed meanwhile
  // never updates another row.
  std::weak_ptr<PlazaTableCellFrame> weakWork = work;
  // Worked out when a callback runs, not when the work is opened, because the works move from
  // section 0 to kWorksSection once _dataModel is set.
  const auto section = [this] { return _dataModel ? kWorksSection : 0; };
  AppScreens::WorkDetailOpening opening;
  opening.worksID = work->workModel()->ID;
  opening.praised = foundation::guard(weak_from_this(), [this, weakWork, section](long long praise) {
    auto shown = weakWork.lock();
    const auto row = rowOfWork(shown);
    // Also covers a record that is gone: rowOfWork finds no row for null, so shown is not used
    // below.
    if (!row) return;
    shown->workModel()->praise = praise;
    shown->workModel()->praised = "1";
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(*row, section())}, ui::TableViewRowAnimation::none);
  });
  opening.shared = foundation::guard(weak_from_this(), [this, weakWork, section](long long shares) {
    auto shown = weakWork.lock();
    const auto row = rowOfWork(shown);
    if (!row) return;
    shown->workModel()->share_count = shares;
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(*row, section())}, ui::TableViewRowAnimation::none);
  });
  opening.deleted = foundation::guard(weak_from_this(), [this, weakWork, section](const std::string&) {
    const auto row = rowOfWork(weakWork.lock());
    if (!row) return;
    // Erased before the table is told, because the table takes its row count from this array and
    // the count must already be one smaller when the row is deleted.
    _plazaWorksArray.erase(_plazaWorksArray.begin() + *row);
    _tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(*row, section())}, ui::TableViewRowAnimation::automatic);
  });
  MyScreenPush::push(*this, AppScreens::shared().workDetail(opening));
}
