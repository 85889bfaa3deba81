/*
 * Builds the row's views once, with a cover and a title for each slot of the kind, and afterwards
 * only refills them. create runs instance, which places the views by the screen width; setModel
 * then swaps pictures and texts, hides slots without an item and resizes the background. It also
 * prepares in _dicts what a tap on a cover will report, looked up by slot when the tap comes.
 * heightForRowWithModel repeats the measures used in instance, so a change to one must be made in
 * the other.
 */
#include "app/My/CenterList/MineCollectionCell.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/My/CenterList/MineModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The measures come from the screen and not from the cell's bounds, so a height can be worked out
// before the cell is laid out.
double collectionRowWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<MineCollectionCell> MineCollectionCell::create(Kind kind, const std::string& reuseIdentifier) {
  // The constructor is protected, so make_shared cannot reach it. instance must run before
  // setModel, which uses the views unchecked.
  std::shared_ptr<MineCollectionCell> cell(new MineCollectionCell(kind, reuseIdentifier));
  cell->instance();
  return cell;
}

MineCollectionCell::MineCollectionCell(Kind kind, std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)), _kind(kind) {}

// Shares among the slots what the margins and gaps leave. On a screen 360 wide the margins are 11
// and the gaps 10: comics get (360 - 22 - 30) / 4 = 77 each, novels (360 - 22 - 20) / 3 = 106.
double MineCollectionCell::coverWidth() const {
  const double width = collectionRowWidth();
  const double margin = width * 11 / 360;
  const double gap = width / 36;
  const double count = static_cast<double>(slots());
  return (width - 2 * margin - (count - 1) * gap) / count;
}

double MineCollectionCell::coverHeight() const {
  return _kind == Kind::comic ? coverWidth() * 4 / 3 : coverWidth() * 3 / 5;
}

// The 12 is the icon's top in instance and must change with it.
double MineCollectionCell::iconBottom() const { return 12 + collectionRowWidth() / 24; }

void MineCollectionCell::instance() {
  const double width = collectionRowWidth();
  const double icon = width / 24;
  const double margin = width * 11 / 360;
  const double gap = width / 36;
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _bgView = ui::View::create({0, 0, width, 200});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  if (_kind == Kind::novel) CALayerShadow::createShadow(*_bgView->layer());
  contentView()->addSubview(_bgView);
  _logoImageView = ui::ImageView::create(ui::Rect{14, 12, icon, icon});
  _bgView->addSubview(_logoImageView);
  _titleLabel = ui::Label::create({14 + icon + 7, 12, 55, icon});
  _titleLabel->setFont(graphics::Font::systemFont(13));
  _titleLabel->setTextColor(graphics::Color::hex(0x757575));
  _bgView->addSubview(_titleLabel);
  _isNewImageView = ui::ImageView::create(ui::Rect{14 + icon + 7 + 55 + 8, 12 + icon / 2 - 6.5, 24, 13});
  _isNewImageView->setImage(graphics::Image::named("icon_mine_isnew"));
  _isNewImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _bgView->addSubview(_isNewImageView);
  _accessoryImageView = ui::ImageView::create(ui::Rect{width - 12 - 10, 12 + icon / 2 - 8.5, 10, 17});
  _accessoryImageView->setImage(graphics::Image::named("icon_arrow_yellow"));
  _bgView->addSubview(_accessoryImageView);
  _detailLabel = ui::Label::create({width - 12 - 20 - 85, 12, 85, icon});
  _detailLabel->setFont(graphics::Font::systemFont(13));
  _detailLabel->setTextColor(graphics::Color::hex(0x757575));
  _detailLabel->setTextAlignment(graphics::TextAlignment::right);
  _bgView->addSubview(_detailLabel);
  const double coversTop = iconBottom() + 12;
  // Added after the icon, texts and arrow and ending where the covers begin, so it takes the taps
  // on the head without reaching the covers.
  _detailButton = ui::Button::create(ui::Rect{0, 0, width, coversTop});
  const std::string identifier = _kind == Kind::comic ? "my.comicCollection" : "my.novelCollection";
  _detailButton->setAccessibilityIdentifier(identifier);
  // This handler and the covers' capture a bare this: the cell owns the views, and a shared
  // pointer here would form a cycle that keeps the cell alive.
  _detailButton->onClick = [this](ui::Control&) {
    if (collectionButtonClick) collectionButtonClick();
  };
  _bgView->addSubview(_detailButton);
  for (std::size_t slot = 0; slot < slots(); ++slot) {
    const double left = margin + static_cast<double>(slot) * (coverWidth() + gap);
    auto cover = ui::ImageView::create(ui::Rect{left, coversTop, coverWidth(), coverHeight()});
    cover->setContentMode(ui::ContentMode::scaleAspectFill);
    cover->setClipsToBounds(true);
    cover->setUserInteractionEnabled(true);
    cover->setAccessibilityIdentifier(identifier + "." + std::to_string(slot));
    cover->addGestureRecognizer(ui::TapGestureRecognizer::create([this, slot](ui::GestureRecognizer&) {
      // Slots without an item have no entry in _dicts.
      if (slot < _dicts.size() && didSelectImage) didSelectImage(_dicts[slot]);
    }));
    _bgView->addSubview(cover);
    _covers.push_back(cover);
    auto title = ui::Label::create({left, coversTop + coverHeight(), coverWidth(), width * 7 / 72});
    title->setFont(graphics::Font::systemFont(11));
    title->setTextColor(graphics::Color::hex(0x686868));
    _bgView->addSubview(title);
    _coverTitles.push_back(title);
  }
}

