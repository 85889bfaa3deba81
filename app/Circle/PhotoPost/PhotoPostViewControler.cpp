/*
 * Lets the user write a post, tag it, pick and order photos, and send it. The photos live in two
 * parallel lists, the assets and their ids, and the strip of cells is drawn from the ids; the
 * lists must keep the same length and order. Changes from the picker, the browser, dragging or
 * deleting go into the lists first and then reach the strip. Sending checks the network and the
 * text, registers the post with the server, uploads the photos with the data of that reply, and
 * then closes the screen.
 */
#include "app/Circle/PhotoPost/PhotoPostViewControler.h"

#include <algorithm>

#include "app/Circle/PhotoPost/DragCellReorder.h"
#include "app/Circle/PhotoPost/DragCollectionCell.h"
#include "app/Circle/PhotoPost/ObjectStorageUploader.h"
#include "app/Circle/PhotoPost/PhotoStripThumbnails.h"
#include "app/Circle/PhotoPost/PlazaAddTagVC.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrCirclePostRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

// Shared by the tag row and the chip bar laid over it, so both change together.
constexpr double kTagRowHeight = 40;
// One colour per chip place; rebuildChipBar shows at most three chips and indexes this table by
// place, so a larger limit there needs more colours here.
const char* const kChipColours[] = {"ffada7", "6ed8ff", "ffb993"};

// The extra line about a gained ticket appears only when the server reports a positive number;
// otherwise the success message has no detail.
std::string composerSuccessDetail(const Value& data) {
  return foundation::intValue(data, "ticket_nums") > 0 ? "发帖成功，Zibb票+1" : "";
}

}  // namespace

// Only stores the inputs. The views are made in viewDidLoad, so methods that touch them need the
// view to have loaded.
std::shared_ptr<PhotoPostViewControler> PhotoPostViewControler::create(std::string thid,
                                                                       std::function<void(bool)> successBlock,
                                                                       std::function<void()> failureBlock) {
  auto screen = std::shared_ptr<PhotoPostViewControler>(new PhotoPostViewControler());
  screen->_thid = std::move(thid);
  screen->_successBlock = std::move(successBlock);
  screen->_failureBlock = std::move(failureBlock);
  return screen;
}

std::shared_ptr<PhotoPostViewControler> PhotoPostViewControler::self() {
  return std::static_pointer_cast<PhotoPostViewControler>(sharedController());
}

// Strips spaces and tabs only, so line breaks at the ends stay and count towards the length. For
// two spaces, "ab" and a tab, first is 2 and last is 3, which leaves "ab".
std::string PhotoPostViewControler::trimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Three thumbnails fill the screen's width: the 30 points are margins of 8 on both sides and two
// gaps of 7. A width of 375 gives 115.
double PhotoPostViewControler::thumbnailSide() const { return (ui::Screen::mainScreen().bounds().width() - 30) / 3; }

void PhotoPostViewControler::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  buildViews();
}

