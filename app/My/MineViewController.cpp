/*
 * Runs the My page as a state machine over one flag, _isLogin, which decides the row count, the
 * cells, the row height and what a tap does. Login and logout notifications set the flag through
 * setIsLogin, which redraws the header and reloads the table. Requests go out through one view
 * model, and its answers come back to applyAnswer, which tells them apart by the key they carry
 * and passes them to the header or the rows. The table must be built before the flag is first set,
 * because a refresh without a header does nothing.
 */
#include "app/My/MineViewController.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/AvatarView.h"
#include "app/My/CenterList/MineTableViewCell.h"
#include "app/My/CenterList/MineTableViewHeader.h"
#include "app/My/CenterList/MineViewModel.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/MyScreenPush.h"
#include "app/My/RegistViewController.h"
#include "app/My/Setting/AppSetViewController.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// Two reuse identifiers keep the entry rows and the logged-out cell in separate pools, so neither
// is dequeued in place of the other.
constexpr const char* kMineScreenRowIdentifier = "CELL_OHTER";
constexpr const char* kMineScreenNotLoginIdentifier = "notlogin";


// Held in a function static, so the source can be set before any screen exists and is shared by
// all instances.
std::function<bool()>& reviewSource() {
  static std::function<bool()> source;
  return source;
}

ui::Size mineScreenScreenSize() { return ui::Screen::mainScreen().bounds().size; }

// The background must be a hex string that parses, since value() is taken from the result without
// a test. Clipping is what cuts the plain colour image to the rounded corners; the corner radius
// alone would leave the image square.
std::shared_ptr<ui::Button> mineScreenInvitationButton(const char* title, const char* background, graphics::Color titleColor,
                                             const char* identifier) {
  auto button = ui::Button::create();
  button->setTitle(std::string(title));
  button->setTitleColor(titleColor);
  button->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::fromHexString(background).value()));
  button->layer()->setCornerRadius(5);
  button->setClipsToBounds(true);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

// The constructor is protected, so make_shared cannot reach it. The screen must be owned by a
// shared_ptr, because buildTable and the handlers rely on sharedController and weak_from_this.
std::shared_ptr<MineViewController> MineViewController::create() {
  return std::shared_ptr<MineViewController>(new MineViewController());
}

MineViewController::MineViewController() { setHidesBottomBarWhenPushed(false); }

void MineViewController::setReviewStatusSource(std::function<bool()> source) { reviewSource() = std::move(source); }

namespace {
MineViewController::UnreadTotalWatch& unreadTotalWatch() {
  static MineViewController::UnreadTotalWatch watch;
  return watch;
}
}  // namespace

// The watch is looked up once, in viewDidLoad, so it must be set before the page loads; a later
// one does not reach a page that is already loaded.
void MineViewController::setUnreadTotalWatch(UnreadTotalWatch watch) { unreadTotalWatch() = std::move(watch); }

void MineViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The observers capture a bare this, so they must not run once the controller is gone. The
  // subscriptions are kept in a member for that reason, to last as long as the page does.
  _subscriptions.push_back(
      center.addObserver(UserManager::kLoginFinishNotification, [this](const foundation::Notification&) { loginFinish(); }));
  _subscriptions.push_back(
      center.addObserver(UserManager::kLoginExitNotification, [this](const foundation::Notification&) { loginOut(); }));
  if (const auto& watch = unreadTotalWatch()) {
    _subscriptions.push_back(watch([this](long oldValue, long newValue) { totalNewNotiNumChanged(oldValue, newValue); }));
  }
  _selectIndex = 0;
  // The table and header come first: loginFinish reads the current login and refreshes both. It
  // also settles _isLogin before downloadData, whose per-user requests are skipped while the flag
  // is false.
  buildTable();
  loginFinish();
  downloadData();
}

void MineViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
  // Only the per-user values are asked for again here; the row list itself is loaded by
  // downloadData. The picture cycle also starts over from its first tip on each appearance.
  downloadCanChangedData();
  _selectIndex = 0;
}

