/*
 * Runs the page shown after a novel's end. viewDidLoad lays out the bar and requests similar
 * books; the scroll view, header and list are built once a reply with a list arrives. createUI
 * stacks the header first, because the list takes its top from the header's frame. The collect
 * button's selected state chooses between adding and removing, and a successful reply flips it and
 * updates the local stores. _userid is a copy taken at load and renewed by loginFinish. Subviews
 * are held weakly, since their superviews own them.
 */
#include "app/NovelHome/NVRecommendViewController.h"

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/NovelHome/InterestWorkView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr const char* kShelfFullToast = "书架满啦，放不下了╮(╯▽╰)╭";

double endPageScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

std::shared_ptr<ui::Label> makeEndPageLabel(const ui::Rect& frame, const std::string& text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("797979"));
  return label;
}

std::shared_ptr<ui::Button> makeEndPageButton(const ui::Rect& frame, const std::string& title) {
  auto button = ui::Button::create(frame);
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  button->setTitle(title);
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("826e33"));
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->layer()->setCornerRadius(4);
  button->setClipsToBounds(true);
  return button;
}

}  // namespace

// The caller must set the book id before the view loads, because viewDidLoad sends the request
// with it straight away.
std::shared_ptr<NVRecommendViewController> NVRecommendViewController::create() {
  return std::shared_ptr<NVRecommendViewController>(new NVRecommendViewController());
}

void NVRecommendViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // createUI sizes the scroll view itself, so automatic insets would shift its content a second
  // time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  // This handler captures a bare this, without the weak guard that the button and reply callbacks
  // use. The subscription therefore has to end with the page, which is why it is kept in a member.
  _loginObserver = foundation::NotificationCenter::defaultCenter().addObserver(
      "loginFinish", [this](const foundation::NotificationCenter::Notification&) { loginFinish(); });
  _userid = UserManager::userid();
  layoutNavagationBar();
  toRequest();
}

// Brings back a reward sheet that viewWillDisappear hid, for example on return from the charge
// screen. A sheet that is already gone leaves the weak pointer empty and nothing happens.
void NVRecommendViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto sheet = _propssheet.lock()) sheet->setHidden(false);
}

void NVRecommendViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
}

// Sets the same pair of buttons as viewDidLoad. The whole list of left items is assigned at once,
// so a repeated call replaces the buttons and does not add to them.
void NVRecommendViewController::createCustomBackItem() { layoutNavagationBar(); }

void NVRecommendViewController::layoutNavagationBar() {
  setATitleView("书籍推荐");
  auto back = ui::Button::create({0, 0, 25, 25});
  back->setImage(graphics::Image::named("icon_navi_back"));
  back->setAccessibilityIdentifier("backButton");
  // The page holds its navigation item and through it this button, so a handler owning the page
  // would form a cycle. The guard takes a weak pointer instead.
  back->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { backVC(); });
  auto home = ui::Button::create({40, 12, 23, 22});
  home->setImage(graphics::Image::named("nv_icon_goHome"));
  home->setImageEdgeInsets({0, 3, 0, -3});
  home->titleLabel()->setFont(graphics::Font::systemFont(10));
  home->setAccessibilityIdentifier("endPageHome");
  home->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { backToHomeViewController(); });
  navigationItem()->setLeftBarButtonItems(
      {ui::BarButtonItem::createWithCustomView(back), ui::BarButtonItem::createWithCustomView(home)});
}

void NVRecommendViewController::backVC() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void NVRecommendViewController::backToHomeViewController() {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// Serves both the first load and the retry offered by sameBooksFailed. A reply without the
// expected list and a network error both end in sameBooksFailed, the latter with an empty message.
void NVRecommendViewController::toRequest() {
  NVXfrNetworkAPI::getSameBooksByUserid(
      Value("0"), Value(_bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            sameBooksFailed(MHXfrReply::message(reply));
                            return;
                          }
                          ReplyStates::showContent(*this);
                          // The list lies two levels down, at data.data. Its elements are copied
                          // into the page's own vector because the reference leads into the reply,
                          // and createUI must come after the copy since the section's height and
                          // rows follow from the vector.
                          const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
                          _sameBooksArray.assign(list.begin(), list.end());
                          createUI();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { sameBooksFailed({}); }),
      ReplyStates::waitsUnderSpinner(!_sameBooksArray.empty()));
}