// The order counts. Text, tag row and strip each take their top from the frame above, and the
// closing relayStrip needs the drag helper, the thumbnail source and the add button to exist
// already.
void PhotoPostViewControler::buildViews() {
  const auto root = view();
  const double width = root->bounds().width();
  const double side = thumbnailSide();
  // The closures below are kept by views and helpers that the screen owns, so they hold it weakly
  // to avoid a cycle.
  auto weak = std::weak_ptr<PhotoPostViewControler>(self());
  auto delegate = std::weak_ptr<ui::TextViewDelegate>(std::static_pointer_cast<ui::TextViewDelegate>(self()));

  _scrollView = ui::ScrollView::create(root->bounds());
  _scrollView->setBackgroundColor(graphics::Color::whiteColor());
  _scrollView->setShowsVerticalScrollIndicator(false);
  _scrollView->setDelegate(delegate);
  root->addSubview(_scrollView);

  _textView = ui::TextView::create(ui::Rect{0, 0, width, width / 2.4});
  _textView->setFont(graphics::Font::systemFont(15));
  _textView->setTextColor(graphics::Color::hex(0x333333));
  _textView->setTextContainerInset({10, 7, 10, 7});
  _textView->setReturnKeyType(ui::ReturnKeyType::done);
  _textView->setDelegate(delegate);
  _textView->setAccessibilityIdentifier("photoPost.text");
  _scrollView->addSubview(_textView);
  _placeholderLabel = ui::Label::create();
  _placeholderLabel->setText("说点什么吧");
  _placeholderLabel->setTextColor(graphics::Color::hex(0x999999));
  _placeholderLabel->setFont(graphics::Font::systemFont(15));
  _placeholderLabel->sizeToFit();
  _placeholderLabel->setFrame({12, 10, _placeholderLabel->frame().width(), _placeholderLabel->frame().height()});
  _textView->addSubview(_placeholderLabel);

  _tagsView = ui::View::create(ui::Rect{0, _textView->frame().maxY(), width, kTagRowHeight});
  _tagsView->setBackgroundColor(graphics::Color::whiteColor());
  _tagsView->setAccessibilityIdentifier("photoPost.tags");
  // Draws the row's upper and lower border, each one device pixel thick: half a point at scale 2.
  for (const double y : {0.0, kTagRowHeight - 0.5}) {
    auto line = ui::View::create(ui::Rect{0, y, width, 1 / ui::Screen::mainScreen().scale()});
    line->setBackgroundColor(graphics::Color::hex(0xdddddd));
    _tagsView->addSubview(line);
  }
  auto addTag = ui::ImageView::create(graphics::Image::named("icon_find_addtag"));
  addTag->setFrame({12, (kTagRowHeight - 14) / 2, 14, 14});
  _tagsView->addSubview(addTag);
  auto caption = ui::Label::create(ui::Rect{12 + 14 + 12, 0, 120, kTagRowHeight});
  caption->setText("添加标签");
  caption->setFont(graphics::Font::systemFont(13));
  caption->setTextColor(graphics::Color::hex(0x666666));
  _tagsView->addSubview(caption);
  auto more = ui::ImageView::create(graphics::Image::named("icon_find_more_tag"));
  more->setFrame({width - 12 - 8, (kTagRowHeight - 14) / 2, 8, 14});
  _tagsView->addSubview(more);
  _tagsView->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto screen = weak.lock()) screen->openTagPicker();
  }));
  _scrollView->addSubview(_tagsView);

  // The extra 16 points are the 8 above and the 8 below the cells, which reloadStrip places at y =
  // 8.
  _collectionView = ui::ScrollView::create(ui::Rect{0, _tagsView->frame().maxY(), width, side + 16});
  _collectionView->setBackgroundColor(graphics::Color::whiteColor());
  _collectionView->setShowsHorizontalScrollIndicator(false);
  _collectionView->setDelegate(delegate);
  _collectionView->setAccessibilityIdentifier("photoPost.strip");
  _scrollView->addSubview(_collectionView);
  // The helper moves the cells on screen by itself and reports only the two places, so
  // stripDidMove has to bring the lists into step.
  _dragReorder = DragCellReorder::create(
      _collectionView, [weak](std::size_t from, std::size_t to) {
        if (auto screen = weak.lock()) screen->stripDidMove(from, to);
      });

  // Pictures are delivered by id rather than by place, since the photo may have moved or been
  // deleted by the time its thumbnail is ready.
  _thumbnails = PhotoStripThumbnails::create(
      side, ui::Screen::mainScreen().scale(),
      [weak](const std::string& imgID, const std::shared_ptr<const graphics::Image>& image) {
        if (auto screen = weak.lock()) screen->showThumbnail(imgID, image);
      });

  _btnAddPhone = ui::Button::create(ui::Rect{8, 8, side - 1, side - 1});
  if (auto add = graphics::Image::named("icon_find_phone_add")) _btnAddPhone->setImage(add);
  auto dashedBorder = ui::ShapeLayer::create();
  // Frame and path both use the button's own bounds because the border is a sublayer of the
  // button's layer.
  dashedBorder->setFrame(_btnAddPhone->bounds());
  dashedBorder->setPath(graphics::BezierPath::rect(_btnAddPhone->bounds()));
  dashedBorder->setStrokeColor(graphics::Color::white(217 / 255.0));
  dashedBorder->setFillColor(graphics::Color::clear());
  dashedBorder->setLineWidth(1);
  dashedBorder->setLineCap(ui::ShapeLayer::LineCap::square);
  dashedBorder->setLineDashPattern({6, 4});
  _btnAddPhone->layer()->addSublayer(dashedBorder);
  _btnAddPhone->setAccessibilityIdentifier("photoPost.addPhoto");
  _btnAddPhone->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->openPhotoPicker();
  };
  _collectionView->addSubview(_btnAddPhone);
  _scrollView->setContentSize({width, _collectionView->frame().maxY()});
  // Run once without photos to put the add button in the first place and give the strip its
  // content size.
  relayStrip(false);
}

