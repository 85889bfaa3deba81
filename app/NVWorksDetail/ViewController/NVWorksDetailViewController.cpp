/*
 * Loads one plaza work from the server and builds its page out of the reply: navigation buttons,
 * drop-down panel, table header and comment bar. viewDidLoad makes the table and sends the
 * request, and applyWorkReply stores the reply's fields, builds the views that read them and only
 * then asks for the comments. Taps on the header, the navigation bar and the panel come back here
 * as an index or a tag, and alerts return through clickedButtonAtIndex. The comment bar and the
 * tap recognizer are attached while the page is built or appears, and are hidden or detached when
 * it goes.
 */
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/ReplyStates.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/NVWorksDetail/ViewController/PraisePersonListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"

using foundation::Value;

using workdetail::hex;
using workdetail::screenWidth;

namespace {

ui::Size screenSize() { return ui::Screen::mainScreen().bounds().size; }

// "%@" of a reply value: its text, numbers as their text.
std::string textOf(const Value& dictionary, std::string_view key) {
  // A missing key and a null value both come out as an empty string, so a caller that needs a
  // default tests for empty, as applyWorkReply does for praised.
  const Value* value = foundation::find(dictionary, key);
  return value && !value->is_null() ? foundation::stringValue(*value) : std::string();
}

}  // namespace

// The object has to be held by a shared_ptr from the start. The guarded callbacks are built on
// weak_from_this(), which gives an empty pointer for an object with no shared owner.
std::shared_ptr<NVWorksDetailViewController> NVWorksDetailViewController::create() {
  return std::shared_ptr<NVWorksDetailViewController>(new NVWorksDetailViewController());
}

NVWorksDetailViewController::~NVWorksDetailViewController() {
  if (_commentBar) _commentBar->removeFromSuperview();
  // The recognizer hangs on the navigation controller's view, which can outlive this screen, so it
  // has to be taken off by hand.
  if (_tapGes && _tapGes->view()) _tapGes->view()->removeGestureRecognizer(_tapGes);
  SelectFaceString::clearAllCache();
}

// Gives the typed owner pointer from which the weak delegate pointers for alerts, the header and
// the recognizer are made.
std::shared_ptr<NVWorksDetailViewController> NVWorksDetailViewController::self() {
  return std::static_pointer_cast<NVWorksDetailViewController>(sharedController());
}

std::string NVWorksDetailViewController::requestURL(const std::string& controller, const std::string& action) const {
  // The parts are joined without escaping, so callers pass text that is already fit for a query.
  // For example, "Plaza/PlazaWork" and "get_plaza_work_info" end the address with
  // app/?c=Plaza/PlazaWork&a=get_plaza_work_info.
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

bool NVWorksDetailViewController::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void NVWorksDetailViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

void NVWorksDetailViewController::showTipViewWithMessage(const std::string& message) {
  const double height = view()->bounds().height();
  // The vertical position is handed over relative to the middle of the view: for a view 600 high,
  // 300 is taken off kTipCentreY.
  HudHelpers::showTextToast(view(), message, kTipSeconds, kTipCentreY - height / 2, std::nullopt, std::nullopt);
}

void NVWorksDetailViewController::isLogin() {
  auto navigation = navigationController();
  // Without a navigation controller or a login screen the call does nothing, so callers return
  // after it and do not expect a login to have happened.
  auto login = AppScreens::shared().login();
  if (navigation && login) navigation->pushViewController(login, true);
}

// Null until the table exists, so the result has to be checked before use.
std::shared_ptr<ui::View> NVWorksDetailViewController::floorHeaderView(long section) const {
  return _workDetailTableView ? _workDetailTableView->headerViewForSection(section) : nullptr;
}

// --- Lifecycle ---

void NVWorksDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  // "0" stands for a reader who is not logged in; requests send it as it is, and the report action
  // tests for it.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  // The table must exist before the work is loaded, because createTableHeader puts its header on
  // the table without checking for null.
  createTable();
  loadWork();
  UIViewControllerKP_helper::isNetError(*this);
  // Only made here. viewWillAppear attaches it and viewWillDisappear detaches it, so it watches
  // touches just while this page is in front.
  _tapGes = ui::TapGestureRecognizer::create();
  _tapGes->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(
      std::static_pointer_cast<ui::GestureRecognizerDelegate>(self())));
}

void NVWorksDetailViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Read again on each appearance, since the reader may have logged in on the screen that
  // isLogin() pushed and then come back.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  if (_commentBar) _commentBar->setHidden(false);
  // The test for an existing view keeps the recognizer from being added a second time when it is
  // still attached.
  if (auto navigation = navigationController(); navigation && _tapGes && !_tapGes->view()) {
    navigation->view()->addGestureRecognizer(_tapGes);
  }
}

void NVWorksDetailViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (_commentBar) {
    _commentBar->setHidden(true);
    // The keyboard belongs to the bar's field, so it is given up along with the bar and does not
    // stay over the next screen.
    if (auto field = _commentBar->plugInTextField(); field && field->isFirstResponder()) field->resignFirstResponder();
  }
  // Other screens on the stack share the navigation view. A recognizer left there would go on
  // closing this page's panel from touches meant for them.
  if (_tapGes && _tapGes->view()) _tapGes->view()->removeGestureRecognizer(_tapGes);
}

// Closes the open drop-down when a touch lands outside it. The recognizer serves only as a
// watcher: the answer is false for every touch, so it recognizes no tap itself and the touched
// view still gets its event.
bool NVWorksDetailViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) {
  if (_selectView && !_selectView->isHidden()) {
    const ui::Point point = touch.locationInView(_selectView.get());
    if (!_selectView->bounds().contains(point)) {
      // The more button toggles the panel itself.
      const bool onMore = _moreButton && _moreButton->bounds().contains(touch.locationInView(_moreButton.get()));
      if (!onMore) hiddenSelectView();
    }
  }
  return false;
}

void NVWorksDetailViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  // Asks again only when the network is up, so a retry while offline sends no work request.
  if (!networkIsDown()) loadWork();
}

// --- Loading the work ---

void NVWorksDetailViewController::loadWork() {
  // Without a work shown the page waits under the spinner, whatever comes.
  MHXfrNetworkAPI::getWorkInfoByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "get_plaza_work_info"),
      foundation::guard(weak_from_this(), [this](Value& reply) {
        // The shape of data is checked before work_info is looked up inside it. A reply with no
        // data object gives null here and takes the failure path below.
        const Value* work = MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)
                                ? foundation::find(reply["data"], "work_info")
                                : nullptr;
        const bool readable = work && work->is_object();
        if (!readable) {
          workFailed(MHXfrReply::message(reply));
          return;
        }
        // Clears the failure picture that an earlier attempt may have left, before the content is
        // built.
        UIViewControllerKP_helper::removeErrorImage(*this);
        applyWorkReply(reply);
      }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { workFailed({}); }),
      ReplyStates::waitsUnderSpinner(_worksDetailModel != nullptr));
}

void NVWorksDetailViewController::workFailed(const std::string& serverMessage) {
  // A work shown before stays; without one the picture says why and asks again.
  if (_worksDetailModel) {
    // A connection error arrives with an empty message, so a failed reload over a shown work
    // changes nothing and says nothing.
    if (!serverMessage.empty()) toast(serverMessage);
    return;
  }
  UIViewControllerKP_helper::isRequestError(*this, serverMessage);
}

