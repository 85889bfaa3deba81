/*
 * Lists the options of one kind, lets the user tick some and sends the choice. viewDidLoad picks
 * the request by the type, so the type must be set before the view loads; optionsReply then fills
 * the list and ticks the current choices. A tick is held twice: the option's flag draws the row,
 * while the id list drives the limit, the button and the request, so both must change together.
 * Submitting closes the screen without waiting for the reply, which is why the submit callbacks
 * use captured values and not this controller.
 */
#include "app/My/UserSet/UserAttributeViewController.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ScoreToast.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

constexpr const char* kAttributeCellIdentifier = "UserAttribute";
constexpr double kAttributeRowHeight = 63;
// These tags are how cellForRowAtIndexPath finds the subviews of a reused cell. They must differ
// from each other, or a lookup could return the wrong view.
constexpr long kAttributeIconTag = 1;
constexpr long kAttributeNameTag = 2;
constexpr long kAttributeCheckTag = 3;

// The parts are joined without a separator, so the base has to end with its own slash.
std::string attributeLogicURL(const char* action) {
  return MHXfrSettings::shared().comicBase() + "app/?c=LogicCommon&a=" + action;
}

// Options start unticked; optionsReply sets the flags once the order of the list is settled.
userAttributeModel attributeModelOf(const Value& item) {
  return {foundation::stringValue(item, "label_id"), foundation::stringValue(item, "labelname"), false};
}

}  // namespace

std::shared_ptr<UserAttributeViewController> UserAttributeViewController::create() {
  return std::shared_ptr<UserAttributeViewController>(new UserAttributeViewController());
}

// An unknown type code gives an empty title rather than an error.
std::string UserAttributeViewController::titleOf(const std::string& type) {
  if (type == "0") return "兴趣爱好";
  if (type == "1") return "属性";
  if (type == "2") return "漫画偏好";
  if (type == "3") return "性别";
  return "";
}

// The word is the first half of a row picture's name: type "1" with label id 7 gives "shuxing_7".
// These words have to match the prefixes in UserSetCell, which names its pictures in the same way.
std::string UserAttributeViewController::kindWordOf(const std::string& type) {
  if (type == "0") return "aihao";
  if (type == "1") return "shuxing";
  if (type == "2") return "pianhao";
  if (type == "3") return "xingbie";
  return "";
}

void UserAttributeViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(titleOf(_type));
  _userid = UserManager::userid();
  _rightBtn = ui::Button::create(ui::Rect{0, 0, 40, 20});
  _rightBtn->setTitle(std::string("确定"));
  _rightBtn->titleLabel()->setFont(graphics::Font::systemFont(13));
  _rightBtn->setTitleColor(changeColorToRGB("757575"));
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_rightBtn, 10, 10, 10, 10);
  _rightBtn->setAccessibilityIdentifier("attribute.confirm");
  _rightBtn->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { submitChange(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightBtn));
  // Nothing is ticked yet, so this greys the button and blocks taps on it until a choice exists.
  updateConfirmButton();

  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 8, screen.width, screen.height - 72}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setAccessibilityIdentifier("attribute.table");
  auto self = std::static_pointer_cast<UserAttributeViewController>(sharedController());
  // Weak references again avoid a cycle, since the controller owns the table.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);

  // Both callbacks are made once and moved into the request. Only one of the branches below runs,
  // so neither is used after its move.
  auto onReply = foundation::guard(weak_from_this(), [this](Value& reply) { optionsReply(reply); });
  auto onFailure = foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); });
  if (isSex()) {
    MHXfrNetworkAPI::getUserSexByUserid(Value(_userid), Value("0"), Value("0"), attributeLogicURL("get_user_sex"),
                                        std::move(onReply), std::move(onFailure), false);
  } else {
    MHXfrNetworkAPI::getSelfTagListByUserid(Value(_userid), Value("1"), Value(_type), Value(_userid), Value("0"),
                                            Value("0"), attributeLogicURL("get_self_tag_list"), std::move(onReply),
                                            std::move(onFailure), false);
  }
  UIViewControllerKP_helper::showHUD(*this);
}