// The bar is built again at each appearance, so also on return from the tag picker.
void PhotoPostViewControler::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  buildNavigationBar();
}

void PhotoPostViewControler::buildNavigationBar() {
  setATitleView("发布帖子");
  auto weak = std::weak_ptr<PhotoPostViewControler>(self());
  auto cancel = ui::Button::create(ui::Rect{0, 0, 40, 30});
  cancel->setTitle(std::string("取消"));
  cancel->setTitleColor(graphics::Color::hex(0x666666));
  cancel->titleLabel()->setFont(graphics::Font::systemFont(14));
  cancel->setAccessibilityIdentifier("photoPost.cancel");
  cancel->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->closeScreen();
  };
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(cancel));
  _sendButton = ui::Button::create(ui::Rect{0, 0, 40, 30});
  _sendButton->setTitle(std::string("发送"));
  _sendButton->titleLabel()->setFont(graphics::Font::boldSystemFont(14));
  _sendButton->setAccessibilityIdentifier("photoPost.send");
  _sendButton->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->sendPost();
  };
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_sendButton));
  // The button was just replaced, so its colour has to be worked out again from the text already
  // typed.
  refreshSendColour();
}

// Changes only the colour; the button can still be tapped, and sendPost repeats the length check
// to tell the user what is wrong. Returns early when the text view or the bar's button does not
// exist yet. Length is counted in UTF-16 units, so many emoji count as two or more.
void PhotoPostViewControler::refreshSendColour() {
  if (!_sendButton || !_textView) return;
  const auto length = foundation::text::utf16Length(trimmedText(_textView->text()));
  const bool fits = length >= kMinLength && length <= kMaxLength;
  _sendButton->setTitleColor(fits ? graphics::Color::hex(0xffc107) : graphics::Color::white(0.5));
}

bool PhotoPostViewControler::shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range,
                                                     const std::string& text) {
  // The return key serves as "done": it closes the keyboard and is not inserted. Only a lone line
  // break is caught, so pasted text that contains line breaks among other characters goes in.
  if (text == "\n") {
    textView.resignFirstResponder();
    return false;
  }
  return true;
}

void PhotoPostViewControler::textViewDidChange(ui::TextView& textView) {
  // Any character hides the placeholder, even a space, while the send colour looks at the trimmed
  // text.
  _placeholderLabel->setHidden(!textView.text().empty());
  refreshSendColour();
}

// The page and the photo strip share this delegate, so dragging either of them closes the
// keyboard.
void PhotoPostViewControler::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }

