/*
 * Drives the profile table and the editors behind its rows. downloadData() starts the view model,
 * whose answers reach applyResult() as small dictionaries: the titles, the complete value lists,
 * or one value for one row. Titles and values lie in _dataArray and _attrs, both indexed by
 * section and then row, so the row numbers used here must follow the order of the view model's
 * titles. Editors report back through blocks that write a row value or ask the view model again. A
 * new avatar goes from the menu through the picker, the crop and the upload to refreshHead().
 */
#include "app/My/UserSet/UserSetViewController.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/My/ChangePassWordViewController.h"
#include "app/My/MyScreenPush.h"
#include "app/My/UserBindPhoneViewController.h"
#include "app/My/UserBindViewController.h"
#include "app/My/UserSet/ChangeNameViewController.h"
#include "app/My/UserSet/MyareaTabelViewController.h"
#include "app/My/UserSet/UserAttributeViewController.h"
#include "app/My/UserSet/UserSetCell.h"
#include "app/My/UserSet/UserSetViewModel.h"
#include "app/Shared/Views/AddEditImageMenuView.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/KPImagerDownloader.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

constexpr double kUserSetRowHeight = 45;
// These tags belong to openImagePickerWithSourceType(); changeUserHead() translates the tags of
// the menu buttons into them.
constexpr int kUserSetCameraTag = 1;
constexpr int kUserSetPhotoTag = 2;

// Every tag but the camera one gives the photo library, so the caller has to reject unknown tags
// first.
sdk::ImagePickerSource userSetSourceFor(int tag) {
  return tag == kUserSetCameraTag ? sdk::ImagePickerSource::camera : sdk::ImagePickerSource::photoLibrary;
}

// Nothing refused: not determined or authorised.
bool userSetSourceAllowed(sdk::ImagePickerSource source) {
  // An undecided status passes, so the picker can still be opened before the user has answered a
  // permission question. Any status besides these two counts as refused.
  const auto status = sdk::ImagePicker::authorizationStatus(source);
  return status == sdk::MediaAuthorizationStatus::notDetermined || status == sdk::MediaAuthorizationStatus::authorized;
}

const char* userSetRefusedText(sdk::ImagePickerSource source) {
  return source == sdk::ImagePickerSource::camera ? "请在系统设置中允许Brimel打开相机" : "请在系统设置中允许Brimel打开相册";
}

// "yyyyMMddHHmmss" in local time.
std::string userSetUploadFileName() {
  // One name per second: 5 March 2024, 14:07:09 gives "20240305140709.jpg". localtime_r fills the
  // local struct instead of a shared static one, and the 14 digits with their terminator fit well
  // within the 32 bytes.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return std::string(text) + ".jpg";
}

}  // namespace

std::shared_ptr<UserSetViewController> UserSetViewController::create() {
  // The constructor is protected, which std::make_shared cannot reach, so the object is created
  // with new and handed to the shared pointer at once.
  return std::shared_ptr<UserSetViewController>(new UserSetViewController());
}

void UserSetViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // This is the title for another user's profile; downloadData() replaces it when the profile is
  // the user's own.
  setATitleView("TA的信息");
  // Kept for the label requests that changeAttribute() repeats after an edit.
  _userid = UserManager::userid();
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::grouped);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(false);
  // The empty header gives a gap that grows with the screen: a width of 360 leaves 360 / 72 = 5
  // points.
  _tableView->setTableHeaderView(ui::View::create({0, 0, screen.width, screen.width / 72}));
  _tableView->setAccessibilityIdentifier("userset.table");
  // The table gets weak references to this controller, which therefore must already be owned by a
  // shared pointer when the view loads.
  auto self = std::static_pointer_cast<UserSetViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
  // Loading comes last because applyResult() reloads _tableView, which has to exist by then.
  downloadData();
}