// Can run more than once for one page, so each step replaces or reuses what an earlier reply left.
// The fields are filled before the views are built, because the views read them.
void NVWorksDetailViewController::applyWorkReply(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value* servers = foundation::find(data, "src_server_list");
  // The cdn inside src_server_list wins; the one directly under data is read only when that list
  // is missing or is not an object.
  _cdn = servers && servers->is_object() ? textOf(*servers, "cdn") : textOf(data, "cdn");
  _isMine = textOf(data, "mine");
  _isCollection = textOf(data, "collected");
  _praised = textOf(data, "praised");
  // An absent value must become "0": the test at the end of this method takes anything other than
  // "0" as praised, and an empty string would select the button.
  if (_praised.empty()) _praised = "0";
  _worksDetailModel = WorksDetailModel::initDataWithDic(foundation::dictValue(data, "work_info"));
  _workDataModel = WorkDataModel::initDataWithDic(data);
  _workPraiseArr = foundation::arrayValue(data, "work_praise");
  _praiseCount = workcount::number(_worksDetailModel->praise);
  _shareCount = workcount::number(_worksDetailModel->share_count);
  _commentCount = workcount::number(_worksDetailModel->comment_num);
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString(kWorkOwnerKey, _worksDetailModel->userid);
  defaults.synchronize();
  _worksPicArr = WorkPicModel::listWithArray(foundation::arrayValue(data, "work_pic"));
  // Emptied first, or a second reply would add its pictures after the old ones and the indexes
  // would no longer match _worksPicArr.
  _bigPicArray.clear();
  for (const auto& picture : _worksPicArr) _bigPicArray.push_back(_cdn + picture->picThumbURL);
  // The collected field is a flag and an id in one. A value such as "57" is also kept as _cid,
  // while "0" or an empty text leaves _cid as it was.
  if (foundation::integerValue(Value(_isCollection)) > 0) _cid = _isCollection;

  // The order matters: the panel picks its second button by _isMine, and the header reads the
  // models set above.
  createNavigationButtons();
  createSelectView();
  createTableHeader();
  createCommentBar();
  // Comments are asked for from start id "0" with "0" for author and sort; later calls take those
  // two from the owner switch and the sort button.
  commentRequestWithStartid("0", false, true, "0", "0");
  if (_praised != "0") {
    // Count button 2 is the praise button, the same number that buttonClickedByIndex handles as
    // praise. It exists only after createTableHeader has made _infoView.
    if (auto button = _infoView->countButton(2)) button->setSelected(true);
  }
}

void NVWorksDetailViewController::createNavigationButtons() {
  auto container = ui::View::create({0, 0, 98, 30});
  container->setBackgroundColor(graphics::Color::clear());
  _ownerSwitch = ui::Button::create({20, 4.5, 38, 21});
  _ownerSwitch->setAccessibilityIdentifier("workOwnerSwitch");
  // rightBtnClick serves this button and the more button and tells them apart by this tag.
  _ownerSwitch->setTag(kOwnerSwitchTag);
  _ownerSwitch->setTitle("楼主");
  _ownerSwitch->titleLabel()->setFont(graphics::Font::systemFont(13));
  _ownerSwitch->setTitleColor(hex("757575"));
  _ownerSwitch->setClipsToBounds(true);
  _ownerSwitch->layer()->setCornerRadius(3);
  _ownerSwitch->layer()->setBorderWidth(0.5);
  _ownerSwitch->layer()->setBorderColor(hex("757575"));
  _ownerSwitch->addTarget(ui::ControlEvents::touchUpInside,
                          foundation::guard(weak_from_this(), [this](ui::Control& c) { rightBtnClick(static_cast<ui::Button&>(c)); }));
  container->addSubview(_ownerSwitch);
  _moreButton = ui::Button::create({_ownerSwitch->frame().maxX() + 10, 0, 60, 30});
  _moreButton->setAccessibilityIdentifier("workMoreButton");
  _moreButton->setTag(kMoreTag);
  _moreButton->setImage(graphics::Image::named("workDetail_more_03"));
  _moreButton->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  _moreButton->setImageEdgeInsets({3, 0, 3, 30});
  _moreButton->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control& c) { rightBtnClick(static_cast<ui::Button&>(c)); }));
  container->addSubview(_moreButton);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(container));
}

