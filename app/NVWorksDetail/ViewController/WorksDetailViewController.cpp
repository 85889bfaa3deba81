/*
 * Fetches one plaza work and builds its page in code: author, text, picture grid, praise heads and
 * a bar for adding tags. A good reply runs applyWork, which fills the models and parallel arrays
 * first and then calls createNavRightButton and showUIHUD, both of which read them without checks.
 * The buttons lead to requests whose replies update the star, the praise count or the navigation,
 * so the page changes after the server agrees. _userid is shared by the requests and the login
 * checks, and is read again whenever the page appears.
 */
#include "app/NVWorksDetail/ViewController/WorksDetailViewController.h"

#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorkPraiseModel.h"
#include "app/NVWorksDetail/Model/WorkTagModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/NVWorksDetail/ViewController/WorkSharePanel.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/View/WorkPraiseAnimation.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using foundation::Value;

namespace {

// Takes a level from 0 to 255 and scales it to the range 0 to 1: grey(229) gives about 0.898.
graphics::Color grey(double level) { return graphics::Color::white(level / 255); }

}  // namespace

std::shared_ptr<WorksDetailViewController> WorksDetailViewController::create() {
  return std::shared_ptr<WorksDetailViewController>(new WorksDetailViewController());
}

WorksDetailViewController::~WorksDetailViewController() = default;

// Gives a shared pointer to this object under its own type, from which the delegate casts and the
// share panel start.
std::shared_ptr<WorksDetailViewController> WorksDetailViewController::self() {
  return std::static_pointer_cast<WorksDetailViewController>(sharedController());
}

// requestURL("Plaza/PlazaWork", "get_plaza_work_info") gives the base followed by
// "app/?c=Plaza/PlazaWork&a=get_plaza_work_info". The parts are inserted as they are, without
// escaping.
std::string WorksDetailViewController::requestURL(const std::string& controller, const std::string& action) const {
  return MHXfrSettings::shared().comicBase() + "app/?c=" + controller + "&a=" + action;
}

void WorksDetailViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }

// Pushes the login page on the same stack, so coming back runs viewWillAppear, which picks up the
// new user id.
void WorksDetailViewController::goToLogoinViewVC() {
  auto login = AppScreens::shared().login();
  if (auto navigation = navigationController(); navigation && login) navigation->pushViewController(login, true);
}

// Compares the id as a number; a blank stored id was already turned into "0", which counts as
// logged out.
bool WorksDetailViewController::loggedOut() const { return foundation::integerValue(Value(_userid)) == 0; }

void WorksDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(kTitle);
  view()->setBackgroundColor(grey(246));
  // The page content is built only when this request is answered; until then the view shows just
  // its grey background.
  requestFinished();
  auto tap = ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { keyboardHide(); }));
  tap->setCancelsTouchesInView(true);
  view()->addGestureRecognizer(tap);
}

void WorksDetailViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The user may have logged in or out on another page since the last time, so the id is read
  // again. The work itself is not requested again.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
  // Observes the keyboard only between appearing and disappearing, so a keyboard opened on a page
  // pushed on top does not move this one. The height is rounded down to whole points: 216.5
  // becomes 216.
  _keyboardObserver = foundation::NotificationCenter::defaultCenter().addObserver(
      ui::Keyboard::kWillShowNotification,
      [this](const auto& notification) { keyboardWillShow(std::floor(ui::Keyboard::frameEnd(notification).height())); });
}

void WorksDetailViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  // Replacing the token with an empty one ends the observation started in viewWillAppear.
  _keyboardObserver = {};
}

// --- The work ---

void WorksDetailViewController::requestFinished() {
  // Needed here too, because viewDidLoad calls this before the first viewWillAppear has set the
  // id.
  _userid = isBlankString(UserManager::userid()) ? "0" : UserManager::userid();
  MHXfrNetworkAPI::getWorkInfoByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "get_plaza_work_info"),
      foundation::guard(weak_from_this(), [this](Value& reply) { applyWork(reply); }), [](const net::NetError&) {},
      false);
}