void NVRecommendViewController::sameBooksFailed(const std::string& serverMessage) {
  // The page is built from the books: without them it shows the failure.
  ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] { toRequest(); }));
}

// Can run again after another load, so the previous scroll view is removed first, and with it the
// header and list placed inside.
void NVRecommendViewController::createUI() {
  if (_bigScrollView) _bigScrollView->removeFromSuperview();
  const double width = endPageScreenWidth();
  _bigScrollView = ui::ScrollView::create({0, 0, width, ui::Screen::mainScreen().bounds().height() - 64});
  _bigScrollView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _bigScrollView->setShowsVerticalScrollIndicator(false);
  _bigScrollView->setAlwaysBounceVertical(true);
  _bigScrollView->setAccessibilityIdentifier("endPageScroll");
  view()->addSubview(_bigScrollView);
  createHeaderView();
  createInterestWorksView();
  // A content width of 0 leaves nothing to scroll sideways. The height ends 9 below the list: with
  // the 100-high header and six books of row height R it is 115 + 6R + 60 + 9.
  if (auto works = _interestWorksView.lock()) _bigScrollView->setContentSize({0, works->frame().maxY() + 9});
}

void NVRecommendViewController::createHeaderView() {
  const double width = endPageScreenWidth();
  // The book information may not be an object, so that is checked before the lookup. A missing or
  // null "get_coin", or one that reads "0", hides the reward row; a value such as "5" shows it.
  const Value* coin = _novelInfoPlistDic.is_object() ? foundation::find(_novelInfoPlistDic, "get_coin") : nullptr;
  const bool showsReward = coin && !coin->is_null() && foundation::stringValue(*coin) != "0";
  // Rows are 28 high with gaps of 10, starting at 15. Two rows end at 81 inside 100, and three end
  // at 119 inside 140, so a further row needs a taller header too.
  auto header = ui::View::create({0, 5, width, showsReward ? 140.0 : 100.0});
  header->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffffff"));
  header->setAccessibilityIdentifier("endPageHeader");
  _bigScrollView->addSubview(header);
  CALayerShadow::createShadow(*header->layer());
  _headerView = header;

  // Ties each row's words to its handler through a member function pointer, so the loop below can
  // build the rows alike.
  struct Row {
    const char* text;
    const char* title;
    const char* identifier;
    void (NVRecommendViewController::*action)();
  };
  std::vector<Row> rows = {
      {"收藏可以第一时间得知更新(๑•̀ㅂ•́)و✧", "收藏", "endPageCollect", &NVRecommendViewController::collectBtnClicked},
      {"去看看小伙伴们在说什么→_→", "查看评论", "endPageComments", &NVRecommendViewController::commentsBtnClicked}};
  if (showsReward) {
    rows.push_back({"给作者投食ヽ(○´∀`)ﾉ♪", "打赏作者", "endPageReward", &NVRecommendViewController::dashangBtnClicked});
  }
  double y = 15;
  for (const Row& row : rows) {
    // The label ends exactly where the button starts: at width 360 it spans 17 to 276, and the
    // button 276 to 350, leaving a margin of 10.
    auto label = makeEndPageLabel({17, y, width - 101, 28}, row.text);
    header->addSubview(label);
    auto button = makeEndPageButton({width - 84, y, 74, 28}, row.title);
    button->setAccessibilityIdentifier(row.identifier);
    // Copied out because rows is a local vector that no longer exists when the button is tapped.
    auto action = row.action;
    button->onClick = foundation::guard(weak_from_this(), [this, action](ui::Control&) { (this->*action)(); });
    header->addSubview(button);
    // The handler's address identifies the collect row. Its button alone gets a second title for
    // the selected state and is remembered, as its look depends on whether the novel is collected.
    if (action == &NVRecommendViewController::collectBtnClicked) {
      button->setTitle(std::string("已收藏"), ui::ControlState::selected);
      _collectBtn = button;
    }
    y = label->frame().maxY() + 10;
  }
  // Has to follow the loop, which is where _collectBtn is set.
  judgeButtonState();
}