// Starts a full load with a new view model. Its blocks are set before loadingUserInfo(), since
// that call already produces the first answer. The second and third block handle failures: they
// take the HUD down and leave the rows as they are.
void UserSetViewController::downloadData() {
  _viewModel = UserSetViewModel::create();
  const auto weak = weak_from_this();
  _viewModel->setBlockWithReturnBlock(
      foundation::guard(weak, [this](const Value& result) { applyResult(result); }),
      foundation::guard(weak, [this](const Value&) { UIViewControllerKP_helper::hideHUD(*this); }),
      foundation::guard(weak, [this] { UIViewControllerKP_helper::hideHUD(*this); }));
  if (isOwn()) setATitleView("账号管理");
  _viewModel->loadingUserInfo(_targetID, _head, _nickName);
  // applyResult() hides the HUD on whatever arrives. Showing it after the loading call keeps an
  // answer given during that call from removing it straight away.
  UIViewControllerKP_helper::showHUD(*this);
}

// Sorts an answer by the key it carries. Titles are tested first, then the complete lists, then
// the single values, and the first match ends the method, so an answer should carry one kind of
// data.
void UserSetViewController::applyResult(const Value& result) {
  UIViewControllerKP_helper::hideHUD(*this);
  if (foundation::hasKey(result, "titles")) {
    _dataArray = result["titles"];
    _tableView->reloadData();
    return;
  }
  // Maps each key to its row in section 0. The numbers are positions in the view model's title
  // list, where "地区" is entry 2 and "兴趣爱好" entry 6; a change of order there needs the same change
  // here.
  const std::pair<const char*, long> singles[] = {{"city", 2}, {"sex", 3}, {"shuxing", 4}, {"pianhao", 5}, {"aihao", 6}};
  if (foundation::hasKey(result, "attrs")) {
    _attrs = result["attrs"];
    // Values the server answered before the lists were built are not lost.
    for (const auto& [key, row] : singles) {
      // The new lists hold placeholders in these rows. If "sex" came first, its value now replaces
      // the placeholder in row 3 before the table is drawn again.
      if (foundation::hasKey(_earlyValues, key)) setRowValue(0, row, _earlyValues[key]);
    }
    // Emptied so that a later set of lists does not get these values written over it.
    _earlyValues = Value::object();
    _tableView->reloadData();
    return;
  }
  for (const auto& [key, row] : singles) {
    if (foundation::hasKey(result, key)) {
      // The lists are built on a background queue, so a server reply can overtake them. The value
      // then waits under its key until "attrs" arrives.
      if (_attrs.empty()) {
        _earlyValues[key] = result[key];
        return;
      }
      setRowValue(0, row, result[key]);
      reloadSection(0, row);
      return;
    }
  }
}

// Changes the stored value and leaves the redraw to the caller. An index outside the lists is
// ignored: another user's profile has one section, so a write to section 1 does nothing. A
// negative index becomes a huge unsigned number in the cast and fails the same test.
void UserSetViewController::setRowValue(long section, long row, const Value& value) {
  // A value that arrives before the lists exist changes no row.
  if (!_attrs.is_array() || static_cast<std::size_t>(section) >= _attrs.size()) return;
  // Taken by reference, so that the assignment below changes _attrs itself and not a copy.
  Value& rows = _attrs[static_cast<std::size_t>(section)];
  if (!rows.is_array() || static_cast<std::size_t>(row) >= rows.size()) return;
  rows[static_cast<std::size_t>(row)] = value;
}

// Redraws the single row, not the section around it. Call it after setRowValue(), because the cell
// is filled again from _attrs.
void UserSetViewController::reloadSection(long section, long row) {
  _tableView->reloadRowsAtIndexPaths({{section, row}}, ui::TableViewRowAnimation::none);
}

// The titles decide the shape of the table: no sections before they arrive, one for another user
// and two for the own profile.
long UserSetViewController::numberOfSectionsInTableView(ui::TableView&) { return static_cast<long>(_dataArray.size()); }