// Builds the panel hidden and with no size at the right edge; showSelectView gives it its real
// frame. The buttons are laid out for the full size from the start, and clipping keeps them from
// showing outside the small frame.
void NVWorksDetailViewController::createSelectView() {
  // A reply applied again would otherwise leave the earlier panel under the new one.
  if (_selectView) _selectView->removeFromSuperview();
  const double w = screenSize().width;
  const double width = w / 4;
  // On a screen 400 wide the panel is 100 by 95. The sort button is 37 high and ends at 42, the
  // line runs from 46.5 to 47.5, and the second button runs from 52.5 to 89, which leaves 6 at the
  // bottom.
  const double height = w / 4 - 5;
  _selectView = ui::View::create({w, 0, 0, 0});
  _selectView->setAccessibilityIdentifier("workDropDown");
  _selectView->setBackgroundColor(graphics::Color::black().withAlpha(0.6));
  _selectView->setClipsToBounds(true);
  _selectView->layer()->setCornerRadius(5);
  _selectView->setHidden(true);
  // The plain capture of this is fine for the helper, which runs only within this method. The tap
  // handler outlives the method and so goes through the weak guard.
  auto makeButton = [this](const std::string& title, int tag, const ui::Rect& frame, const char* identifier) {
    auto button = ui::Button::create(frame);
    button->setAccessibilityIdentifier(identifier);
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleColor(graphics::Color::whiteColor());
    button->titleLabel()->setFont(graphics::Font::systemFont(16));
    button->setBackgroundImage(graphics::Image::named("grouplist_item_bg_normal"), ui::ControlState::highlighted);
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& c) {
                        imageSelectCheck(static_cast<ui::Button&>(c));
                      }));
    _selectView->addSubview(button);
    return button;
  };
  _sortButton = makeButton(kSortDescending, kSortTag, {7, 5, width - 14, height * 0.5 - 10 - 0.5}, "workSortButton");
  // The button's selected state carries the sort order, and the title follows it without further
  // code.
  _sortButton->setTitle(kSortAscending, ui::ControlState::selected);
  auto separator = ui::ImageView::create(graphics::Image::named("newxian"));
  separator->setFrame({5, _sortButton->frame().maxY() + 5 - 0.5, width - 10, 1});
  _selectView->addSubview(separator);
  const ui::Rect actionFrame{7, separator->frame().maxY() + 5, width - 14, _sortButton->frame().height() - 0.5};
  // The owner can delete the work and other readers can report it. The two buttons share one
  // frame, so exactly one of them is made.
  if (_isMine == "1") {
    makeButton("删除", kDeleteTag, actionFrame, "workDeleteButton");
  } else {
    makeButton("举报", kReportTag, actionFrame, "workReportButton");
  }
  view()->addSubview(_selectView);
}

void NVWorksDetailViewController::showSelectView() {
  const double w = screenSize().width;
  // The local copy keeps this panel alive until the animation ends, even if createSelectView
  // replaces _selectView meanwhile.
  auto panel = _selectView;
  ui::View::animate(kDropDownDuration, [panel, w] { panel->setFrame({w - w / 4, 0, w / 4, w / 4 - 5}); },
                    [panel](bool) { panel->setHidden(false); });
}

void NVWorksDetailViewController::hiddenSelectView() {
  // There is no panel until the work has arrived.
  if (!_selectView) return;
  const double w = screenSize().width;
  auto panel = _selectView;
  // The hidden flag is set when the animation ends. rightBtnClick and the touch watcher judge by
  // that flag, so until then they still take the panel as open.
  ui::View::animate(kDropDownDuration, [panel, w] { panel->setFrame({w, 0, 0, 0}); },
                    [panel](bool) { panel->setHidden(true); });
}