// Rebuilds all page data from one reply. The order matters: _cdn must be set before the picture
// addresses are joined, and both models before the two calls at the end.
void WorksDetailViewController::applyWork(const Value& reply) {
  // Leaves before any field changes, so a refused request keeps what was there.
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  _cdn = foundation::stringValue(foundation::dictValue(data, "src_server_list"), "cdn");
  _workDataModel = WorkDataModel::initDataWithDic(data);
  _worksDetailModel = WorksDetailModel::initDataWithDic(foundation::dictValue(data, "work_info"));
  _bigPicArray.clear();
  _picArr = WorkPicModel::listWithArray(foundation::arrayValue(data, "work_pic"));
  // Built from the same list and in the same order as _picArr, so one index fits both in
  // tapBtnAction. With _cdn "C/" and the path "a.jpg" the entry is "C/a.jpg".
  for (const auto& picture : _picArr) _bigPicArray.push_back(_cdn + picture->picThumbURL);
  _praiseArr = WorkPraiseModel::listWithArray(foundation::arrayValue(data, "work_praise"));
  // The three tag arrays are cleared and filled together; position i in each belongs to the same
  // tag.
  _tagArr.clear();
  _tagidArr.clear();
  _tagCountArr.clear();
  for (const auto& tag : WorkTagModel::listWithArray(foundation::arrayValue(data, "work_tag"))) {
    _tagArr.push_back(tag->tagName);
    _tagidArr.push_back(tag->tagID);
    _tagCountArr.push_back(tag->tagCount);
  }
  createNavRightButton();
  showUIHUD();
}

void WorksDetailViewController::createNavRightButton() {
  _starButton = ui::Button::create({0, 0, 21, 21});
  _starButton->setAccessibilityIdentifier("worksCollectButton");
  _starButton->setBackgroundImage(graphics::Image::named("icon_plaza_star1"), ui::ControlState::normal);
  _starButton->setBackgroundImage(graphics::Image::named("icon_plaza_star2"), ui::ControlState::selected);
  // collected holds more than a flag: a value of 1 or above means collected and is also the id
  // needed to undo it. With "37" the star is selected and _cid becomes "37"; with "0" the star is
  // plain and _cid is left alone.
  const bool collected = foundation::integerValue(Value(_workDataModel->collected)) >= 1;
  _starButton->setSelected(collected);
  if (collected) _cid = _workDataModel->collected;
  _starButton->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control&) { rightBtnClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_starButton));
}