void MineViewController::buildTable() {
  const ui::Size screen = mineScreenScreenSize();
  const double width = view()->bounds().size.width;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 49}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setAccessibilityIdentifier("my.table");
  // The height follows the screen's width: on a 360 wide screen it is 215 + 100 + 6 = 321.
  // heightForRowAtIndexPath uses the same 215 / 360 ratio, so change the two together.
  auto header = MineTableViewHeader::create({0, 0, width, screen.width * 215 / 360 + screen.width / 3.6 + 6});
  // The controller keeps only a weak pointer and leaves the header to the table, so later users
  // lock it first.
  _headerView = header;
  _tableView->setTableHeaderView(header);
  auto footer = ui::Label::create({0, 0, screen.width, 60});
  footer->setNumberOfLines(2);
  footer->setFont(graphics::Font::systemFont(12));
  footer->setTextColor(graphics::Color::hex(0x919292));
  footer->setTextAlignment(graphics::TextAlignment::center);
  footer->setText(kFooterText);
  _tableView->setTableFooterView(footer);
  // Data source and delegate are handed over as weak pointers, since the controller owns the table
  // and a strong pointer back would keep both alive forever.
  auto self = std::static_pointer_cast<MineViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  // Called while the local header pointer is still in scope, so the lock inside wireHeader
  // succeeds.
  wireHeader();
}

void MineViewController::wireHeader() {
  auto header = _headerView.lock();
  const auto weak = weak_from_this();
  // This helper lives only for the call and can hold weak by reference, but the recognizer's
  // handler outlives it and so takes its own copy. The handler locks that copy on each tap and
  // does nothing if the page is gone; the cast is needed because weak_from_this yields the base
  // type.
  const auto tap = [&weak](const std::shared_ptr<ui::View>& target, std::function<void(MineViewController&)> action) {
    target->addGestureRecognizer(ui::TapGestureRecognizer::create([weak, action](ui::GestureRecognizer&) {
      if (auto self = std::static_pointer_cast<MineViewController>(weak.lock())) action(*self);
    }));
  };
  tap(header->zibbmeiImageView(), [](MineViewController& self) { self.zibbmeiImageViewClick(); });
  tap(header->headImageView(), [](MineViewController& self) { self.headImageViewClick(); });
  tap(header->worksIV(), [](MineViewController& self) { self.countTileClick(0); });
  tap(header->fansIV(), [](MineViewController& self) { self.countTileClick(1); });
  tap(header->attentionIV(), [](MineViewController& self) { self.countTileClick(2); });
  header->signInButton()->onClick = foundation::guard(weak, [this](ui::Control&) { signInButtonAction(); });
  header->settingButton()->onClick = foundation::guard(weak, [this](ui::Control&) { settingButtonAction(); });
}

// The refresh also reloads the table, which has to follow every change of the flag: one row when
// logged out, one per entry when logged in. Before the view is loaded only the flag is stored.
void MineViewController::setIsLogin(bool isLogin) {
  _isLogin = isLogin;
  refreshTableViewHeaderView();
}

// Serves both as the notification handler and as the first check at load. A user id whose number
// is zero or less, such as "0", counts as logged out; otherwise everything is downloaded for the
// new user.
void MineViewController::loginFinish() {
  if (foundation::integerValue(Value(UserManager::userid())) <= 0) {
    setIsLogin(false);
    return;
  }
  setIsLogin(true);
  downloadData();
}

// The old rows stay in _dataArray, but numberOfRowsInSection ignores them while the flag is false.
void MineViewController::loginOut() { setIsLogin(false); }