// The picker starts from the current tags, passed as one object from position to text, and hands
// back a whole new set that takeTags puts in place of the old one.
void PhotoPostViewControler::openTagPicker() {
  auto picker = PlazaAddTagVC::create();
  Value initial = Value::object();
  for (const auto& [position, text] : _tagsDic) initial[position] = text;
  picker->initialTags = initial;
  picker->tagBlock = foundation::guard(weak_from_this(), [this](const Value& tags) { takeTags(tags); });
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Expects an array of objects from position to text. Entries that are not objects are skipped, a
// later entry wins when a position repeats, and anything other than an array leaves the post
// without tags.
void PhotoPostViewControler::takeTags(const Value& tags) {
  _tagsDic.clear();
  if (tags.is_array()) {
    for (const auto& entry : tags) {
      if (!entry.is_object()) continue;
      for (const auto& [position, text] : entry.items()) _tagsDic[position] = foundation::stringValue(text);
    }
  }
  rebuildChipBar(tags);
}

void PhotoPostViewControler::rebuildChipBar(const Value& tags) {
  // The old bar is found by its view tag and removed first; otherwise bars would pile up with each
  // visit to the picker.
  if (auto old = view()->viewWithTag(kChipBarTag)) old->removeFromSuperview();
  const double width = view()->bounds().width();
  // Starts 1 point down and is 2 points shorter than the row, so the border lines stay visible.
  // The 40 points left free on the right keep the arrow in view.
  auto bar = ui::View::create(ui::Rect{0, 1, width - 40, kTagRowHeight - 2});
  bar->setTag(kChipBarTag);
  bar->setBackgroundColor(graphics::Color::whiteColor());
  // Touches pass through the bar to the row below, so a tap on a chip opens the tag picker like a
  // tap beside it.
  bar->setUserInteractionEnabled(false);
  double x = 17;
  const std::size_t count = tags.is_array() ? std::min<std::size_t>(tags.size(), 3) : 0;
  for (std::size_t position = 0; position < count; ++position) {
    const Value& entry = tags[position];
    if (!entry.is_object() || entry.empty()) continue;
    // Only the first pair of an entry becomes a chip, whereas takeTags stores all of its pairs.
    std::string text = foundation::stringValue(entry.begin().value());
    // Shortens the chip only, not the stored tag: "abcdefgh" is shown as "abcdef...".
    if (foundation::text::utf16Length(text) > 6) text = foundation::text::prefix(text, 6) + "...";
    const auto colour = FatherViewController::changeColorToRGB(kChipColours[position]);
    // This label is never shown. It measures the text in the chip's font so that the chip can be
    // made 5 points wider.
    auto label = ui::Label::create();
    label->setFont(graphics::Font::systemFont(9));
    label->setText(text);
    label->sizeToFit();
    auto chip = ui::Button::create(ui::Rect{x, (bar->bounds().height() - 15) / 2, label->frame().width() + 5, 15});
    chip->setTitle(text);
    chip->titleLabel()->setFont(graphics::Font::systemFont(9));
    chip->setTitleColor(colour);
    chip->setBackgroundColor(graphics::Color::clear());
    chip->setAccessibilityIdentifier("photoPost.chip");
    bar->addSubview(chip);
    // A tag outline 5 points out from the title, square at the top-left with
    // a small ring in that corner.
    const ui::Rect bounds = chip->bounds();
    auto outline = ui::ShapeLayer::create();
    outline->setFrame(chip->frame());
    outline->setPath(graphics::BezierPath::roundedRect(
        ui::Rect{bounds.x() - 5, bounds.y() - 5, bounds.width() + 10, bounds.height() + 10},
        graphics::BezierPath::kTopRight | graphics::BezierPath::kBottomLeft | graphics::BezierPath::kBottomRight, 5));
    outline->setStrokeColor(colour);
    outline->setFillColor(graphics::Color::clear());
    outline->setLineWidth(1);
    auto dot = ui::ShapeLayer::create();
    dot->setFrame(chip->frame());
    dot->setPath(graphics::BezierPath::circle({bounds.x(), bounds.y()}, 1.5));
    dot->setStrokeColor(colour);
    dot->setFillColor(graphics::Color::clear());
    dot->setLineWidth(0.5);
    bar->layer()->addSublayer(outline);
    bar->layer()->addSublayer(dot);
    // The 10 points cover the outline's 5 on both sides and the 8 are the gap between outlines.
    // Text 30 points wide makes a chip of 35, so the next one starts at 17 + 53 = 70.
    x += chip->frame().width() + 10 + 8;
  }
  // Without tags the bar is hidden, which uncovers the row's icon and caption beneath it.
  bar->setHidden(count == 0);
  _tagsView->addSubview(bar);
}

// Gives the tags as JSON text, indented by two, from position to text. No tags give an empty
// string rather than an empty object.
std::string PhotoPostViewControler::arrTag() const {
  if (_tagsDic.empty()) return "";
  Value tags = Value::object();
  for (const auto& [position, text] : _tagsDic) tags[position] = text;
  return tags.dump(2);
}

// The picker receives the current selection, so photos chosen earlier are still selected and its
// result can replace the list as a whole.
void PhotoPostViewControler::openPhotoPicker() {
  auto picker = JKImagePickerController::create();
  picker->delegate = std::weak_ptr<JKImagePickerControllerDelegate>(self());
  picker->showsCancelButton = true;
  picker->allowsMultipleSelection = true;
  picker->minimumNumberOfSelection = 1;
  picker->maximumNumberOfSelection = kMaxPhotos;
  *picker->selectedAssetArray = _selectedAssetArray;
  presentViewController(ui::NavigationController::create(picker), true);
}

void PhotoPostViewControler::imagePickerControllerDidSelectAssets(JKImagePickerController&, const Assets& assets,
                                                                  bool) {
  takeSelection(assets);
}

void PhotoPostViewControler::imagePickerControllerDidCancel(JKImagePickerController&) {
  // Cancelling leaves both lists untouched; the strip is only drawn again from them after the
  // picker has gone.
  dismissViewController(true, foundation::guard(weak_from_this(), [this] { reloadStrip(); }));
}

void PhotoPostViewControler::photoBrowserDidFinishNewArray(KPPhotoBrowser&, const Assets& assets) {
  takeSelection(assets);
}

// Sets both lists from the same assets, which keeps them parallel. The assets must not be null, as
// their identity is read here. The thumbnail source is told of the new selection before the strip
// is laid out, because reloadStrip asks it for pictures.
void PhotoPostViewControler::takeSelection(const Assets& assets) {
  _selectedAssetArray = assets;
  _dataIDs.clear();
  for (const auto& asset : assets) _dataIDs.push_back(asset->identity());
  _thumbnails->keepFor(assets);
  // An empty selection is laid out at once; otherwise the layout waits for the next turn of the
  // main queue.
  if (assets.empty()) {
    relayStrip(true);
    return;
  }
  foundation::dispatch::main().async(foundation::guard(weak_from_this(), [this] { relayStrip(true); }));
}

void PhotoPostViewControler::showThumbnail(const std::string& imgID,
                                           const std::shared_ptr<const graphics::Image>& image) {
  for (const auto& cell : _cells) {
    // Cells are matched by id, so a thumbnail whose photo has left the strip changes nothing.
    if (cell->imgID == imgID) cell->imageView()->setImage(image);
  }
}

// Discards the cells and makes one per id, in order, so that a cell's index equals its photo's
// index in both lists. stripDidMove relies on this.
void PhotoPostViewControler::reloadStrip() {
  for (const auto& cell : _cells) cell->removeFromSuperview();
  _cells.clear();
  const double side = thumbnailSide();
  auto weak = std::weak_ptr<PhotoPostViewControler>(self());
  for (std::size_t index = 0; index < _dataIDs.size(); ++index) {
    // Cells stand side plus 7 apart after a margin of 8: with a side of 115 they start at 8, 130
    // and 252.
    auto cell = DragCollectionCell::create(ui::Rect{8 + static_cast<double>(index) * (side + 7), 8, side, side});
    cell->imgID = _dataIDs[index];
    cell->imageView()->setImage(_thumbnails->thumbnail(cell->imgID));
    nameCell(*cell, index);
    // The closures capture the id, not the index. A drag reorders the cells without making them
    // again, so a captured index would then point at another photo.
    const std::string imgID = cell->imgID;
    cell->delBtn()->onClick = [weak, imgID](ui::Control&) {
      if (auto screen = weak.lock()) screen->deletePhotoWithID(imgID);
    };
    cell->imageView()->addGestureRecognizer(ui::TapGestureRecognizer::create([weak, imgID](ui::GestureRecognizer&) {
      auto screen = weak.lock();
      if (!screen) return;
      // The place is looked up at the moment of the tap, so the browser opens on the right page
      // after a reorder. An id that is no longer listed is ignored.
      const auto found = std::find(screen->_dataIDs.begin(), screen->_dataIDs.end(), imgID);
      if (found != screen->_dataIDs.end()) screen->previewPhotoAt(static_cast<std::size_t>(found - screen->_dataIDs.begin()));
    }));
    _collectionView->addSubview(cell);
    _cells.push_back(cell);
  }
  // The drag helper must be given the new cells each time, since the ones it knew have just been
  // taken off the strip.
  _dragReorder->setCells({_cells.begin(), _cells.end()});
}

void PhotoPostViewControler::nameCell(DragCollectionCell& cell, std::size_t index) {
  const std::string identifier = "photoPost.photo." + std::to_string(index);
  cell.setAccessibilityIdentifier(identifier);
  cell.imageView()->setAccessibilityIdentifier(identifier + ".picture");
  cell.delBtn()->setAccessibilityIdentifier(identifier + ".delete");
}

// Rebuilds the cells, then places the add button behind the last one and fits the content size.
// With scrolling set, the strip also moves so that the button's place comes into view.
void PhotoPostViewControler::relayStrip(bool scrolling) {
  reloadStrip();
  const double side = thumbnailSide();
  const std::size_t count = _dataIDs.size();
  auto frame = _btnAddPhone->frame();
  // With three photos and a side of 115 the button starts at 3 * 122 + 8 = 374. The cap of 8 stops
  // it from moving beyond the ninth place.
  frame.origin.x = static_cast<double>(std::min<std::size_t>(count, 8)) * (side + 7) + 8;
  _btnAddPhone->setFrame(frame);
  _btnAddPhone->setAlpha(count < kMaxPhotos ? 1 : 0);
  _btnAddPhone->setHidden(count >= kMaxPhotos);
  // Normally the content ends 8 points after the add button: 374 + 114 + 8 = 496 in the example
  // above. At the photo limit the button is hidden, so the width must also cover the last cell.
  const double contentWidth = std::max(frame.maxX() + 8, count >= kMaxPhotos ? 8 + count * (side + 7) + 1 : 0.0);
  _collectionView->setContentSize({contentWidth, _collectionView->bounds().height()});
  if (scrolling) {
    const double visibleRight = frame.maxX() + 8;
    // On a strip 375 wide that example scrolls to 496 - 375 = 121. Content narrower than the strip
    // would give a negative offset, which is held at 0.
    const double offset = std::max(0.0, visibleRight - _collectionView->bounds().width());
    _collectionView->setContentOffset({offset, 0}, true);
  }
}

// For a move that did not come from a drag: the cells have not moved on screen, so they are built
// again. stripDidMove handles the other case.
void PhotoPostViewControler::moveItem(std::size_t from, std::size_t to) {
  if (!moveData(from, to)) return;
  reloadStrip();
}

// Runs after a drag. The cell list gets the same move as the data lists, and the cells keep their
// views and pictures. Rebuilding is not needed.
void PhotoPostViewControler::stripDidMove(std::size_t from, std::size_t to) {
  if (!moveData(from, to)) return;
  // The cells moved themselves; only their ids follow their new places.
  auto cell = _cells[from];
  _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(from));
  _cells.insert(_cells.begin() + static_cast<std::ptrdiff_t>(to), cell);
  for (std::size_t index = 0; index < _cells.size(); ++index) nameCell(*_cells[index], index);
}