// Builds the page from top to bottom, each block placed by the frame of an earlier one, so moving
// a block shifts those below it. Sizes follow the screen: at W = 720 the gap M is 30, the picture
// side S is 200 and the margin N is (720 - 60 - 600) / 2 = 30, which fits three pictures and two
// gaps exactly.
void WorksDetailViewController::showUIHUD() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const double W = screen.width;
  const double H = screen.height;
  const double M = 30 * W / 720;
  const double S = 200 * W / 720;
  const double N = (W - 2 * M - 3 * S) / 2;
  // Without this a second call would lay a new page over the old one.
  if (_bigScrollView) _bigScrollView->removeFromSuperview();
  _bigScrollView = ui::ScrollView::create({0, 0, W, H - 64});
  _bigScrollView->setAccessibilityIdentifier("worksPage");
  _bigScrollView->setBackgroundColor(graphics::Color::whiteColor());
  _bigScrollView->setShowsVerticalScrollIndicator(false);
  _bigScrollView->setShowsHorizontalScrollIndicator(false);
  view()->addSubview(_bigScrollView);
  const WorksDetailModel& work = *_worksDetailModel;

  auto avatar = ui::ImageView::create({10, 17 * H / 1280, 90 * W / 720, 90 * W / 720});
  // Half the side of 90, which together with the clipping below makes the avatar round.
  avatar->layer()->setCornerRadius(45 * W / 720);
  avatar->setClipsToBounds(true);
  net::ImageViewLoader::setImageWithURL(avatar, work.headURL, graphics::Image::named("icon_mine_avatar"));
  _bigScrollView->addSubview(avatar);

  auto author = ui::Label::create({avatar->frame().maxX() + 10, 40 * H / 1280, W - 100, 20});
  author->setFont(graphics::Font::systemFont(15));
  author->setText(work.author);
  _bigScrollView->addSubview(author);

  // Decides whether the button deletes or reports. The tag carries that choice to moreButton, so
  // the icon, the identifier and the tag have to agree.
  const bool mine = foundation::integerValue(Value(_workDataModel->mine)) == 1;
  // The added 7.5 cancels the right image inset, so the icon and not the button ends at the
  // margin. At W = 720 and N = 30 the button spans 667.5 to 697.5, and its image area ends at 690
  // = W - N.
  _moreButton = ui::Button::create({W - N - 30 + 7.5, author->frame().minY(), 30, 30});
  _moreButton->setAccessibilityIdentifier(mine ? "worksDeleteButton" : "worksReportButton");
  _moreButton->setImageEdgeInsets({6, 7.5, 6, 7.5});
  _moreButton->setTag(mine ? kDeleteMoreTag : kReportMoreTag);
  _moreButton->setImage(graphics::Image::named(mine ? "icon_square_delete" : "icon_square_report"));
  _moreButton->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  _moreButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control& c) {
                           moreButton(c.tag());
                         }));
  _bigScrollView->addSubview(_moreButton);

  auto time = ui::Label::create({author->frame().minX(), author->frame().maxY(), author->frame().width(), 15});
  time->setFont(graphics::Font::systemFont(12));
  time->setTextColor(grey(91));
  time->setText(WorkFloorFrameModel::timeWithStr(work.time));
  _bigScrollView->addSubview(time);

  // Measures with the same font and width as the label below; if they differed, the text could be
  // cut off or leave a gap. Blank text gets a fixed height of 20, and longer text is measured
  // within a limit of 3000.
  const double textHeight =
      isBlankString(work.content)
          ? 20
          : graphics::TextMeasure::boundingSize(work.content, graphics::Font::systemFont(14), {W - 2 * N, 3000}).height;
  auto text = ui::Label::create({N, avatar->frame().maxY() + 5, W - 2 * N, textHeight});
  text->setNumberOfLines(0);
  text->setFont(graphics::Font::systemFont(14));
  text->setTextColor(grey(91));
  text->setText(work.content);
  _bigScrollView->addSubview(text);

  // Tracks the lowest view so far. It stays on the text when there are no pictures, so the share
  // button and the praise heads then follow the text directly.
  std::shared_ptr<ui::View> last = text;
  _imageViewArray.clear();
  // Fills rows of three from left to right. At W = 720 picture 4 is in column 1 and row 1, so its
  // x is 30 + 230 = 260 and it sits 230 below the first row.
  for (std::size_t i = 0; i < _picArr.size(); ++i) {
    const double column = static_cast<double>(i % 3);
    const double row = static_cast<double>(i / 3);
    auto picture = ui::ImageView::create({N + (M + S) * column, text->frame().maxY() + 10 + (M + S) * row, S, S});
    picture->setAccessibilityIdentifier("worksPicture" + std::to_string(i));
    picture->setTag(kPictureTagBase + static_cast<int>(i));
    picture->setUserInteractionEnabled(true);
    picture->setClipsToBounds(true);
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    net::ImageViewLoader::setImageWithURL(picture, getThumb_sURL(_cdn, _picArr[i]->picThumbURL),
                                          graphics::Image::named("icon_plaza_new_moreimage"));
    // Copied by value into the tap callback, which runs long after the loop variable is gone.
    const long index = static_cast<long>(i);
    picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) { tapBtnAction(index); })));
    _bigScrollView->addSubview(picture);
    // Kept in grid order because sharing takes the image of the first one.
    _imageViewArray.push_back(picture);
    last = picture;
  }

  auto share = ui::Button::create({20, last->frame().maxY() + 35 * H / 1280, 24 * W / 720, 32 * H / 1280});
  share->setAccessibilityIdentifier("worksShareButton");
  share->setBackgroundImage(graphics::Image::named("icon_square_share"), ui::ControlState::normal);
  share->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  share->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { shareButtonClick(); }));
  _bigScrollView->addSubview(share);

  _zanButton = ui::Button::create({author->frame().minX(), share->frame().minY(), 38 * W / 720, 30 * H / 1280});
  _zanButton->setAccessibilityIdentifier("worksPraiseButton");
  _zanButton->setImage(graphics::Image::named("icon_square_praise_a"), ui::ControlState::normal);
  _zanButton->setImage(graphics::Image::named("icon_square_praise_b"), ui::ControlState::selected);
  // A selected button means already praised, and zanButtonClick turns such taps away.
  _zanButton->setSelected(foundation::integerValue(Value(_workDataModel->praised)) == 1);
  _zanButton->addTarget(ui::ControlEvents::touchUpInside,
                        foundation::guard(weak_from_this(), [this](ui::Control&) { zanButtonClick(); }));
  _bigScrollView->addSubview(_zanButton);

  // The label is as wide as the count at size 12 plus 5, and the praise heads start from its right
  // edge, so a longer count pushes them to the right.
  const double countWidth = WorkFloorFrameModel::calculationWidthWithStr(work.praise, 12).width;
  _zanCountLabel = ui::Label::create({_zanButton->frame().maxX() + 5,
                                      share->frame().minY() + (_zanButton->frame().height() - 10) / 2, countWidth + 5, 10});
  _zanCountLabel->setFont(graphics::Font::systemFont(12));
  _zanCountLabel->setNumberOfLines(0);
  _zanCountLabel->setTextColor(grey(169));
  _zanCountLabel->setText(work.praise);
  _bigScrollView->addSubview(_zanCountLabel);

  // Side and gap of the praise heads, six to a row. At W = 720 one step is 68.5, so head 7 is in
  // column 1 and row 1, moved by 68.5 both ways.
  const double A = 60 * W / 720;
  const double G = 8.5 * W / 720;
  std::shared_ptr<ui::View> lastPraiser;
  for (std::size_t i = 0; i < _praiseArr.size(); ++i) {
    auto head = ui::ImageView::create({_zanCountLabel->frame().maxX() + 10 + (A + G) * static_cast<double>(i % 6),
                                       last->frame().maxY() + 12 + (A + G) * static_cast<double>(i / 6), A, A});
    head->layer()->setCornerRadius(A / 2);
    head->setClipsToBounds(true);
    head->setContentMode(ui::ContentMode::scaleAspectFit);
    // A blank address loads nothing and leaves the head empty, yet it still takes its place in the
    // grid.
    if (!isBlankString(_praiseArr[i]->praiseHeadURL)) {
      net::ImageViewLoader::setImageWithURL(head, _praiseArr[i]->praiseHeadURL, nullptr);
    }
    _bigScrollView->addSubview(head);
    lastPraiser = head;
  }
  // Heads are placed row by row, so the last one is in the lowest row and sets the line. Without
  // praisers the share button does.
  const double lineY = lastPraiser ? lastPraiser->frame().maxY() + 20 * H / 1280 : share->frame().maxY() + 36 * H / 1280;
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, lineY, W);
  _bigScrollView->addSubview(_lineView);

  createMarkView();
  // The bar belongs to the main view and not to the scroll view, so removing the old scroll view
  // does not remove it.
  if (_bottomView) _bottomView->removeFromSuperview();
  _bottomView = ui::View::create({0, H - 44, W, 44});
  _bottomView->setBackgroundColor(grey(229));
  _inputTextFiled = ui::TextField::create({6, 9, W - 75, 24});
  _inputTextFiled->setAccessibilityIdentifier("worksTagField");
  _inputTextFiled->setBackgroundColor(graphics::Color::whiteColor());
  _inputTextFiled->setPlaceholder("最多输入五个字");
  // The delegate is passed weakly, since this page owns the field.
  _inputTextFiled->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(std::static_pointer_cast<ui::TextFieldDelegate>(self())));
  _bottomView->addSubview(_inputTextFiled);
  auto send = ui::Button::create({W - 60, 10, 55, 24});
  send->setAccessibilityIdentifier("worksTagSendButton");
  send->setTitle("打标签");
  send->setTitleColor(graphics::Color::black());
  send->titleLabel()->setFont(graphics::Font::systemFont(14));
  send->setBackgroundColor(graphics::Color::whiteColor());
  send->addTarget(ui::ControlEvents::touchUpInside,
                  foundation::guard(weak_from_this(), [this](ui::Control&) { sendMarkButtonClick(); }));
  _bottomView->addSubview(send);
  view()->addSubview(_bottomView);
}