// Takes the state from the local database, without asking the server. An account id below 1, such
// as "0", counts as signed out and clears the selection; otherwise a non-empty row for this novel
// under _userid means collected.
void NVRecommendViewController::judgeButtonState() {
  auto button = _collectBtn.lock();
  if (!button) return;
  if (foundation::integerValue(Value(UserManager::userid())) < 1) {
    button->setSelected(false);
    return;
  }
  const Value row = NVDataBase::dataBase().selectNVDataWithItemBid(_bookId, _userid);
  button->setSelected(!row.is_null() && !row.empty());
}

// Called by createUI and, on its own, by a refresh, so it removes the former section before adding
// the new one.
void NVRecommendViewController::createInterestWorksView() {
  if (auto old = _interestWorksView.lock()) old->removeFromSuperview();
  const double width = endPageScreenWidth();
  const double rowHeight = InterestWorkView::rowHeight();
  // Leaves 10 below the header, which starts at 5: the section begins at 115 under a header 100
  // high and at 155 under one 140 high.
  const double top = _headerView.lock() ? _headerView.lock()->frame().maxY() + 10 : 10;
  // The extra 60 is the 40 above the first row, where the title and refresh button sit, plus 20
  // below the last row. With no books the section is just 60 high.
  auto section = ui::View::create(
      {0, top, width, rowHeight * static_cast<double>(_sameBooksArray.size()) + 60});
  section->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffffff"));
  section->setAccessibilityIdentifier("endPageInterestWorks");
  _bigScrollView->addSubview(section);
  _interestWorksView = section;

  auto title = ui::Label::create({15, 15, width - 30, 20});
  title->setText("您可能感兴趣的小说");
  title->setTextColor(UIColorUtilitys::changeColorToRGB("363636"));
  title->setFont(graphics::Font::systemFont(15));
  section->addSubview(title);

  auto refresh = ui::Button::create({width - 32, 15, 22, 22});
  refresh->setImage(graphics::Image::named("nv_icon_refresh"));
  refresh->setAdjustsImageWhenHighlighted(true);
  refresh->setAccessibilityIdentifier("endPageRefresh");
  refresh->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { refreshInterestWorks(); });
  section->addSubview(refresh);

  for (std::size_t i = 0; i < _sameBooksArray.size(); ++i) {
    const Value& novel = _sameBooksArray[i];
    auto row = InterestWorkView::create({0, 40 + rowHeight * static_cast<double>(i), width, rowHeight});
    net::ImageViewLoader::setImageWithURL(row->picIV(), foundation::stringValue(novel, "thumb"),
                                          graphics::Image::named("icon_cover_home01"));
    row->titleLable()->setText(foundation::stringValue(novel, "title"));
    row->authorLabel()->setText(foundation::stringValue(novel, "author"));
    row->introduceLabel()->setText(foundation::stringValue(novel, "description"));
    // The tag and userInfo carry the novel to workViewClicked. A tap therefore needs no index into
    // _sameBooksArray, whose contents a refresh replaces.
    row->setTag(static_cast<long>(foundation::integerValue(novel, "bookid")));
    row->userInfo() = novel;
    row->setUserInteractionEnabled(true);
    row->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
          if (auto tapped = tap.view()) workViewClicked(*tapped);
        })));
    section->addSubview(row);
  }
  CALayerShadow::createShadow(*section->layer());
}