// Returns false and changes nothing when a place is out of range or both are equal. Only the asset
// list is checked, so the id list must have the same length.
bool PhotoPostViewControler::moveData(std::size_t from, std::size_t to) {
  if (from >= _selectedAssetArray.size() || to >= _selectedAssetArray.size() || from == to) return false;
  auto moveOne = [from, to](auto& list) {
    auto item = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The item is taken out before it is put back, so "to" is its final index: moving 0 to 2 turns
    // a, b, c, d into b, c, a, d.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), item);
  };
  moveOne(_selectedAssetArray);
  moveOne(_dataIDs);
  return true;
}

// Takes the photo out of both lists by id, then lets the thumbnail source adapt to what is left.
// The strip is laid out without scrolling to the end, so the user is not pulled away from where
// they deleted.
void PhotoPostViewControler::deletePhotoWithID(const std::string& imgID) {
  std::erase(_dataIDs, imgID);
  const auto asset = std::find_if(_selectedAssetArray.begin(), _selectedAssetArray.end(),
                                  [&](const auto& candidate) { return candidate->identity() == imgID; });
  if (asset != _selectedAssetArray.end()) _selectedAssetArray.erase(asset);
  _thumbnails->keepFor(_selectedAssetArray);
  relayStrip(false);
}

// The browser works on the selection it is given here; its edited list comes back through
// photoBrowserDidFinishNewArray and replaces the current one.
void PhotoPostViewControler::previewPhotoAt(std::size_t index) {
  auto browser = KPPhotoBrowser::create(ui::Screen::mainScreen().bounds());
  browser->kpDelegate = std::weak_ptr<KPPhotoBrowserDelegate>(self());
  browser->setCurrentPage(static_cast<long>(index));
  browser->setSelectedAssetArray(_selectedAssetArray);
  browser->show(true);
}