// --- Collect, praise, report, delete, share ---

void WorksDetailViewController::rightBtnClick() {
  if (loggedOut()) {
    goToLogoinViewVC();
    return;
  }
  if (_starButton->isSelected()) {
    // Undoing names the collection record through _cid and not the work.
    MHXfrNetworkAPI::deleteWorkCollectByUserid(
        Value(_userid), Value(_cid), Value("0"), Value("0"), requestURL("Plaza/PlazaWorkCollect", "del_plaza_work_collect"),
        foundation::guard(weak_from_this(),
                          [this](Value& reply) {
                            // A refusal shows the server's own message.
                            if (!MHXfrReply::isCodeZero(reply)) {
                              toast(foundation::stringValue(reply, "msg"));
                              return;
                            }
                            _starButton->setSelected(false);
                            toast("您已取消收藏");
                          }),
        foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("取消收藏失败"); }), false);
    return;
  }
  MHXfrNetworkAPI::addWorkCollectByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWorkCollect", "add_plaza_work_collect"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          // Stores the new record's id before the star is selected, because the
                          // next tap will delete by it.
                          _cid = foundation::stringValue(foundation::dictValue(reply, "data"), "cid");
                          _starButton->setSelected(true);
                          toast("已收藏至书架中");
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("添加收藏失败"); }), false);
}