void UserAttributeViewController::optionsReply(const Value& reply) {
  UIViewControllerKP_helper::hideHUD(*this);
  if (!MHXfrReply::isCodeZero(reply)) {
    const std::string message = foundation::stringValue(reply, "msg");
    UIViewControllerKP_helper::showMessage(*this, message.empty() ? "网络连接失败" : message);
    return;
  }
  const Value& data = foundation::dictValue(reply, "data");
  std::vector<std::string> mine;
  _allArray.clear();
  // The two replies nest differently. For sex the options are in data.data, with the current
  // label_id beside them; for the other kinds they are one level deeper, in data.data.type_data,
  // and the current choices are in data.data.self.
  if (isSex()) {
    for (const Value& item : foundation::arrayValue(data, "data")) _allArray.push_back(attributeModelOf(item));
    // A sex not yet set comes as a null id and ticks nothing.
    if (foundation::hasKey(data, "label_id") && !data["label_id"].is_null()) {
      mine.push_back(foundation::stringValue(data, "label_id"));
    }
  } else {
    const Value& inner = foundation::dictValue(data, "data");
    for (const Value& item : foundation::arrayValue(inner, "type_data")) _allArray.push_back(attributeModelOf(item));
    for (const Value& item : foundation::arrayValue(inner, "self")) mine.push_back(foundation::stringValue(item, "label_id"));
  }
  // Each current choice in the server's order goes to the top, so the last
  // of them ends first; they are ticked in the order they then show.
  std::size_t current = 0;
  // With options A B C D and choices B, D, the first pass moves B to the front, giving B A C D.
  // The second searches from index 1, finds D and gives D B A C with current at 2. Searching only
  // behind the moved entries keeps a repeated id from matching the same option again.
  for (const std::string& id : mine) {
    const auto rest = _allArray.begin() + static_cast<long>(current);
    const auto found = std::find_if(rest, _allArray.end(), [&id](const auto& option) { return option.label_id == id; });
    // A choice that is not among the options is skipped and does not raise current.
    if (found == _allArray.end()) continue;
    std::rotate(_allArray.begin(), found, found + 1);
    ++current;
  }
  // The first current entries are now exactly the matched choices. In the example above D and B
  // are ticked and _chooseArray receives D, B, which is also the order they are sent in if nothing
  // is changed.
  for (std::size_t index = 0; index < current; ++index) {
    _allArray[index].isChoose = true;
    _chooseArray.push_back(_allArray[index].label_id);
  }
  updateConfirmButton();
  // The table was created while the list was still empty, so the rows appear through this reload.
  _tableView->reloadData();
}

// Colour and touch both follow the id list alone. Call this after changing the list, or the button
// keeps the state of the former choice.
void UserAttributeViewController::updateConfirmButton() {
  const bool any = !_chooseArray.empty();
  _rightBtn->setBackgroundColor(changeColorToRGB(any ? "ffc107" : "eeeeee"));
  _rightBtn->setUserInteractionEnabled(any);
}

std::vector<std::string> UserAttributeViewController::chosenIDs() const { return _chooseArray; }

void UserAttributeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _allArray.size()) return;
  // Taken by reference, so that flipping the flag below reaches the stored option.
  userAttributeModel& option = _allArray[row];
  // Unticking is tested first, so the limits apply only to new ticks. With three tags chosen, a
  // tap on a fourth meets 3 >= 3 and is refused, while a tap on a ticked one brings the list down
  // to two. For sex, the ticked option has to be unticked before another can be taken. A refusal
  // returns before the flag flips, which keeps flag and list in step.
  if (option.isChoose) {
    _chooseArray.erase(std::remove(_chooseArray.begin(), _chooseArray.end(), option.label_id), _chooseArray.end());
  } else if (isSex() && !_chooseArray.empty()) {
    UIViewControllerKP_helper::showMessage(*this, kOnlyOneText);
    return;
  } else if (!isSex() && _chooseArray.size() >= 3) {
    UIViewControllerKP_helper::showMessage(*this, kAtMostThreeText);
    return;
  } else {
    _chooseArray.push_back(option.label_id);
  }
  option.isChoose = !option.isChoose;
  updateConfirmButton();
  // Only the tapped row is redrawn; a new tick does not move its option to the top.
  tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::automatic);
}