// The checks run from network to text length, and the first that fails shows its message and
// stops. The length is measured on the trimmed text, but the request carries the text as typed.
void PhotoPostViewControler::sendPost() {
  view()->endEditing(true);
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const auto length = foundation::text::utf16Length(trimmedText(_textView->text()));
  if (length < kMinLength) {
    UIViewControllerKP_helper::showMessage(*this, kTooShortText);
    return;
  }
  if (length > kMaxLength) {
    UIViewControllerKP_helper::showMessage(*this, kTooLongText);
    return;
  }
  UIViewControllerKP_helper::showMBHudProgressH(*this, 0, "正在上传");
  foundation::debugLog(std::string(71, '-') + "准备上传");
  // The server is told the number of photos before any is uploaded. That number comes from the ids
  // while uploadPhotos sends the assets, another reason why the two lists must match.
  MHXfrCirclePostRequests::plaza_2_9_PrepareWorksByUserid(
      UserManager::userid(), std::to_string(_dataIDs.size()), _textView->text(), _thid, arrTag(), Value(), "",
      "photoPost", "0",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A refusal by the server shows its own message. The screen stays open
                          // with text, tags and photos in place, so the user can send again.
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMBHudError(*this, "发布失败",
                                                                      foundation::stringValue(reply, "msg"));
                            return;
                          }
                          const Value data = foundation::dictValue(reply, "data");
                          // Without photos the post is complete with this reply. The upload is not
                          // started, because the uploader reports an empty list as a failure.
                          if (_selectedAssetArray.empty()) {
                            finishPosting(data);
                          } else {
                            uploadPhotos(data);
                          }
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          foundation::debugLog("发送失败 -- error :" + error.description());
                          UIViewControllerKP_helper::showMBHudError(*this, "发布失败", "");
                        }),
      false);
}