// One-way: a praise cannot be taken back here. The selected state is tested before the login, so a
// work already praised gives the message and not the login page.
void WorksDetailViewController::zanButtonClick() {
  if (_zanButton->isSelected()) {
    toast(kPraisedText);
    return;
  }
  if (loggedOut()) {
    goToLogoinViewVC();
    return;
  }
  // Starts at once, without waiting for the reply; the count and the button change only on
  // success.
  WorkPraiseAnimation::addTo(*_zanButton->imageView());
  MHXfrNetworkAPI::worksPraiseByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "add_plaza_works_praise"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          // The label's text is the current count, so "12" becomes "13" without
                          // loading the work again.
                          _zanCountLabel->setText(std::to_string(foundation::integerValue(Value(_zanCountLabel->text())) + 1));
                          _zanButton->setSelected(true);
                          // Optional callback for the owner of this page; it runs only after a
                          // praise the server accepted.
                          if (praiseButtonHandler) praiseButtonHandler();
                        }),
      [](const net::NetError&) {}, false);
}

void WorksDetailViewController::moreButton(int tag) {
  auto delegate = std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(self()));
  // No login check on this branch, because the button gets this tag only when the reply marks the
  // work as the user's own.
  if (tag == kDeleteMoreTag) {
    auto alert = ui::AlertView::create("提示", "删除后不可恢复，是否删除该作品", delegate, std::string("取消"), {"删除"});
    // Both dialogs report to clickedButtonAtIndex, which tells them apart by this tag.
    alert->setTag(kDeleteAlertTag);
    alert->show();
    return;
  }
  if (loggedOut()) {
    goToLogoinViewVC();
    return;
  }
  // The order of the reasons is part of the request: the position chosen here is what report
  // sends.
  auto alert = ui::AlertView::create("举报原因选择", "", delegate, std::string("取消"), {"色情", "灌水", "广告", "其他"});
  alert->setTag(kReportAlertTag);
  alert->show();
}

void WorksDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  // Tested before any choice is handled, so no request starts while the network status is 0.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Index 0 is the cancel button, so the choices begin at 1.
  if (index == 0) return;
  // Removes the cancel button from the count: the second reason has index 2 and is sent as 1, and
  // the four reasons give 0 to 3.
  if (alert.tag() == kReportAlertTag) report(index - 1);
  if (alert.tag() == kDeleteAlertTag && index == 1) deleteWork();
}

void WorksDetailViewController::report(long reason) {
  MHXfrNetworkAPI::reportPlazaWorkByUserid(
      Value(_userid), Value(_works_id), Value(std::to_string(reason)), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWork", "report_plaza_work"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) toast("举报成功，我们会尽快核实");
                        }),
      [](const net::NetError&) {}, true);
}

void WorksDetailViewController::deleteWork() {
  MHXfrNetworkAPI::deleteWorkInfoByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "del_plaza_work_info"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            // The server decides; its refusal keeps the work.
                            const std::string message = foundation::stringValue(reply, "msg");
                            if (!message.empty()) toast(message);
                            return;
                          }
                          // Posted before the page is popped, so listeners hear of the deletion
                          // while this page is still on the stack. They need the key "seletedRow"
                          // spelled exactly so, and its value is text: row 3 arrives as "3".
                          foundation::NotificationCenter::defaultCenter().post(
                              kDeletedNotification, Value{{"seletedRow", std::to_string(_seletedRow)}});
                          if (auto navigation = navigationController()) navigation->popViewController(true);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("删除失败"); }), true);
}

void WorksDetailViewController::shareButtonClick() {
  // Without pictures a null image is passed, and the panel then sets no picture of its own.
  WorkSharePanel::show(self(), _userid, _works_id, _imageViewArray.empty() ? nullptr : _imageViewArray.front()->image(),
                       [](const std::string&) {});
}

// index is the position in the grid. It fits the viewer because _bigPicArray and _picArr were
// filled in the same order, and the count comes from that same list.
void WorksDetailViewController::tapBtnAction(long index) {
  auto viewer = FullScreenViewController::create();
  viewer->setVcTitle(_worksDetailModel->author);
  viewer->setImageCount(static_cast<long>(_picArr.size()));
  viewer->setBigPicArray(_bigPicArray);
  viewer->setPicModelArr(_picArr);
  viewer->setWorks_id(_works_id);
  viewer->setCurrentIndex(index);
  if (auto navigation = navigationController()) navigation->pushViewController(viewer, true);
}