long UserSetViewController::numberOfRowsInSection(ui::TableView&, long section) {
  return static_cast<long>(foundation::at(_dataArray, static_cast<std::size_t>(section)).size());
}

std::shared_ptr<ui::TableViewCell> UserSetViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  // The cast also gives null for a cell of another class, in which case a new one is created just
  // as when nothing can be reused.
  auto cell = std::dynamic_pointer_cast<UserSetCell>(tableView.dequeueReusableCell(UserSetCell::kReuseIdentifier));
  if (!cell) {
    cell = UserSetCell::create(ui::TableViewCellStyle::defaultStyle, UserSetCell::kReuseIdentifier);
    cell->setBackgroundColor(graphics::Color::whiteColor());
  }
  // Set on each pass, not just at creation, because a reused cell still carries the state of its
  // former row.
  cell->setArrowAllowed(isOwn());
  const auto section = static_cast<std::size_t>(indexPath.section);
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->setCellTitle(foundation::stringValue(foundation::at(foundation::at(_dataArray, section), row)));
  // Titles arrive before the value lists, so a row may first be drawn with its title alone; the
  // reload after "attrs" fills in the value.
  if (!_attrs.empty()) cell->setAttr(foundation::at(foundation::at(_attrs, section), row), indexPath);
  // The password row, for example, gets "userset.1.2".
  cell->setAccessibilityIdentifier("userset." + std::to_string(indexPath.section) + "." + std::to_string(indexPath.row));
  return cell;
}

double UserSetViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kUserSetRowHeight; }
double UserSetViewController::heightForHeaderInSection(ui::TableView&, long) { return 35; }
double UserSetViewController::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

std::shared_ptr<ui::View> UserSetViewController::viewForHeaderInSection(ui::TableView&, long section) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create({0, 0, width, 35});
  header->setBackgroundColor(changeColorToRGB("ffe595"));
  // The label starts 20 points in and is 20 points narrower, so it ends at the right edge: on a
  // width of 375 it measures 355.
  auto label = ui::Label::create({20, 0, width - 20, 35});
  label->setFont(graphics::Font::systemFont(15));
  label->setTextColor(changeColorToRGB("3e3e3e"));
  label->setText(section == 0 ? "个人信息" : "账号和密码");
  header->addSubview(label);
  return header;
}

bool UserSetViewController::shouldHighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return isOwn(); }

// Opens the editor of a row. Another user's rows stop at the first test; the row is deselected
// before the network test, so it does not stay marked when only the offline message appears.
void UserSetViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (!isOwn()) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (indexPath.section == 0) {
    // The cases follow the order of the first title list, from the avatar in row 0 to the
    // interests in row 6.
    switch (indexPath.row) {
      case 0:
        changeUserHead();
        break;
      case 1:
        changeUserName();
        break;
      case 2:
        changeUserCity();
        break;
      case 3:
        changeAttribute("3", 3);
        // The first argument is the kind handed to the picker, the second the row to refresh
        // afterwards. For rows 4 to 6 the kinds "1", "2" and "0" equal those the view model sends
        // when it fetches the same lists.
        break;
      case 4:
        changeAttribute("1", 4);
        break;
      case 5:
        changeAttribute("2", 5);
        break;
      case 6:
        changeAttribute("0", 6);
        break;
      default:
        break;
    }
    return;
  }
  // Section 1 exists for the own profile alone: e-mail, phone, password.
  if (indexPath.row == 0) bindEmail();
  if (indexPath.row == 1) bindMobile();
  if (indexPath.row == 2) changePassword();
}