// The end point must be set before setupMyEnvironment, which builds the client from it, and the
// upload fails at once without a client. The reply's data also supplies the bucket, the key prefix
// and the work id.
void PhotoPostViewControler::uploadPhotos(const Value& data) {
  auto& uploader = ObjectStorageUploader::sharedInstance();
  uploader.setEndPoint("https://" + foundation::stringValue(data, "endpoint"));
  uploader.setupMyEnvironment();
  uploader.uploadImgObjectAsync(
      _selectedAssetArray, data,
      foundation::guard(weak_from_this(),
                        [this](double fraction) {
                          foundation::debugLog(std::string(71, '-') + "上传中 - " + std::to_string(fraction));
                          UIViewControllerKP_helper::showMBHudProgressH(*this, fraction, "正在上传");
                        }),
      foundation::guard(weak_from_this(), [this, data](bool success, const Value&) {
        // The reply's data was copied into this closure because the outcome arrives long after
        // uploadPhotos has returned, and finishPosting still needs the ticket count from it.
        if (success) {
          finishPosting(data);
        } else {
          UIViewControllerKP_helper::showMBHudError(*this, "发布失败", "");
        }
      }));
}

void PhotoPostViewControler::finishPosting(const Value& data) {
  UIViewControllerKP_helper::showMBHudSuccess(*this, "发布成功", composerSuccessDetail(data));
  // The success block may make its owner drop the screen, so this reference keeps it alive until
  // closeScreen has been called.
  auto protector = self();
  if (_successBlock) _successBlock(true);
  closeScreen();
}

// The pop waits for the next turn of the main queue, so the tap or callback that asked for it
// finishes first. The navigation controller is looked up then; without one nothing happens.
void PhotoPostViewControler::closeScreen() {
  foundation::dispatch::main().async(foundation::guard(weak_from_this(), [this] {
    if (auto navigation = navigationController()) navigation->popViewController(true);
  }));
}