// The view model is made once and kept, while its callbacks are set anew on each call and before
// any request, so an answer finds them in place. Each of the three callbacks takes the HUD down,
// the first one inside applyAnswer, so no outcome leaves it standing.
void MineViewController::downloadData() {
  if (!_viewModel) _viewModel = MineViewModel::create();
  const auto weak = weak_from_this();
  _viewModel->setBlockWithReturnBlock(
      foundation::guard(weak, [this](const Value& answer) { applyAnswer(answer); }),
      foundation::guard(weak,
                        [this](const Value& reply) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          // Only a reply with code 45 has its message shown; for other codes the
                          // HUD just goes away.
                          if (foundation::intValue(reply, "code") == kCode45) {
                            UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
                          }
                        }),
      foundation::guard(weak, [this] { UIViewControllerKP_helper::hideHUD(*this); }));
  UIViewControllerKP_helper::showHUD(*this);
  _viewModel->downloadCellData();
  downloadCanChangedData();
}

// Needs a login and a view model, so it may be called at any time and does nothing when either is
// lacking. It also serves as the retry for a failed value. The answers arrive one by one in
// applyAnswer; the refresh at the end only redraws the name, the picture and the rows already at
// hand.
void MineViewController::downloadCanChangedData() {
  if (!_isLogin || !_viewModel) return;
  const std::string userid = UserManager::userid();
  _viewModel->downloadUserLevel(userid);
  _viewModel->downloadUserWorksNum(userid);
  _viewModel->downloadUserInfoNumberData(userid, "1");
  _viewModel->downloadUserInfoNumberData(userid, "2");
  _viewModel->downloadRechargeOrTaskPoints(userid, "2");
  _viewModel->downloadUserDayTaskWithUserid(userid);
  refreshTableViewHeaderView();
}

void MineViewController::applyAnswer(const Value& answer) {
  UIViewControllerKP_helper::hideHUD(*this);
  auto header = _headerView.lock();
  // Failures must be sorted out first: a failed count also carries "type", as in {"failed":
  // "count", "type": 1}, and would otherwise be taken for a good count by the branch below.
  if (foundation::hasKey(answer, "failed")) {
    valueFailed(answer);
    return;
  }
  if (foundation::hasKey(answer, "info") || foundation::hasKey(answer, "comic") || foundation::hasKey(answer, "novel")) {
    _dataArray = _viewModel->dataArray();
    _tableView->reloadData();
  } else if (foundation::hasKey(answer, "worksNum")) {
    header->settingWorksNumWithReturnValue(answer);
  } else if (foundation::hasKey(answer, "type")) {
    header->settingNumberWithReturnValue(answer);
  } else if (foundation::hasKey(answer, "total_scoreAndCoin")) {
    // One good answer clears the failure for both the coin and the task row. The figures are not
    // read from the answer here; the reload draws the rows from their models.
    _balancesFailed = false;
    _tableView->reloadData();
  } else if (foundation::hasKey(answer, "exp_lv_id")) {
    header->reloadLevelImage(answer["exp_lv_id"]);
  } else if (foundation::hasKey(answer, "signin_status")) {
    header->reloadSignInButtonState(answer["signin_status"]);
  } else if (foundation::hasKey(answer, "signin_finish")) {
    header->signInButton()->setHidden(true);
    // The sign-in paid its points: the task row shows the new balance now,
    // not at the next appearance.
    if (_isLogin && _viewModel) _viewModel->downloadRechargeOrTaskPoints(UserManager::userid(), "2");
  }
}

// Sorts by the value of "failed". Balances sit in table rows, so a flag is set and
// cellForRowAtIndexPath draws the failure; counts sit in the header and are marked there directly.
// An unknown kind shows at most its message, and an empty message shows none.
void MineViewController::valueFailed(const Value& answer) {
  // The value's place says so; a tap there asks for every value again.
  const std::string kind = foundation::stringValue(answer, "failed");
  const std::string words = foundation::stringValue(answer, "msg");
  if (!words.empty()) UIViewControllerKP_helper::showMessage(*this, words);
  auto retry = foundation::guard(weak_from_this(), [this] { downloadCanChangedData(); });
  if (kind == "total_scoreAndCoin") {
    _balancesFailed = true;
    _tableView->reloadData();
  } else if (auto header = _headerView.lock(); header && kind == "worksNum") {
    // The works count always marks tile 0, while the other counts mark the tile given by their
    // "type". The retry is moved, which is fine as only one of the branches runs.
    header->showCountFailure(0, std::move(retry));
  } else if (header && kind == "count") {
    header->showCountFailure(foundation::intValue(answer, "type"), std::move(retry));
  }
}