// Opens the name editor only while nick_tag is "0". Without a user record the change is refused
// with the same message.
void UserSetViewController::changeUserName() {
  const auto user = UserManager::sharedManager().userModel();
  if (!user || user->nick_tag() != "0") {
    UIViewControllerKP_helper::showMessage(*this, kNicknameOnceText);
    return;
  }
  auto screen = ChangeNameViewController::create();
  // The editor passes no value to this block, so the new name is read from the shared user record
  // and copied into row 1.
  screen->setChangeNameBlock(foundation::guard(weak_from_this(), [this] {
    if (auto record = UserManager::sharedManager().userModel()) setRowValue(0, 1, record->username());
    reloadSection(0, 1);
  }));
  MyScreenPush::push(*this, screen);
}

// Works like the name change, but also archives the user record, so the chosen region is stored
// along with the rest of it.
void UserSetViewController::changeUserCity() {
  auto picker = MyareaTabelViewController::create();
  picker->setRefBlock(foundation::guard(weak_from_this(), [this] {
    if (auto record = UserManager::sharedManager().userModel()) {
      setRowValue(0, 2, record->city());
      UserManager::sharedManager().keyedArchiverUserInfo();
    }
    reloadSection(0, 2);
  }));
  MyScreenPush::push(*this, picker);
}

// After an edit the new labels are not taken from the picker. The block requests just the changed
// kind from the server, and the answer comes back through applyResult(), which updates and redraws
// the row.
void UserSetViewController::changeAttribute(const char* type, long row) {
  auto picker = UserAttributeViewController::create();
  picker->setType(type);
  picker->setRefBlock(foundation::guard(weak_from_this(), [this, row] {
    if (!_viewModel) return;
    if (row == 3) _viewModel->downloadUserSex(_userid);
    if (row == 4) _viewModel->downloadUserShuxing(_userid);
    if (row == 5) _viewModel->downloadUserPianhao(_userid);
    if (row == 6) _viewModel->downloadUserAihao(_userid);
  }));
  MyScreenPush::push(*this, picker);
}

// Without a user record, or with an empty number, the phone counts as not bound.
bool UserSetViewController::isBindWithPhone() const {
  const auto user = UserManager::sharedManager().userModel();
  return user && !user->mobile().empty();
}

// An account that does not have the form of an e-mail address counts as not bound, even if it is
// not empty.
bool UserSetViewController::isBindWithEmail() const {
  const auto user = UserManager::sharedManager().userModel();
  return user && UserSetViewModel::isBindWithEmail(user->account());
}

// Runs when an e-mail has been bound. The account goes into the record before the record is
// archived, so that the archive contains it, and then into the first row of section 1.
void UserSetViewController::bindingDone(const Value& info) {
  if (auto user = UserManager::sharedManager().userModel()) {
    user->setAccount(foundation::stringValue(info, "account"));
    UserManager::sharedManager().keyedArchiverUserInfo();
    setRowValue(1, 0, user->account());
  }
  _tableView->reloadData();
}

void UserSetViewController::bindEmail() {
  // A bound e-mail is not replaced from here: the user gets a message and no screen opens.
  if (isBindWithEmail()) {
    UIViewControllerKP_helper::showMessage(*this, "已经绑定邮箱");
    return;
  }
  auto bind = UserBindViewController::create();
  bind->setIsPassWord(isBindWithPhone());
  bind->setMyBlock(foundation::guard(weak_from_this(), [this](const Value& info) { bindingDone(info); }));
  MyScreenPush::push(*this, bind);
}

// Opens in both cases; type "1" tells the screen that a phone is already bound, "0" that none is.
// The second flag is true as soon as either an e-mail or a phone is bound.
void UserSetViewController::bindMobile() {
  auto bind = UserBindPhoneViewController::create();
  bind->setType(isBindWithPhone() ? "1" : "0");
  bind->setIsPassWorld(isBindWithEmail() || isBindWithPhone());
  MyScreenPush::push(*this, bind);
}