// Sends the same request as toRequest but handles failure differently: a message appears over the
// page and the current books stay. Success rebuilds just the list section, leaving the header and
// the collect button's state alone.
void NVRecommendViewController::refreshInterestWorks() {
  NVXfrNetworkAPI::getSameBooksByUserid(
      Value("0"), Value(_bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Without a scroll view there is no place to put a new section, so the
                          // reply is dropped.
                          if (!_bigScrollView) return;
                          // The books shown stay when the new ones do not come.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            UIViewControllerKP_helper::showMessage(
                                *this, ReplyStates::failureWords(MHXfrReply::message(reply)));
                            return;
                          }
                          const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
                          _sameBooksArray.assign(list.begin(), list.end());
                          createInterestWorksView();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_bigScrollView) {
                            UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords({}));
                          }
                        }),
      false);
}

// Opens the tapped novel with a reduced copy of its data. Listed keys that are absent or null are
// left out: a novel with a title and null "views" passes on the title and no "views" entry. The
// book id comes from the row's tag.
void NVRecommendViewController::workViewClicked(const ui::View& workView) {
  Value info = Value::object();
  for (const char* key : {"author", "bookid", "description", "gx_type", "status_bz", "thumb_big", "title",
                          "update_chapter_name", "updatetime", "views"}) {
    const Value* value = foundation::find(workView.userInfo(), key);
    if (value && !value->is_null()) info[key] = *value;
  }
  NVDetailOpening::pushDetail(std::to_string(workView.tag()), info, sharedController());
}

// --- Collecting ---

void NVRecommendViewController::collectBtnClicked() {
  // The checks run from the cheapest up: offline ends with a message, signed out leads to the
  // login screen, and only then is a request sent.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // The tap is not remembered across the login, so the reader has to tap again after coming back.
  if (UserManager::userid() == "0") {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  // The button's state, not a new database lookup, decides the direction. If the button is gone,
  // the tap counts as adding.
  auto button = _collectBtn.lock();
  if (button && button->isSelected()) {
    delCollect();
  } else {
    addCollect();
  }
}

// Nothing local changes until the server accepts. Then the button, the database, the collection
// manager and the downloader are updated in turn. Each way out of the callbacks must hide the HUD
// shown here.
void NVRecommendViewController::addCollect() {
  UIViewControllerKP_helper::showHUD(*this);
  NVXfrNetworkAPI::addCollectByUserid(
      Value(_userid), Value(_bookId), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Code 30 gets the message that the shelf is full; other nonzero codes
                          // get the general failure text.
                          const int code = foundation::intValue(reply, "code");
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, code == 30 ? kShelfFullToast
                                                                                     : kCollectFailedToast);
                            UIViewControllerKP_helper::hideHUD(*this);
                            return;
                          }
                          if (auto button = _collectBtn.lock()) button->setSelected(!button->isSelected());
                          auto record = NVCaseModel::modelWithDict(foundation::dictValue(reply, "data"));
                          // A reply without the book keeps the row findable by this novel.
                          if (record->bid.is_null()) record->bid = _bookId;
                          // The database receives the record before the reader's book information
                          // is merged in, so its row is made from the reply, plus the book id when
                          // the reply had none. The collection manager gets the merged record.
                          NVDataBase::dataBase().addNVDataWithBook(*record, _userid);
                          if (_novelInfoPlistDic.is_object()) record->setValuesForKeysWithDictionary(_novelInfoPlistDic);
                          // Set after the merge, so that a user id among the merged keys cannot
                          // replace the account's own.
                          record->userid = UserManager::userid();
                          MyCollectInfoMgr::shareInstance().addNVCollectArray(record, true);
                          UIViewControllerKP_helper::showMessage(*this, "添加收藏成功");
                          NVNovelDownloader::addCollectionByBookID(_bookId, _novelInfoPlistDic);
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::showMessage(*this, kCollectFailedToast);
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      false);
}