void MineViewController::refreshTableViewHeaderView() {
  auto header = _headerView.lock();
  if (!header) return;
  const auto user = UserManager::sharedManager().userModel();
  const auto avatar = graphics::Image::named("icon_mine_avatar");
  // Both the flag and a user model are needed; a login without a model is drawn as logged out. The
  // logged-in branch leaves the sign-in button alone, because the signin_status and signin_finish
  // answers settle it.
  if (_isLogin && user) {
    if (user->head().empty()) {
      header->headImageView()->setImage(avatar);
    } else {
      net::ImageViewLoader::setImageWithURL(header->headImageView(), user->head(), avatar);
    }
    header->setNickname(user->username());
    header->levelImageView()->setHidden(false);
  } else {
    header->headImageView()->setImage(avatar);
    header->setNickname(kLoggedOutName);
    header->levelImageView()->setHidden(true);
    header->signInButton()->setHidden(true);
    header->clearCounts();
  }
  _tableView->reloadData();
}

// Finds the message row by its title, changes its model in place and reloads, so a total going
// from 0 to 3 sets "1" and one going back to 0 sets "0". Equal totals cost no reload, and before
// the rows have arrived there is nothing to mark.
void MineViewController::totalNewNotiNumChanged(long oldValue, long newValue) {
  if (oldValue == newValue || !_dataArray) return;
  for (const auto& row : *_dataArray) {
    if (row->title == MineViewModel::kMessageTitle) {
      row->is_new = newValue >= 1 ? "1" : "0";
      _tableView->reloadData();
      return;
    }
  }
}

