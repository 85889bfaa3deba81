/*
 * Draws one bookmark row from a ShuqianCellModel. createUI() sets up the labels and the tick box
 * once, setModel() fills in the texts, and applyEditState() turns the model's edit state into the
 * look of the box. The model is shared with its owner, and layoutSubviews() applies the state
 * again, so a changed editState shows at the next layout without another setModel().
 */
#include "app/nvDetail/ShuqianCell.h"

#include <algorithm>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/nvDetail/ShuqianCellModel.h"
#include "platform/foundation/Dates.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// The least height of the passage label. Starting at 50 it ends at 86, inside the row height of
// 91.
constexpr double kContentHeight = 36;

std::shared_ptr<ui::Label> shuqianLabel(const ui::Rect& frame, double fontSize, std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  return label;
}

}  // namespace

std::shared_ptr<ShuqianCell> ShuqianCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<ShuqianCell>(new ShuqianCell(reuseIdentifier));
  cell->createUI();
  return cell;
}

ShuqianCell::ShuqianCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

void ShuqianCell::createUI() {
  // Texts start at 19 and are width - 56 wide, so they end where the tick box begins. On a
  // 375-point screen they run from 19 to 338 and the box from 338 to 358.
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto content = contentView();
  auto chapterName = shuqianLabel({19, 10, width - 56, 20}, 15, "8a8583");
  content->addSubview(chapterName);
  _chapterNameLabel = chapterName;
  auto time = shuqianLabel({19, 35, width - 56, 10}, 10, "b4b0ae");
  content->addSubview(time);
  _createTimeLabel = time;
  auto text = shuqianLabel({19, 50, width - 56, kContentHeight}, 13, "a49e9c");
  text->setNumberOfLines(2);
  // Two whole lines of the marked passage; a longer one ends in an ellipsis.
  text->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  content->addSubview(text);
  _contentLabel = text;
  auto choose = ui::Button::create({width - 37, 35, 20, 20});
  choose->setAccessibilityIdentifier("bookmarkChoose");
  choose->setImage(graphics::Image::named("nv_icon_shuqian_kuang1"));
  choose->setImage(graphics::Image::named("nv_icon_shuqian_kuang2"), ui::ControlState::selected);
  // The box only displays the state; choosing a row is not handled by the button.
  choose->setUserInteractionEnabled(false);
  choose->setHidden(true);
  content->addSubview(choose);
  _chooseBtn = choose;
}

std::string ShuqianCell::markTimeText(const std::string& markTime) {
  const auto time = foundation::Dates::parse(markTime, "yyyy-MM-dd HH:mm:ss zzz");
  return time ? NSDateUility::normalStringWithDate(*time) : std::string();
}

void ShuqianCell::setModel(std::shared_ptr<ShuqianCellModel> model) {
  _model = std::move(model);
  // A missing model, mark or text ends up as an empty string below, so a reused cell keeps nothing
  // of its previous row.
  const BookMark* mark = _model ? _model->mark.get() : nullptr;
  if (auto label = chapterNameLabel()) label->setText(mark && mark->chapterTitle ? *mark->chapterTitle : "");
  if (auto label = createTimeLabel()) label->setText(mark && mark->markTime ? markTimeText(*mark->markTime) : "");
  if (auto label = contentLabel()) {
    // The text is set before measuring because the height comes from it: a passage needing 40
    // points gets 40, a single line keeps 36.
    label->setText(mark && mark->content ? *mark->content : "");
    // Room for both lines of the passage.
    UIViewFrame::setHeight(*label, std::max(kContentHeight, label->sizeThatFits({label->bounds().width(), 0}).height));
  }
  applyEditState();
}

void ShuqianCell::applyEditState() {
  auto choose = chooseBtn();
  if (!choose) return;
  // No model counts as state 0, which hides the box. State 1 shows it unticked and state 2 ticked.
  const unsigned state = _model ? _model->editState : 0;
  choose->setHidden(state == 0);
  choose->setSelected(state == 2);
}

void ShuqianCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  applyEditState();
}
