/*
 * Turns a task record into a card with the task's name and the experience and points gained, and
 * saves the new level when the record carries a reward. The show path packs the values into a
 * dictionary under taskName, points and exp and hands it to the base class; infoView() reads the
 * same keys back through param(), so both places must agree on them. Saving the level does not
 * depend on showing the card.
 */
#include "app/General/Views/KPTaskSucessView.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr const char* kDoneWords = "完成任务";
constexpr double kTaskCardWidth = 250;
constexpr double kTaskCardHeight = 140;

// A value of the card's dictionary as it prints it; a missing one prints as 0.
std::string printed(const foundation::Value& param, std::string_view key) {
  const foundation::Value* value = foundation::find(param, key);
  if (!value || value->is_null()) return "0";
  return foundation::stringValue(*value);
}

// "<prefix>+<value>": the prefix black in prefixFont, "+<value>" amber in bold 17.
graphics::AttributedString valueLine(const std::string& prefix, const graphics::Font& prefixFont,
                                     const std::string& value) {
  std::string plus = "+" + value;
  graphics::AttributedString text(prefix + plus, graphics::TextAttributes().withFont(prefixFont).withForegroundColor(
                                                     graphics::Color::black()));
  std::size_t start = foundation::text::utf16Length(prefix);
  // The first match of "+<value>" in the whole line is coloured.
  std::string line = text.string();
  std::size_t byte = line.find(plus);
  // Attribute ranges count UTF-16 units while find() counts bytes, so the position is converted:
  // with "经验值:  " and the value 5 the match is at byte 12 but unit 6, and the range becomes {6,
  // 2}.
  if (byte != std::string::npos) start = foundation::text::utf16Index(line, byte);
  foundation::text::Range range{start, foundation::text::utf16Length(plus)};
  text.setForegroundColor(range, UIColorUtilitys::changeColorToRGB("ffc107"));
  text.setFont(range, graphics::Font::boldSystemFont(17));
  return text;
}

// Sizes a label to its text and centres it on the card at top y.
void place(ui::Label& label, double cardWidth, double top) {
  label.sizeToFit();
  ui::Rect frame = label.frame();
  // A label 100 wide on a 250 card gets x = 75. infoView() reads maxY() of this frame to place the
  // next label.
  label.setFrame({(cardWidth - frame.width()) / 2, top, frame.width(), frame.height()});
}

}  // namespace

std::shared_ptr<KPTaskSucessView> KPTaskSucessView::create(const ui::Rect& frame) {
  std::shared_ptr<KPTaskSucessView> view(new KPTaskSucessView(frame));
  view->setup();
  return view;
}

std::shared_ptr<KPTaskSucessView> KPTaskSucessView::showWithTaskName(const foundation::Value& taskName,
                                                                     const foundation::Value& points,
                                                                     const foundation::Value& exp) {
  foundation::Value param = foundation::Value::object();
  param["taskName"] = taskName;
  param["points"] = points;
  param["exp"] = exp;
  return KPCustomHUDView::showWithDelayTime<KPTaskSucessView>(0, nullptr, std::move(param));
}

std::optional<std::string> KPTaskSucessView::announceTaskScore(const foundation::Value& score) {
  showTaskScore(score);
  return keepRaisedLevel(score);
}

void KPTaskSucessView::showTaskScore(const foundation::Value& score) {
  if (!score.is_object() || score.empty()) return;
  // A missing key gives a null value instead of stopping the card; for points and experience
  // printed() then turns it into "+0".
  auto field = [&score](const char* key) {
    const foundation::Value* value = foundation::find(score, key);
    return value ? *value : foundation::Value();
  };
  showWithTaskName(field("record"), field("add_score"), field("add_exp"));
}

std::optional<std::string> KPTaskSucessView::keepRaisedLevel(const foundation::Value& score) {
  if (!score.is_object() || score.empty()) return std::nullopt;
  // Only a non-empty array counts as a raised level. A missing reward, null, an object or []
  // returns before anything is stored, so the saved level stays as it was.
  const foundation::Value* reward = foundation::find(score, "reward");
  if (!reward || !reward->is_array() || reward->empty()) return std::nullopt;
  std::string level = foundation::stringValue(score, "exp_lv_id");
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString(UserManager::kExpLVIDKey, level);
  defaults.synchronize();
  return level;
}

std::string KPTaskSucessView::levelUpText(const std::string& level) {
  return foundation::StringFormat::format("升到%@级", {level});
}

std::string KPTaskSucessView::taskLineText(const std::string& record) {
  auto pieces = foundation::text::components(record, kDoneWords);
  // "完成任务 签到" gives "签到". A record without the words is a single piece and is shown whole; one
  // that ends with them gives an empty line.
  return foundation::text::trim(pieces.back(), foundation::text::TrimSet::WhitespaceAndNewlines);
}

std::shared_ptr<ui::View> KPTaskSucessView::infoView() {
  const ui::Rect bounds = this->bounds();
  // A provisional frame: its y, centred for the height of 140, is kept to the end, while x, width
  // and height are replaced below once the labels have been measured.
  auto card = ui::View::create({(bounds.width() - kTaskCardWidth) / 2, (bounds.height() - kTaskCardHeight) / 2, kTaskCardWidth,
                                kTaskCardHeight});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(8);

  auto picture = ui::ImageView::create(graphics::Image::named("icon_task_sucess"));
  card->addSubview(picture);

  auto title = ui::Label::create();
  title->setText(kDoneWords);
  title->setFont(graphics::Font::systemFont(17));
  card->addSubview(title);

  auto task = ui::Label::create();
  task->setText(taskLineText(foundation::stringValue(param(), "taskName")));
  task->setFont(graphics::Font::systemFont(17));
  card->addSubview(task);

  auto exp = ui::Label::create();
  exp->setFont(graphics::Font::systemFont(15));
  exp->setAttributedText(valueLine("经验值:  ", graphics::Font::systemFont(15), printed(param(), "exp")));
  card->addSubview(exp);

  auto points = ui::Label::create();
  points->setFont(graphics::Font::systemFont(16));
  points->setAttributedText(
      valueLine("Zibb坷垃:  ", graphics::Font::systemFont(16), printed(param(), "points")));
  card->addSubview(points);

  // A task name wider than the card less 20 widens the card around it.
  task->sizeToFit();
  // A task text 300 wide gives a card of 320, and one of 200 keeps 250. The width must be known
  // before the calls to place(), which centre on it.
  double cardWidth = std::max(kTaskCardWidth, task->frame().width() + 20);
  card->setFrame({(bounds.width() - cardWidth) / 2, card->frame().y(), cardWidth, kTaskCardHeight});

  // Its y of -82 equals its height, so the picture stands on the card's top edge, outside the
  // card's bounds; clipping the card to its rounded corners would hide it.
  picture->setFrame({(cardWidth - 117) / 2, -82, 117, 82});
  place(*title, cardWidth, 15);
  // Each line starts from the frame of the one above, so these calls must stay in top-to-bottom
  // order.
  place(*task, cardWidth, title->frame().maxY() + 12);
  place(*exp, cardWidth, task->frame().maxY() + 12);
  place(*points, cardWidth, exp->frame().maxY() + 10);
  // The final height follows the last label plus a margin of 10, whatever the fonts measure.
  card->setFrame({card->frame().x(), card->frame().y(), cardWidth, points->frame().maxY() + 10});
  return card;
}

void KPTaskSucessView::animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView) {
  KPCustomHUDView::animationShowWithInfoView(infoView);
  // Set after the base call, so this dimming replaces a background the base may set there.
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.65));
}
