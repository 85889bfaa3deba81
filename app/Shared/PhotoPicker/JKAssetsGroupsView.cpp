/*
 * Shows photo albums as rows in a scrolling table, with a button filling the space below that
 * cancels the choice. A new album list resizes the table and rebuilds the rows, while a tap or a
 * changed photo count only repaints them through reloadData. Rows and albums share their index,
 * and the photo counts are kept by album name. Taps and cancelling go to the delegate, which is
 * held weakly.
 */
#include "app/Shared/PhotoPicker/JKAssetsGroupsView.h"

#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

// build runs after the constructor because it calls shared_from_this, which works only once a
// shared_ptr owns the view.
std::shared_ptr<JKAssetsGroupsView> JKAssetsGroupsView::create(const ui::Rect& frame) {
  auto view = std::shared_ptr<JKAssetsGroupsView>(new JKAssetsGroupsView(frame));
  view->build();
  return view;
}

JKAssetsGroupsView::JKAssetsGroupsView(const ui::Rect& frame) : ui::View(frame) {}

void JKAssetsGroupsView::build() {
  setBackgroundColor(graphics::Color::clear());
  _tableView = ui::ScrollView::create(ui::Rect{0, 0, bounds().width(), kMaxTableHeight});
  _tableView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_tableView);
  // Has no height until setAssetsGroups gives it the space under the table.
  _touchButton = ui::Button::create(ui::Rect{0, kMaxTableHeight, bounds().width(), 0});
  _touchButton->setAccessibilityIdentifier("picker.groups.cancel");
  // The view owns the button and the button owns this handler, so a strong pointer here would keep
  // the view alive for good.
  auto weak = std::weak_ptr<JKAssetsGroupsView>(std::static_pointer_cast<JKAssetsGroupsView>(shared_from_this()));
  _touchButton->onClick = [weak](ui::Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto target = self->delegate.lock()) target->assetsGroupsViewDidCancel(*self);
  };
  addSubview(_touchButton);
}

// A short list makes the table just as tall as its rows; a long one stops at the maximum and
// scrolls. With no albums the height is 0 and the cancel button covers the view.
double JKAssetsGroupsView::tableHeight() const {
  return std::min(kMaxTableHeight, kRowHeight * static_cast<double>(_assetsGroups.size()));
}

void JKAssetsGroupsView::setAssetsGroups(const std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>>& groups) {
  // Compares the pointers, so the same album objects in the same order keep the rows and the
  // selected row. New objects for the same albums rebuild everything.
  if (groups == _assetsGroups) return;
  // Must be set before the frames below, since tableHeight reads it. The selection returns to the
  // first row, as the old index may now stand for another album.
  _assetsGroups = groups;
  _selectedRow = 0;
  _tableView->setFrame({0, 0, bounds().width(), tableHeight()});
  _tableView->setContentSize({bounds().width(), kRowHeight * static_cast<double>(groups.size())});
  _touchButton->setFrame({0, tableHeight(), bounds().width(), bounds().height() - tableHeight()});
  makeRows();
}

void JKAssetsGroupsView::setSelectedAssetCount(const std::map<std::string, long>& counts) {
  if (counts == _selectedAssetCount) return;
  _selectedAssetCount = counts;
  reloadData();
}

void JKAssetsGroupsView::addAssetSelected(const sdk::PhotoAsset& asset) {
  // A name not yet in the map starts at 0, so its first photo makes 1 and brings up the check
  // mark.
  ++_selectedAssetCount[asset.groupName];
  reloadData();
}

void JKAssetsGroupsView::removeAssetSelected(const sdk::PhotoAsset& asset) {
  const auto found = _selectedAssetCount.find(asset.groupName);
  if (found != _selectedAssetCount.end()) {
    // A count of 2 becomes 1; a count of 1 removes the entry, so no zero is left behind. An
    // unknown album name changes nothing.
    if (found->second > 1) {
      --found->second;
    } else {
      _selectedAssetCount.erase(found);
    }
  }
  reloadData();
}

// Selects nothing: it answers whether photos of the album are chosen. A map given to
// setSelectedAssetCount may hold zeros, hence the test above 0.
bool JKAssetsGroupsView::selectAssetsGroup(const sdk::PhotoAssetsGroup& group) const {
  const auto found = _selectedAssetCount.find(group.name());
  return found != _selectedAssetCount.end() && found->second > 0;
}

void JKAssetsGroupsView::reloadData() {
  for (std::size_t index = 0; index < _rows.size() && index < _assetsGroups.size(); ++index) {
    const Row& row = _rows[index];
    row.button->setBackgroundColor(index == _selectedRow ? graphics::Color::hex(0xf5f7fa)
                                                         : graphics::Color::whiteColor());
    row.check->setHidden(!selectAssetsGroup(*_assetsGroups[index]));
  }
}