void UserSetViewController::changePassword() {
  if (isBindWithEmail() || isBindWithPhone()) {
    MyScreenPush::push(*this, ChangePassWordViewController::create());
    return;
  }
  // With neither e-mail nor phone bound there is no password to change, so the user is offered the
  // e-mail binding instead. Choosing "否" has no handler and opens nothing.
  auto alert = ui::AlertController::create("提示", "您还未绑定账号密码,是否前去设置");
  alert->addAction(ui::AlertAction::create("否", ui::AlertActionStyle::cancel));
  alert->addAction(ui::AlertAction::create("是", ui::AlertActionStyle::defaultStyle,
                                           foundation::guard(weak_from_this(), [this](ui::AlertAction&) {
                                             auto bind = UserBindViewController::create();
                                             bind->setMyBlock(foundation::guard(
                                                 weak_from_this(), [this](const Value& info) { bindingDone(info); }));
                                             MyScreenPush::push(*this, bind);
                                           })));
  presentViewController(alert, true);
}

// Shows the source menu over the view. The navigation bar lies outside that view, so it is dimmed
// and locked separately until the hide block restores it.
void UserSetViewController::changeUserHead() {
  auto bar = navigationController() ? navigationController()->navigationBar() : nullptr;
  if (bar) {
    bar->setUserInteractionEnabled(false);
    bar->setAlpha(0.65);
  }
  auto menu = AddEditImageMenuView::create(view()->bounds());
  view()->addSubview(menu);
  // The hide block holds the bar weakly and does not use the controller, so it neither extends the
  // bar's life nor depends on this screen still being there.
  std::weak_ptr<ui::NavigationBar> weakBar = bar;
  menu->showWithHideBlock(
      [weakBar](ui::Button*) {
        if (auto shownBar = weakBar.lock()) {
          shownBar->setUserInteractionEnabled(true);
          shownBar->setAlpha(1.0);
        }
      },
      foundation::guard(weak_from_this(), [this](ui::Button* button) {
        // No button means that no source was chosen.
        if (!button) return;
        if (button->tag() == AddEditImageMenuView::kCameraTag) openImagePickerWithSourceType(kUserSetCameraTag);
        if (button->tag() == AddEditImageMenuView::kPhotoTag) openImagePickerWithSourceType(kUserSetPhotoTag);
      }));
}

// Unknown tags are dropped first, since userSetSourceFor() would take them for the library. A
// refused permission is explained to the user, while a source the device lacks ends the call
// silently.
void UserSetViewController::openImagePickerWithSourceType(int tag) {
  if (tag != kUserSetCameraTag && tag != kUserSetPhotoTag) return;
  const auto source = userSetSourceFor(tag);
  if (!userSetSourceAllowed(source)) {
    UIViewControllerKP_helper::showMessage(*this, userSetRefusedText(source));
    return;
  }
  if (!sdk::ImagePicker::isSourceTypeAvailable(source)) return;
  auto picker = sdk::ImagePicker::create(
      source, foundation::guard(weak_from_this(), [this, source](std::shared_ptr<const graphics::Image> image) {
        // The picture is handled after the picker has been dismissed, so that messages appear on
        // this screen and not behind the picker.
        dismissViewController(true, foundation::guard(weak_from_this(), [this, source, image] {
          if (!image) return;
          // Tested again because an undecided permission let the picker open, and the user may
          // have refused it since.
          if (!userSetSourceAllowed(source)) {
            UIViewControllerKP_helper::showMessage(*this, userSetRefusedText(source));
            return;
          }
          pickedImage(image);
        }));
      }));
  presentViewController(picker, true);
}