// Needs _worksDetailModel and _workDataModel, which are dereferenced unchecked, so it may run only
// after applyWorkReply has set them.
void NVWorksDetailViewController::createTableHeader() {
  const double w = screenSize().width;
  auto container = ui::View::create();
  container->setBackgroundColor(hex("f6f6f6"));
  _infoView = WorksInfoView::initWithDetailModel(*_worksDetailModel, _worksPicArr, _cdn, *_workDataModel, _workPraiseArr);
  // This controller owns the info view, so a strong pointer back would keep the two alive
  // together.
  _infoView->setDelegate(std::weak_ptr<WorksInfoViewDelegate>(std::static_pointer_cast<WorksInfoViewDelegate>(self())));
  _infoView->tapCommentAvatarBlock = foundation::guard(weak_from_this(), [this](const std::string& userid) {
    auto home = AppScreens::shared().personalHomePage(userid);
    if (auto navigation = navigationController(); navigation && home) navigation->pushViewController(home, true);
  });
  _infoView->setBackgroundColor(graphics::Color::whiteColor());
  _infoView->setClipsToBounds(true);
  _infoView->layer()->setCornerRadius(5);
  // The height comes from the bottom of bigView, so the info view must be built before it can be
  // sized. On a screen 400 wide it gets 382, with a margin of 9 on either side.
  _infoView->setFrame({9, 6, w - 18, _infoView->bigView()->frame().maxY()});
  container->setFrame({0, 0, w, _infoView->frame().maxY() + 1});
  container->addSubview(_infoView);
  _workDetailTableView->setTableHeaderView(container);
}

void NVWorksDetailViewController::createCommentBar() {
  // The bar is made once and kept when the work is loaded again, so its set-up and its block are
  // not repeated.
  if (!_commentBar) {
    const ui::Size screen = screenSize();
    _commentBar = NVWorkCommentPlugInTabBarView::create();
    _commentBar->setAccessibilityIdentifier("workCommentBar");
    _commentBar->setFrame({0, screen.height - CommentPlugInTabBarView::kRowHeight, screen.width,
                           static_cast<double>(CommentPlugInTabBarView::kRowHeight)});
    _commentBar->setMaxLenth(kCommentMaxLength);
    _commentBar->SetPlaceHolderText(kCommentPlaceholder);
    _commentBar->SetPlazzaParam();
    _commentBar->setGoToCommentButtonBlock(
        foundation::guard(weak_from_this(), [this](const std::string& text) { postCommentText(text); }));
  }
  CommentInputBarHost::hostView(*this)->addSubview(_commentBar);
  _commentBar->setHidden(false);
}

// --- Header taps ---

void NVWorksDetailViewController::tapImageClickedByIndex(long index) {
  auto viewer = FullScreenViewController::create();
  viewer->setVcTitle(_worksDetailModel ? _worksDetailModel->author : "");
  // The count, the addresses and the models all follow the order of _worksPicArr, so the tapped
  // index fits each of them.
  viewer->setImageCount(static_cast<long>(_worksPicArr.size()));
  viewer->setBigPicArray(_bigPicArray);
  viewer->setPicModelArr(_worksPicArr);
  viewer->setWorks_id(_works_id);
  viewer->setCurrentIndex(index);
  if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}

void NVWorksDetailViewController::buttonClickedByIndex(long index) {
  // Sharing, commenting and praising all need a login, so the check stands before the switch.
  // After logging in the reader has to tap again, as the index is not kept.
  if (isLoggedOut()) {
    isLogin();
    return;
  }
  switch (index) {
    case 0:
      share();
      break;
    case 1:
      // Commenting opens no new screen: it puts the cursor into the bar at the bottom.
      if (_commentBar) _commentBar->plugInTextField()->becomeFirstResponder();
      break;
    case 2:
      praise();
      break;
    default:
      break;
  }
}