// The album's poster in a white frame; an album without one shows three
// placeholders stacked back to front.
std::shared_ptr<ui::View> JKAssetsGroupsView::makeStackedPoster(const sdk::PhotoAssetsGroup& group) const {
  auto stack = ui::View::create(ui::Rect{8, 4, 70, 74});
  stack->setBackgroundColor(graphics::Color::clear());
  std::vector<std::shared_ptr<const graphics::Image>> pictures;
  if (auto poster = group.posterImage({70, 70})) {
    pictures.push_back(poster);
  } else {
    const auto blank = graphics::Image::named("assets_placeholder_picture");
    pictures.assign(3, blank);
  }
  // Index 0 is the front picture, the largest and lowest; the ones behind are narrower and stick
  // out 2 points higher each. A single poster uses only the first.
  const ui::Rect frames[] = {{0, 4, 70, 70}, {2, 2, 66, 66}, {4, 0, 62, 62}};
  // Counts down, 2, 1, 0 for three pictures, because a subview added later lies on top. Testing
  // before the decrement keeps the unsigned index from going below 0.
  for (std::size_t layer = pictures.size(); layer-- > 0;) {
    auto frame = ui::View::create(frames[layer]);
    frame->setBackgroundColor(graphics::Color::whiteColor());
    // Half a point on each side stays white: a frame of 70 holds a picture of 69.
    auto picture = ui::ImageView::create(
        ui::Rect{0.5, 0.5, frames[layer].width() - 1, frames[layer].height() - 1});
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setImage(pictures[layer]);
    frame->addSubview(picture);
    stack->addSubview(frame);
  }
  return stack;
}

void JKAssetsGroupsView::makeRows() {
  // The table holds the old buttons too, so clearing _rows alone would leave them on screen.
  for (const Row& row : _rows) row.button->removeFromSuperview();
  _rows.clear();
  const double width = bounds().width();
  auto weak = std::weak_ptr<JKAssetsGroupsView>(std::static_pointer_cast<JKAssetsGroupsView>(shared_from_this()));
  for (std::size_t index = 0; index < _assetsGroups.size(); ++index) {
    const auto& group = _assetsGroups[index];
    auto row = ui::Button::create(ui::Rect{0, kRowHeight * static_cast<double>(index), width, kRowHeight});
    row->setAccessibilityIdentifier("picker.group." + std::to_string(index));
    auto poster = makeStackedPoster(*group);
    row->addSubview(poster);
    // Sits at 51, 55 in the 70 by 74 poster, 3 points from its right and bottom edges, and is
    // added last so the pictures do not cover it.
    auto check = ui::ImageView::create(ui::Rect{70 - 3 - 16, 74 - 3 - 16, 16, 16});
    check->setImage(graphics::Image::named("picker_photo_filter_checked"));
    check->setAccessibilityIdentifier("picker.group.checked");
    poster->addSubview(check);
    auto name = ui::Label::create();
    name->setFont(graphics::Font::systemFont(17));
    name->setText(group->name());
    name->sizeToFit();
    // The poster's middle is at 4 + 37 = 41; the name ends 2 above it, at 39, and the count starts
    // 4 further down, at 43. The size must be fitted first, as the position uses the label's
    // height.
    name->setFrame({8 + 70 + 18, 4 + 37 - 2 - name->frame().height(), name->frame().width(), name->frame().height()});
    row->addSubview(name);
    auto count = ui::Label::create();
    count->setFont(graphics::Font::systemFont(12));
    count->setText(std::to_string(group->numberOfAssets()));
    count->sizeToFit();
    count->setFrame({name->frame().x(), name->frame().maxY() + 4, count->frame().width(), count->frame().height()});
    row->addSubview(count);
    row->onClick = [weak, index](ui::Control&) {
      auto self = weak.lock();
      // The index was fixed when the row was made, so it is checked against the albums held now.
      if (!self || index >= self->_assetsGroups.size()) return;
      self->_selectedRow = index;
      // Keeps its own hold on the album, so it stays valid even if the delegate sets a new album
      // list while being called.
      auto chosen = self->_assetsGroups[index];
      self->reloadData();
      if (auto target = self->delegate.lock()) target->assetsGroupsViewDidSelectAssetsGroup(*self, chosen);
    };
    _tableView->addSubview(row);
    _rows.push_back({row, check});
  }
  // The new rows do not yet show the selection or the counts; this sets both.
  reloadData();
}