std::shared_ptr<const graphics::Image> UserSetViewController::squareImageFromImage(const graphics::Image& image,
                                                                                   double side) {
  const auto size = image.size();
  const double shorter = std::min(size.width, size.height);
  // An image without extent gives null, which also avoids the division by zero below.
  if (shorter <= 0) return nullptr;
  // The shorter edge is scaled to the side and the longer one overhangs equally at both ends. For
  // 400 x 300 and side 90 the scale is 0.3, the drawn size 120 x 90 and the origin x = -15, which
  // cuts 15 points left and right. A square picture gets offset 0.
  const double scale = side / shorter;
  const double screenScale = ui::Screen::mainScreen().scale();
  auto bitmap = graphics::BitmapContext::begin({side, side}, true, screenScale > 0 ? screenScale : 1);
  const double width = size.width * scale;
  const double height = size.height * scale;
  const foundation::Point origin = size.width > size.height ? foundation::Point{-(width - height) / 2, 0}
                                                            : foundation::Point{0, -(height - width) / 2};
  bitmap->context().drawImage(image, foundation::Rect{origin.x, origin.y, width, height});
  return bitmap->finishImage();
}

// Needs a non-null picture, which the picker block checks. Crops, compresses and uploads it.
void UserSetViewController::pickedImage(const std::shared_ptr<const graphics::Image>& image) {
  const auto square = squareImageFromImage(*image, kAvatarSide);
  const auto jpeg = square ? square->jpegData(0.4) : std::nullopt;
  // The empty test has to come before the first byte is read. JPEG data begins with 0xFF.
  if (!jpeg || jpeg->empty() || ((*jpeg)[0] != 0x89 && (*jpeg)[0] != 0xFF)) {
    UIViewControllerKP_helper::showMessage(*this, "图片格式错误");
    return;
  }
  uploadHead(std::string(jpeg->begin(), jpeg->end()));
}

void UserSetViewController::uploadHead(const std::string& jpeg) {
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      MHXfrSettings::shared().avatarBase() + "save_head_up.php", {{"userid", UserManager::userid()}},
      [jpeg, name = userSetUploadFileName()](net::MultipartFormData& form) {
        form.appendFilePart("userhead", name, "application/octet-stream", jpeg);
      },
      nullptr,
      foundation::guard(weak_from_this(),
                        [this](const std::shared_ptr<net::Task>&, const std::string& bytes) {
                          const auto reply = foundation::parseJSON(bytes);
                          // An unreadable reply or a code other than zero leaves record and row
                          // unchanged.
                          if (!reply || !MHXfrReply::isCodeZero(*reply)) return;
                          const std::string name = foundation::stringValue(foundation::dictValue(*reply, "data"), "name");
                          auto user = UserManager::sharedManager().userModel();
                          // Without a new address the record keeps the old one.
                          if (!user || name.empty()) return;
                          UIViewControllerKP_helper::showMessage(*this, kUploadedText);
                          // The record is updated and archived before refreshHead(), which reads
                          // the address back from it.
                          user->setHead(name);
                          UserManager::sharedManager().keyedArchiverUserInfo();
                          refreshHead();
                        }),
      [](const std::shared_ptr<net::Task>&, const net::NetError& error) {
        // This block captures nothing, so it needs no guard for the controller.
        foundation::DebugLog::write(__FILE__, __LINE__, "avatar upload failed: " + error.description());
      });
}

// Writes the record's avatar address into row 0, fetches the picture and redraws the row once it
// has arrived.
void UserSetViewController::refreshHead() {
  const auto user = UserManager::sharedManager().userModel();
  if (!user) return;
  setRowValue(0, 0, user->head());
  net::Request request(user->head());
  // Local cache data is bypassed, so the picture is fetched anew even if its address has not
  // changed.
  request.cachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.setHeader("Accept", "image/*");
  KPImagerDownloader::defaultInstance()->downloadImage(
      request,
      foundation::guard(weak_from_this(),
                        [this](const net::Request&, const net::Response&, std::shared_ptr<const graphics::Image>) {
                          _tableView->reloadRowsAtIndexPaths({{0, 0}}, ui::TableViewRowAnimation::automatic);
                        }),
      nullptr);
  // Called without waiting for the download, so the receiver can rely on the new address in the
  // record but not on a loaded picture.
  if (_headBlock) _headBlock();
}
