/*
 * Draws one page of emoticons as a grid and turns taps into delegate calls. pictureFrame maps a
 * cell number to a place and cellIndexAtPoint maps a point back to a cell number, both from the
 * current bounds, _rows and _columns, so drawing and tapping agree as long as the two use the same
 * grid. Changes of type, emoticons or size go through redraw, which rebuilds all the subviews and
 * hands their pictures to FacePictureLoader in one batch.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonView.h"

#include "app/General/Utility/FacePictureLoader.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonViewDelegate.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

// The recogniser is added once a shared_ptr owns the view, so that its callback can hold a weak
// handle; a strong one would keep the view alive through its own recogniser.
std::shared_ptr<TMEmoticonView> TMEmoticonView::initWithFrame(const ui::Rect& frame, long rows, long columns) {
  std::shared_ptr<TMEmoticonView> view(new TMEmoticonView(frame, rows, columns));
  std::weak_ptr<TMEmoticonView> weak = view;
  view->setAccessibilityIdentifier("emoticonFaces");
  view->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->handleTapAtPoint(recognizer.locationInView(self.get()));
  }));
  return view;
}

TMEmoticonView::TMEmoticonView(const ui::Rect& frame, long rows, long columns)
    : ui::View(frame), _rows(rows), _columns(columns) {
  setBackgroundColor(graphics::Color::clear());
}

// Replaces the rows and columns given at creation. Types 0 and 1 give 21 cells, 20 emoticons and
// the delete key; other types give 10 cells, 9 emoticons and the delete key.
void TMEmoticonView::setEmoticonType(unsigned long type) {
  _emoticonType = type;
  _rows = type <= 1 ? 3 : 2;
  _columns = type <= 1 ? 7 : 5;
  redraw();
}

void TMEmoticonView::setEmoticons(std::vector<std::shared_ptr<TMEmoticon>> emoticons) {
  _emoticons = std::move(emoticons);
  redraw();
}

// redraw adds subviews, which can ask for another layout, so the pages are rebuilt only when the
// size differs from the one last drawn.
void TMEmoticonView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (bounds().size != _drawnSize) redraw();
}

// Centres the picture in its cell, then shifts it 2 right and 1 down. On a 350 x 150 page of 3 x 7
// the cells are 50 x 50; cell 8 is row 1, column 1, and a 30 x 30 picture lands at x = 50 + 10 + 2
// = 62, y = 50 + 10 + 1 = 61.
ui::Rect TMEmoticonView::pictureFrame(long cell, ui::Size size) const {
  const double cellWidth = bounds().width() / static_cast<double>(_columns);
  const double cellHeight = bounds().height() / static_cast<double>(_rows);
  return {cellWidth * static_cast<double>(cell % _columns) + (cellWidth - size.width) / 2 + 2,
          cellHeight * static_cast<double>(cell / _columns) + (cellHeight - size.height) / 2 + 1, size.width,
          size.height};
}

void TMEmoticonView::redraw() {
  // Without emoticons nothing is drawn, not even the delete key, and handleTapAtPoint ignores taps
  // under the same condition.
  if (_emoticons.empty()) return;
  _drawnSize = bounds().size;
  while (!subviews().empty()) {
    auto last = subviews().back();
    last->removeFromSuperview();
  }
  // The highest cell number belongs to the delete key, so emoticons from this index on are neither
  // drawn nor tappable on this page.
  const long lastCell = _rows * _columns - 1;
  // The pictures are decoded on the workers and show when they arrive.
  std::vector<FacePictureLoader::Face> faces;
  for (long k = 0; k < lastCell && k < static_cast<long>(_emoticons.size()); ++k) {
    const TMEmoticon& emoticon = *_emoticons[static_cast<std::size_t>(k)];
    // An emoticon without a picture still uses up its cell number, which keeps the later pictures
    // in line with the index handleTapAtPoint uses.
    if (!emoticon.hasPicture()) continue;
    ui::Size size = foundation::sizeFromString(emoticon.size);
    // A picture wider than 50 gets a 50 x 50 frame; aspect fit keeps its proportions inside it.
    if (size.width > kMaxPictureSide) size = {kMaxPictureSide, kMaxPictureSide};
    auto view = ui::AnimatedImageView::create(pictureFrame(k, size));
    view->setContentMode(ui::ContentMode::scaleAspectFit);
    view->setClipsToBounds(true);
    // A key is tapped through this view's recogniser; the id lets scripts find it.
    view->setAccessibilityIdentifier("emoticonKey" + (emoticon.chs.empty() ? emoticon.ID : emoticon.chs));
    addSubview(view);
    faces.push_back({view, emoticon.webp.value_or("")});
  }
  auto deleteKey = ui::AnimatedImageView::create(pictureFrame(lastCell, {kDeleteKeySide, kDeleteKeySide}));
  deleteKey->setContentMode(ui::ContentMode::scaleAspectFit);
  deleteKey->setClipsToBounds(true);
  deleteKey->setAccessibilityIdentifier("emoticonDeleteKey");
  addSubview(deleteKey);
  faces.push_back({deleteKey, kDeleteKeyPicture});
  FacePictureLoader::load(std::move(faces));
}

// Truncation gives the column and row: on a 350 x 150 page of 3 x 7 the point (120, 70) is column
// 2, row 1, so cell 2 + 1 * 7 = 9.
long TMEmoticonView::cellIndexAtPoint(ui::Point point) const {
  const double cellWidth = bounds().width() / static_cast<double>(_columns);
  const double cellHeight = bounds().height() / static_cast<double>(_rows);
  return static_cast<long>(point.x / cellWidth) + static_cast<long>(point.y / cellHeight) * _columns;
}

void TMEmoticonView::handleTapAtPoint(ui::Point point) {
  if (_emoticons.empty()) return;
  // The delegate may drop this page during the callback, so a strong reference is held until the
  // method ends.
  auto protector = sharedView();
  const long cell = cellIndexAtPoint(point);
  const long lastCell = _rows * _columns - 1;
  auto receiver = delegate();
  if (!receiver) return;
  // The delete key is tested before the emoticons, so its cell deletes even if the list is long
  // enough to reach it. On a short last page the cells between the final emoticon and the delete
  // key match neither branch.
  if (cell == lastCell) {
    receiver->emoticonViewDidSelectDelete(*this);
  } else if (cell >= 0 && cell < lastCell && cell < static_cast<long>(_emoticons.size())) {
    receiver->emoticonViewDidSelectEmoticon(*this, _emoticons[static_cast<std::size_t>(cell)]);
  }
}