// Unlike the count buttons, the list of praisers opens without a login.
void NVWorksDetailViewController::praiseLabelTap() {
  auto list = PraisePersonListViewController::create();
  list->setWork_id(_works_id);
  if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void NVWorksDetailViewController::collectedButtonClickByButton(ui::Button& button) { collect(button); }

// --- Navigation bar and drop-down ---

void NVWorksDetailViewController::rightBtnClick(ui::Button& button) {
  if (button.tag() == kOwnerSwitchTag) {
    button.setSelected(!button.isSelected());
    _isOnlySeeAuhor = button.isSelected();
    const graphics::Color colour = hex(_isOnlySeeAuhor ? "ffc107" : "757575");
    button.setTitleColor(colour);
    button.layer()->setBorderColor(colour);
    // The author filter changes which comments belong in the list, so it is read again from the
    // start. The chosen sort order goes along and is not lost.
    commentRequestWithStartid("0", true, false, authorParameter(), sortParameter());
    return;
  }
  if (_selectView->isHidden()) {
    showSelectView();
  } else {
    hiddenSelectView();
  }
}

void NVWorksDetailViewController::imageSelectCheck(ui::Button& button) {
  // The panel closes whichever button was tapped, before a login screen or an alert comes up.
  hiddenSelectView();
  switch (button.tag()) {
    case kSortTag:
      button.setSelected(!button.isSelected());
      // Must be set before the request, which takes its order from sortParameter(). The author
      // filter stays as the owner switch left it.
      _commentSort = button.isSelected();
      commentRequestWithStartid("0", true, false, authorParameter(), sortParameter());
      break;
    case kDeleteTag:
      if (isLoggedOut()) {
        isLogin();
      } else {
        askToDeleteWork();
      }
      break;
    case kReportTag:
      // _userid is "0" for a reader who is not logged in, so a number of 0 leads to the login
      // screen.
      if (foundation::integerValue(Value(_userid)) == 0) {
        isLogin();
      } else {
        askToReport();
      }
      break;
    default:
      break;
  }
}

// --- Report and delete ---

void NVWorksDetailViewController::askToDeleteWork() {
  auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该作品",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                     std::string("取消"), {"删除"});
  // clickedButtonAtIndex receives the answers of several alerts and picks the action by this tag.
  alert->setTag(kDeleteWorkAlertTag);
  alert->show();
}

void NVWorksDetailViewController::askToReport() {
  // The order of the reasons is part of the request: the server is sent the position of the chosen
  // one, so moving a title changes what is reported.
  auto alert = ui::AlertView::create("举报原因选择", "",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                     std::string("取消"), {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  alert->show();
}

void NVWorksDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  if (networkIsDown()) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Index 0 is the cancel button; the other buttons count from 1 in the order of the titles.
  if (index == 0) return;
  switch (alert.tag()) {
    case kDeleteWorkAlertTag:
      deleteWork();
      break;
    case kReportAlertTag:
      // Taking off the cancel button makes the reason count from 0: the third reason has button
      // index 3 and is sent as "2".
      reportWork(index - 1);
      break;
    case kDeleteReplyAlertTag:
      // A reply alert carries its target in userInfo, as section, row and comment id, because the
      // tag says only which kind of alert it is.
      deleteReply(foundation::integerValue(alert.userInfo(), "indexSection"),
                  foundation::integerValue(alert.userInfo(), "indexRow"),
                  foundation::stringValue(alert.userInfo(), "commentid"));
      break;
    default:
      break;
  }
}

void NVWorksDetailViewController::reportWork(long reason) {
  MHXfrNetworkAPI::reportPlazaWorkByUserid(
      Value(_userid), Value(_works_id), Value(std::to_string(reason)), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWork", "report_plaza_work"), foundation::guard(weak_from_this(), [this](Value& reply) {
        if (MHXfrReply::isCodeZero(reply)) {
          toast("举报成功，我们会尽快核实");
        } else {
          // A refused report says why.
          const std::string message = foundation::stringValue(reply, "msg");
          if (!message.empty()) toast(message);
        }
      }),
      [](const net::NetError&) {}, true);
}

// Deletes the work on the server first and leaves the page only when the reply's code is zero. A
// refusal shows the server's message and keeps the page open.
void NVWorksDetailViewController::deleteWork() {
  MHXfrNetworkAPI::deleteWorkInfoByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "del_plaza_work_info"),
      foundation::guard(weak_from_this(), [this](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) {
          const std::string message = foundation::stringValue(reply, "msg");
          if (!message.empty()) toast(message);
          return;
        }
        // The opener's block is optional and gets the id of the deleted work; the notification
        // below carries the same id to other listeners.
        if (workDetailVCDeleteWork) workDetailVCDeleteWork(_works_id);
        toast("删除成功");
        foundation::NotificationCenter::defaultCenter().post(kDeleteWorkFinish, _works_id);
        // Comes last because the navigation controller lets go of this screen here, and the steps
        // above still use its members.
        if (auto navigation = navigationController()) navigation->popViewController(true);
      }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("删除失败"); }), true);
}