// The mirror of addCollect: the server is asked first, and a refusal or network error leaves the
// button and the local data as they were.
void NVRecommendViewController::delCollect() {
  UIViewControllerKP_helper::showHUD(*this);
  NVXfrNetworkAPI::delCollectByUserid(
      Value(_userid), Value("[" + _bookId + "]"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, kUncollectFailedToast);
                            UIViewControllerKP_helper::hideHUD(*this);
                            return;
                          }
                          if (auto button = _collectBtn.lock()) button->setSelected(!button->isSelected());
                          // The success message and the cleanup in the collection manager and the
                          // downloader depend on the database reporting that it deleted the row.
                          if (NVDataBase::dataBase().deleteNVDataWithBookId(_bookId, _userid)) {
                            UIViewControllerKP_helper::showMessage(*this, "取消收藏成功");
                            MyCollectInfoMgr::shareInstance().delNVCollectArrayByBookid(_bookId);
                            NVNovelDownloader::deleteCollectionByBookID(_bookId);
                          }
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::showMessage(*this, kUncollectFailedToast);
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      false);
}

// _userid must be renewed first, because getCollect copies it for its request and for the rows it
// stores. Later collect requests use the new id as well.
void NVRecommendViewController::loginFinish() {
  _userid = UserManager::userid();
  getCollect();
}

// Replaces the account's local collection with the server's. The reply handler captures the id by
// value and not the page, so it can finish after the page is gone, and the rows go to the account
// that asked even if _userid has changed meanwhile.
void NVRecommendViewController::getCollect() {
  const std::string userid = _userid;
  NVXfrNetworkAPI::getCollectByUserid(
      Value(userid), Value("0"), Value(userid), Value("0"), Value("0"),
      [userid](Value& reply) {
        // Checked before anything is deleted, so a refused reply keeps the stored rows, as does a
        // network error.
        if (!MHXfrReply::isCodeZero(reply)) return;
        NVDataBase& dataBase = NVDataBase::dataBase();
        // Clearing first removes novels that the server no longer lists. A successful reply with
        // an empty list leaves the account without rows.
        dataBase.deleteAllNVCollectDataWithuserid(userid);
        for (const Value& item : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
          dataBase.addNVDataWithBook(*NVCaseModel::modelWithDict(item), userid);
        }
      },
      [](const net::NetError&) {}, false);
}

// --- Comments and reward ---

void NVRecommendViewController::commentsBtnClicked() {
  // Returns to a detail page already on the stack if it can, and otherwise opens a new one.
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  std::shared_ptr<ui::ViewController> lastDetail;
  std::size_t lastIndex = 0;
  // The scan goes on to the end so that the last match wins. In a stack of home, detail, reader,
  // detail, reader and this page, index 3 is chosen over index 1.
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (AppScreens::shared().isNovelDetail(stack[i])) {
      lastDetail = stack[i];
      lastIndex = i;
    }
  }
  // A detail page at index 0, the root of the stack, is not returned to; a new one is pushed in
  // that case.
  if (lastDetail && lastIndex != 0) {
    navigation->popToViewController(lastDetail, true);
    return;
  }
  NVDetailOpening::pushDetail(_bookId, Value::object(), sharedController());
}

// Passes the same gates as collecting, offline first and then login, but reads the account id as a
// number, so zero and below lead to the login screen.
void NVRecommendViewController::dashangBtnClicked() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const std::string userid = UserManager::userid();
  if (foundation::integerValue(Value(userid)) <= 0) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  auto sheet = PropsSheet::initWithUserID(userid, 1, _bookId, 1, foundation::stringValue(_novelInfoPlistDic, "author"));
  // sharedController() yields the page under a base type, while the sheet needs it as its
  // delegate, hence the cast to the page's own class.
  sheet->setDelegate(std::static_pointer_cast<NVRecommendViewController>(sharedController()));
  sheet->showInView(sharedController());
  // Held weakly so the page does not prolong the sheet's life; the appear and disappear methods
  // use this pointer to show and hide it.
  _propssheet = sheet;
}

// Called through the sheet's delegate. Pushing the screen makes this page disappear, which hides
// the sheet until the page is shown again.
void NVRecommendViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  if (auto navigation = navigationController()) navigation->pushViewController(chargeScreen, true);
}