void MineCollectionCell::setModel(std::shared_ptr<MineModel> model) {
  _model = std::move(model);
  if (!_model) return;
  _logoImageView->setImage(graphics::Image::named(_model->logo));
  _titleLabel->setText(_model->title);
  const long isNew = foundation::integerValue(foundation::Value(_model->is_new));
  _isNewImageView->setHidden(isNew == 0);
  _detailLabel->setText(_model->detail);
  // The model's own detail stays only when is_new is neither 0 nor 1.
  if (isNew == 1) _detailLabel->setText("有更新");
  if (isNew == 0) _detailLabel->setText("无更新");
  // detailImage is read here as a number, and non-zero hides the arrow; MineTableViewCell takes
  // the same field as an image name.
  _accessoryImageView->setHidden(foundation::integerValue(foundation::Value(_model->detailImage)) != 0);
  _dicts.clear();
  for (std::size_t slot = 0; slot < slots(); ++slot) {
    _covers[slot]->setHidden(true);
    _coverTitles[slot]->setHidden(true);
    if (slot >= _model->dataArray.size()) continue;
    const foundation::Value& item = _model->dataArray[slot];
    _covers[slot]->setHidden(false);
    _coverTitles[slot]->setHidden(false);
    UIImageViewWebImageClip::setImageWithURLStr(*_covers[slot], foundation::stringValue(item, "thumb"),
                                                graphics::Image::named("icon_cover"), 4, 0.5,
                                                graphics::Color::hex(0xd5d4d7), {coverWidth(), coverHeight()});
    _coverTitles[slot]->setText(foundation::stringValue(item, "title"));
    // Items fill the slots from the first without gaps, so an entry's index equals its slot.
    _dicts.push_back(_kind == Kind::comic ? foundation::Value{{"bookid", foundation::stringValue(item, "bid")},
                                                              {"type", foundation::stringValue(item, "view_type")}}
                                          : foundation::Value{{"model", item}});
  }
  // Comes last so that it replaces the update texts set above.
  if (_model->dataArray.empty()) _detailLabel->setText("无收藏");
  // The comic background reaches the row's bottom; the novel one stops 6 above it.
  _bgView->setFrame({0, 0, collectionRowWidth(), heightForRowWithModel(_model) - extra() + (_kind == Kind::comic ? 1 : 0)});
}

// Does not look at _model, so it may be asked before setModel. On 360, comics with items need 27 +
// 12 + 102.7 + 35 + 1 = 177.7 and novels 27 + 12 + 63.6 + 35 + 6 = 143.6; without items it is 40
// and 45.
double MineCollectionCell::heightForRowWithModel(const std::shared_ptr<MineModel>& model) {
  if (!model || model->dataArray.empty()) return iconBottom() + 12 + extra();
  return iconBottom() + 12 + coverHeight() + collectionRowWidth() * 7 / 72 + extra();
}

std::size_t MineCollectionCell::visibleCoverCount() const {
  return static_cast<std::size_t>(
      std::count_if(_covers.begin(), _covers.end(), [](const auto& cover) { return !cover->isHidden(); }));
}