void UserAttributeViewController::submitChange() {
  // The button is inert while nothing is chosen, but this method is public and can be called
  // directly. The sex branch also needs at least one id for front().
  if (_chooseArray.empty()) return;
  // Without a network the screen stays open and the ticks are kept, because this return comes
  // before the pop.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Popping may release the last other reference to this controller, so one is held until the
  // method ends.
  auto protector = sharedController();
  const auto navigation = navigationController();
  if (isSex()) {
    // The opener reads the sex again once the server has it, not before.
    auto refresh = _refBlock;
    MHXfrNetworkAPI::changeUserSexByUserid(
        Value(_userid), Value(_chooseArray.front()), Value("0"), Value("0"), attributeLogicURL("change_user_sex"),
        [navigation, refresh](Value& reply) {
          if (!MHXfrReply::isCodeZero(reply)) return;
          // This screen has been popped by the time the reply is handled, so the message goes to
          // whichever screen is then on top.
          if (navigation) {
            if (auto top = navigation->topViewController()) UIViewControllerKP_helper::showMessage(*top, "修改性别成功");
          }
          if (refresh) refresh();
        },
        [](const net::NetError&) {}, false);
    if (navigation) navigation->popViewController(true);
    return;
  }
  // The ids travel as one string holding a JSON array, in ticking order: choices 4 and 9 become an
  // array of the strings "4" and "9".
  Value ids = Value::array();
  for (const std::string& id : _chooseArray) ids.push_back(id);
  // Copied out of the controller, so the reply can still refresh the opener after this screen is
  // gone.
  auto refresh = _refBlock;
  MHXfrNetworkAPI::chooseSelfTagByUserid(
      Value(_userid), Value(_type), Value(foundation::writeJSON(ids, foundation::JSONStyle::Pretty)), Value("0"),
      Value("0"), MHXfrSettings::shared().comicBase() + "choose_self_tag.php",
      [refresh](Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value& score = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
        // The toast needs a non-empty get_score, while the refresh below runs for any successful
        // reply.
        if (!score.empty()) {
          auto toast = ScoreToast::getInstanceWithcontent(foundation::stringValue(score, "record"),
                                                          foundation::stringValue(score, "add_score"));
          if (toast) toast->show();
        }
        if (refresh) refresh();
      },
      [](const net::NetError&) {}, false);
  if (navigation) navigation->popViewController(true);
}

long UserAttributeViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_allArray.size());
}

std::shared_ptr<ui::TableViewCell> UserAttributeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kAttributeCellIdentifier);
  const double width = ui::Screen::mainScreen().bounds().width();
  // Subviews are added only to a new cell. A reused one keeps the picture, name and tick of its
  // former row, so all three are set again below this block.
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kAttributeCellIdentifier);
    const auto content = cell->contentView();
    auto icon = ui::ImageView::create(ui::Rect{12, 10, 44, 44});
    icon->setTag(kAttributeIconTag);
    content->addSubview(icon);
    auto name = ui::Label::create({69, 0, 200, kAttributeRowHeight});
    name->setFont(graphics::Font::systemFont(15));
    name->setTextColor(changeColorToRGB("4e4e4e"));
    name->setTag(kAttributeNameTag);
    content->addSubview(name);
    auto check = ui::ImageView::create(ui::Rect{width - 40, 20, 23, 23});
    check->setImage(graphics::Image::named("icon_attribute_gou"));
    check->setTag(kAttributeCheckTag);
    content->addSubview(check);
    // At y 62 in a row 63 high, the line lies along the lower edge.
    content->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 62, width));
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row outside the list gets the cell without option data instead of an index past the end.
  if (row >= _allArray.size()) return cell;
  const userAttributeModel& option = _allArray[row];
  const auto content = cell->contentView();
  if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(content->viewWithTag(kAttributeIconTag))) {
    const std::string picture = kindWordOf(_type) + "_" + option.label_id;
    icon->setImage(graphics::Image::named(picture));
  }
  if (auto name = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kAttributeNameTag))) name->setText(option.labelname);
  if (auto check = content->viewWithTag(kAttributeCheckTag)) check->setHidden(!option.isChoose);
  cell->setAccessibilityIdentifier("attribute.row." + option.label_id);
  return cell;
}

double UserAttributeViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kAttributeRowHeight; }