// The single logged-out row is the invitation cell. A logged-in page has no rows until the first
// row answer comes.
long MineViewController::numberOfRowsInSection(ui::TableView&, long) {
  if (!_isLogin) return 1;
  return _dataArray ? static_cast<long>(_dataArray->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> MineViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  if (!_isLogin) return notLoginCell(tableView);
  auto cell = std::dynamic_pointer_cast<MineTableViewCell>(tableView.dequeueReusableCell(kMineScreenRowIdentifier));
  if (!cell) cell = MineTableViewCell::create(ui::TableViewCellStyle::defaultStyle, kMineScreenRowIdentifier);
  cell->setBackgroundColor(graphics::Color::whiteColor());
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The index is checked against the current array, so a row past its end yields a blank cell
  // rather than a bad read.
  if (_dataArray && row < _dataArray->size()) {
    const auto& model = (*_dataArray)[row];
    cell->setModel(model);
    const bool balance = model->title == MineViewModel::kCoinTitle || model->title == MineViewModel::kTaskTitle;
    // Set after the model, since the failure stands in the place of the row's number. Its tap asks
    // for all the per-user values again, not just the balances.
    if (balance && _balancesFailed) {
      cell->showDetailFailure(foundation::guard(weak_from_this(), [this] { downloadCanChangedData(); }),
                              "my.row." + std::to_string(indexPath.row));
    }
  }
  cell->setAccessibilityIdentifier("my.row." + std::to_string(indexPath.row));
  return cell;
}

std::shared_ptr<ui::TableViewCell> MineViewController::notLoginCell(ui::TableView& tableView) {
  // A reused cell is returned as it was built, so its layout and handlers are set up only once.
  if (auto cell = tableView.dequeueReusableCell(kMineScreenNotLoginIdentifier)) return cell;
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kMineScreenNotLoginIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const auto content = cell->contentView();
  content->setBackgroundColor(graphics::Color::hex(0xfcebc4));
  const double width = mineScreenScreenSize().width;
  const double stripHeight = width / 24 + 26;
  // With no source set the strip is shown; it is left out only when a source answers true, and the
  // invitation then starts at 50.
  const bool stripShown = !(reviewSource() && reviewSource()());
  double invitationTop = 50;
  if (stripShown) {
    auto strip = ui::View::create({0, 0, width, stripHeight});
    strip->setBackgroundColor(graphics::Color::whiteColor());
    strip->setAccessibilityIdentifier("my.coinStrip");
    auto logo = ui::ImageView::create(ui::Rect{14, 12, width / 24, width / 24});
    logo->setImage(graphics::Image::named("icon_mine_logo_zibbbi"));
    strip->addSubview(logo);
    auto label = ui::Label::create({14 + width / 24 + 7, 12, 55, width / 24});
    label->setFont(graphics::Font::systemFont(13));
    label->setTextColor(graphics::Color::hex(0x757575));
    // Font and text must be in place before the label is measured below, as its size depends on
    // both.
    label->setText(MineViewModel::kCoinTitle);
    // At least 55 wide, and wide enough for the whole title.
    label->setFrame({label->frame().x(), 12, std::max(55.0, label->sizeThatFits({0, 0}).width), width / 24});
    strip->addSubview(label);
    // Centred on the logo's middle: at width 360 the logo spans 12 to 27, so its middle is 19.5,
    // and the 17 high arrow starts at 11.
    auto arrow = ui::ImageView::create(ui::Rect{width - 12 - 10, 12 + width / 48 - 8.5, 10, 17});
    arrow->setImage(graphics::Image::named("icon_arrow_yellow"));
    strip->addSubview(arrow);
    strip->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { push(AppScreens::shared().recharge(0, nullptr)); })));
    content->addSubview(strip);
    // At width 360 the strip is 15 + 26 = 41 high, so the invitation starts at 91.
    invitationTop = stripHeight + 50;
  }
  const std::string invitationText = "登录后，Zibb娘才能更好的服务您～~o( =∩ω∩= )m";
  const graphics::Font invitationFont = graphics::Font::systemFont(19);
  // As high as its two lines need.
  const double invitationHeight =
      std::max(50.0, graphics::TextMeasure::labelSize(invitationText, invitationFont, 300, 2).height);
  auto invitation = ui::Label::create({(width - 300) / 2, invitationTop, 300, invitationHeight});
  invitation->setNumberOfLines(2);
  invitation->setFont(invitationFont);
  invitation->setTextColor(graphics::Color::hex(0xffc61b));
  invitation->setTextAlignment(graphics::TextAlignment::center);
  invitation->setText(invitationText);
  content->addSubview(invitation);
  const double buttonTop = invitationTop + invitationHeight + 30;
  // Takes off margins of 60 on both sides and a gap of 56, then halves the rest: at width 360 each
  // button is 92 wide, the first from 60 to 152 and the second from 208 to 300.
  const double buttonWidth = (width - 120 - 56) / 2;
  auto login = mineScreenInvitationButton("登录", "ff6f56", graphics::Color::whiteColor(), "my.login");
  login->setFrame({60, buttonTop, buttonWidth, 37});
  login->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToLogin(); });
  content->addSubview(login);
  auto regist = mineScreenInvitationButton("注册", "ffc107", graphics::Color::hex(0xff7453), "my.regist");
  regist->setFrame({60 + buttonWidth + 56, buttonTop, buttonWidth, 37});
  regist->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { push(RegistViewController::create()); });
  content->addSubview(regist);
  return cell;
}

double MineViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  if (_isLogin) return view()->bounds().size.width / 24 + 25;
  const ui::Size screen = mineScreenScreenSize();
  // The invitation cell fills the space left under the header, but never less than 262. On a 360
  // by 640 screen that is 640 - 215 - 157 = 268; at a height of 600 it would be 228, so 262 is
  // used.
  return std::max(262.0, screen.height - screen.width * 215 / 360 - 157);
}

void MineViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The invitation cell reacts through its own buttons and strip, so a tap elsewhere on it does
  // nothing.
  if (!_isLogin) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!_dataArray || row >= _dataArray->size()) return;
  const auto& model = (*_dataArray)[row];
  auto& screens = AppScreens::shared();
  // Rows are told apart by title, not by position, so the list may change its order. A row with
  // another title is deselected and opens nothing.
  if (model->title == MineViewModel::kMessageTitle) {
    push(screens.messageCenter());
  } else if (model->title == MineViewModel::kCoinTitle) {
    push(screens.recharge(static_cast<long>(foundation::integerValue(Value(model->detailNumber))), nullptr));
  } else if (model->title == MineViewModel::kTaskTitle) {
    push(screens.taskList());
  }
}

void MineViewController::zibbmeiImageViewClick() {
  // The index is wrapped before use, so it stays within 0 to 6 when read. The seventh tap leaves
  // it at 7 and the eighth starts again from 0.
  if (_selectIndex >= kCycleLength) _selectIndex = 0;
  if (auto header = _headerView.lock()) header->zibbmeiImageView()->setImage(graphics::Image::named(MineTableViewHeader::cycleBackground(_selectIndex)));
  UIViewControllerKP_helper::showMessage(*this, MineTableViewHeader::cycleTip(_selectIndex));
  ++_selectIndex;
}

void MineViewController::headImageViewClick() {
  // Goes by the user model rather than _isLogin, as the screen opened below is about that user.
  if (!UserManager::sharedManager().userModel()) {
    pushToLogin();
    return;
  }
  auto information = UserSetViewController::create();
  // The user is read again when the block runs, not captured now, so the header gets the picture
  // as it is by then.
  information->setHeadBlock(foundation::guard(weak_from_this(), [this] {
    auto header = _headerView.lock();
    const auto user = UserManager::sharedManager().userModel();
    if (header && user) {
      net::ImageViewLoader::setImageWithURL(header->headImageView(), user->head(),
                                            graphics::Image::named("icon_mine_avatar"));
    }
  }));
  push(information);
}

void MineViewController::signInButtonAction() {
  auto header = _headerView.lock();
  // A selected button sends no request. After a successful sign-in the signin_finish answer hides
  // the button in applyAnswer.
  if (header && header->signInButton()->isSelected()) return;
  if (_viewModel) _viewModel->uploadSigninWithUserid(UserManager::userid());
}

void MineViewController::settingButtonAction() { push(AppSetViewController::create()); }

void MineViewController::countTileClick(int tile) {
  // The network is tested before the login, so a logged-out user who is offline gets the offline
  // message instead of the login screen.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (!_isLogin) {
    pushToLogin();
    return;
  }
  switch (tile) {
    case 0:
      push(AppScreens::shared().myWorks());
      break;
    case 1:
      push(FansListViewController::create());
      break;
    default:
      push(KPMyAttentionViewController::create());
      break;
  }
}

void MineViewController::pushToLogin() { push(KPLoginViewController::loginVCWithLocalData()); }

void MineViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  MyScreenPush::push(*this, screen);
}

void MineViewController::didSelectImageWhthComicDict(const Value& dict) {
  AppScreens::ComicDetailOpening opening;
  // Only the type "0" opens the page as not vertical; every other string counts as vertical.
  opening.vertical = foundation::stringValue(dict, "type") != "0";
  opening.bookID = foundation::stringValue(dict, "bookid");
  opening.basicInfo = dict;
  push(AppScreens::shared().comicDetailPage(opening));
}

void MineViewController::didSelectImageWhthNovelDict(const Value& dict) {
  // A novel's fields lie one level down, under "model", and its id is called "bid", unlike a
  // comic's "bookid" at the top level.
  const Value& model = foundation::dictValue(dict, "model");
  AppScreens::NovelReaderOpening opening;
  opening.bookID = foundation::stringValue(model, "bid");
  opening.bookName = foundation::stringValue(model, "title");
  opening.readerInfoDic = {{"title", foundation::stringValue(model, "title")},
                           {"thumb", foundation::stringValue(model, "thumb")}};
  // The reader is opened by AppScreens itself, from this controller. Only when that answers false
  // does a null screen go to push, which therefore has to accept null.
  if (!AppScreens::shared().openNovelReader(sharedController(), opening)) push(nullptr);
}
