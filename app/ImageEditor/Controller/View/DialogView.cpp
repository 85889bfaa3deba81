/*
 * Builds a bubble from a picture view that carries the text label and three corner handles, and
 * turns touches on them into moves, turns, scaling, selection and deletion. Geometry goes through
 * setScale(), which lays everything out again from the stored scale, angle and style ratios.
 * Selection goes through setActiveTextView(), which switches the handles of the old and new bubble
 * and posts notifications that other code can follow. A bubble can be saved with archive() and
 * rebuilt with getInstanceWithModel().
 */
#include "app/ImageEditor/Controller/View/DialogView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ImageEditor/Model/DialogViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Only proportions are taken from these numbers, so a bubble keeps the look of its picture at
// whatever scale it has.
struct BubbleStyle {
  foundation::Rect labelFrame;
  foundation::Point sizeRatio;
};

// The label's place on each bubble picture, and the picture's size as a
// multiple of the label's.
const BubbleStyle kBubbleStyles[] = {
    {{18, 28, 115, 64}, {1.5, 1.88}}, {{25, 36, 140, 78}, {1.4, 2.0}},  {{18, 31, 130, 73}, {1.4, 1.8}},
    {{18, 31, 125, 74}, {1.5, 1.72}}, {{22, 23, 115, 71}, {1.4, 1.82}}, {{8, 8, 131, 85}, {1.12, 1.18}},
    {{21, 23, 110, 66}, {1.36, 2.05}}, {{26, 21, 101, 62}, {1.45, 1.73}}, {{49, 52, 95, 40}, {2.0, 3.5}},
    {{21, 40, 151, 77}, {1.4, 2.08}},
};
constexpr double kHandleSize = 20;

// Holds a strong reference, so the active bubble stays alive until another one or null replaces
// it. The pointer itself is allocated once and never freed, so no bubble is destroyed by static
// cleanup at exit.
std::shared_ptr<DialogView>& activeBubble() {
  static auto* bubble = new std::shared_ptr<DialogView>();
  return *bubble;
}

std::shared_ptr<ui::Button> makeHandle(const char* picture, const char* identifier) {
  auto handle = ui::Button::create(ui::ButtonType::custom);
  handle->setImage(graphics::Image::named(picture));
  handle->setFrame({0, 0, kHandleSize, kHandleSize});
  handle->setAccessibilityIdentifier(identifier);
  // Negative insets widen the touch area beyond the picture: 20 points on each side make a
  // 20-point handle react over 60 by 60.
  handle->setHitTestInsets({-20, -20, -20, -20});
  return handle;
}

}  // namespace

// setup() cannot run in the constructor, since shared_from_this() needs an owning shared_ptr
// first.
std::shared_ptr<DialogView> DialogView::create() {
  auto bubble = std::shared_ptr<DialogView>(new DialogView());
  bubble->setup();
  return bubble;
}

DialogView::DialogView() = default;

// Creates the subviews before anything that touches them; setScale() and setActive() come last
// because they use the label, the picture view and all three handles. The handlers capture the
// bubble weakly, as the bubble's own subviews keep them.
void DialogView::setup() {
  setAccessibilityIdentifier("editor.bubble");
  _bgImageView = ui::ImageView::create(foundation::Rect{});
  _bgImageView->setUserInteractionEnabled(true);
  addSubview(_bgImageView);
  _dialogLabel = ui::Label::create();
  _dialogLabel->setFrame({20, 20, _originalSize.width, _originalSize.height});
  _dialogLabel->setNumberOfLines(0);
  _dialogLabel->setTextAlignment(graphics::TextAlignment::center);
  _dialogLabel->setBackgroundColor(graphics::Color::clear());
  _dialogLabel->setTextColor(graphics::Color::black());
  _dialogLabel->setFont(graphics::Font::systemFont(17));
  _dialogLabel->setUserInteractionEnabled(true);
  _dialogLabel->layer()->setBorderColor(graphics::Color::black());
  _dialogLabel->setAccessibilityIdentifier("editor.bubble.label");
  _bgImageView->addSubview(_dialogLabel);
  _editButton = makeHandle("icon_edit", "editor.bubble.edit");
  _deleteButton = makeHandle("icon_delete", "editor.bubble.delete");
  _circleView = makeHandle("icon_circle", "editor.bubble.circle");
  for (const auto& handle : {_editButton, _deleteButton, _circleView}) _bgImageView->addSubview(handle);
  setText("");

  const std::weak_ptr<DialogView> weak = std::static_pointer_cast<DialogView>(shared_from_this());
  auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->labelTapped();
  });
  _dialogLabel->addGestureRecognizer(tap);
  _editButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->labelTapped();
  };
  _deleteButton->onClick = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->deleteTapped();
  };
  auto move = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    auto self = weak.lock();
    auto canvas = self ? self->superview() : nullptr;
    if (!canvas) return;
    auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
    // The translation counts from the start of the drag, so the centre is remembered once and each
    // step is added to that, not to the previous position.
    if (pan.state() == ui::GestureRecognizer::State::began) {
      setActiveTextView(self);
      self->_initialPoint = self->center();
    }
    const foundation::Point moved = pan.translationInView(canvas.get());
    self->setCenter({self->_initialPoint.x + moved.x, self->_initialPoint.y + moved.y});
  });
  _dialogLabel->addGestureRecognizer(move);
  auto turn = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
    auto self = weak.lock();
    auto canvas = self ? self->superview() : nullptr;
    if (!canvas) return;
    auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
    if (pan.state() == ui::GestureRecognizer::State::began) {
      // The handle's centre is in picture-view coordinates and is converted to the canvas, where
      // the bubble's centre and the pan's translation are measured too.
      self->beginHandleDrag(self->_circleView->superview()->convertPoint(self->_circleView->center(), canvas.get()));
    }
    self->moveHandleDrag(pan.translationInView(canvas.get()));
  });
  _circleView->addGestureRecognizer(turn);

  _allInvalid = foundation::NotificationCenter::defaultCenter().addObserver(
      kDidAllInvalidNotification, [weak](const foundation::Notification&) {
        if (auto self = weak.lock()) self->invalidActive();
      });
  setScale(1);
  setActive(false);
}

// setArg() only stores the angle; a later setScale() applies it. The second setScale() also runs
// after the centre is set and keeps that centre, and it turns the bubble even when the style index
// is out of range and changeStyleWithIndex() returns early. A font size of zero or less becomes
// 17.
std::shared_ptr<DialogView> DialogView::getInstanceWithModel(const DialogViewModel& model) {
  auto bubble = create();
  bubble->setScale(model.scale);
  bubble->setArg(model.arg);
  bubble->setText(model.text);
  bubble->setFont(graphics::Font::systemFont(model.fontSize > 0 ? model.fontSize : 17));
  bubble->setCenter(model.center);
  bubble->setScale(model.scale);
  bubble->changeStyleWithIndex(model.index);
  return bubble;
}

std::shared_ptr<DialogView> DialogView::activeTextView() { return activeBubble(); }

// Passing null deselects: the old bubble loses its handles, and besides the change notification
// the "all invalid" one goes out, which makes each living bubble run invalidActive().
void DialogView::setActiveTextView(const std::shared_ptr<DialogView>& bubble) {
  auto& current = activeBubble();
  // Being the current bubble is not enough to skip the work: invalidActive() hides the handles but
  // leaves the pointer in place, so such a bubble must be switched on again.
  if (bubble && current == bubble && bubble->active()) return;
  if (current) current->setActive(false);
  current = bubble;
  if (bubble) {
    bubble->setActive(true);
    if (auto parent = bubble->superview()) parent->bringSubviewToFront(bubble);
  }
  auto& center = foundation::NotificationCenter::defaultCenter();
  center.postAsync(foundation::NotificationCenter::make(kDidChangeNotification, bubble));
  if (!bubble) center.postAsync(kDidAllInvalidNotification);
}

// Walks up the chain of superviews, so a label or handle counts as well as the bubble itself. Null
// gives false.
bool DialogView::isPartOfBubble(const ui::View* view) {
  for (const ui::View* v = view; v; v = v->superview().get()) {
    if (dynamic_cast<const DialogView*>(v)) return true;
  }
  return false;
}

// The placeholder goes to the label only. _text stays empty, so text() and archive() do not return
// the placeholder as if the user had typed it.
void DialogView::setText(const std::string& text) {
  _text = text;
  _dialogLabel->setText(text.empty() ? kPlaceholderText : text);
}

graphics::Font DialogView::font() const { return _dialogLabel->font(); }

void DialogView::setFont(const graphics::Font& font) { _dialogLabel->setFont(font); }

// Starts from the label's present size and clamps to 12 through 112: 17 with -10 gives 12, and 17
// with 10 gives 27.
void DialogView::changeFontSizeWithIncrement(std::int64_t increment) {
  const double size = std::clamp(font().pointSize() + static_cast<double>(increment), kMinimumFontSize,
                                 kMaximumFontSize);
  setFont(graphics::Font::systemFont(size));
}

// Style -1 means no picture and borrows the proportions of entry 0. An index outside -1 to 9 is
// only stored, for styleIndex() and archive(); picture and proportions stay as they were.
void DialogView::changeStyleWithIndex(std::int64_t index) {
  if (index < -1 || index > 9) {
    _styleIndex = index;
    return;
  }
  const BubbleStyle& style = kBubbleStyles[index < 0 ? 0 : index];
  _styleIndex = index;
  _bgImageView->setImage(index < 0 ? nullptr
                                   : graphics::Image::named(foundation::StringFormat::format("bg_dialog_0%lu", {index})));
  const foundation::Rect& label = style.labelFrame;
  _sizeRatio = style.sizeRatio;
  // Label centre as a fraction of the bubble's size. For style 0, x is (18 + 57.5) / (115 * 1.5),
  // about 0.438; at scale 1 the bubble is 220.5 wide, which puts the label's centre near 96.5.
  _centerRatio = {(label.x() + label.width() / 2) / (label.width() * _sizeRatio.x),
                  (label.y() + label.height() / 2) / (label.height() * _sizeRatio.y)};
  if (index < 0) _dialogLabel->setAlpha(0.65);
  setScale(_scale);
  // The label's background depends on the style, so the current state is applied again after a
  // style change.
  setActive(active());
}

// Sizes the label from its 147 by 100 base, then the bubble as a multiple of the label. At scale 1
// with the initial ratio 1.3 the label is 147 by 100 and the bubble 191.1 by 130. The centre is
// kept, so the bubble grows and shrinks in place.
void DialogView::setScale(double scale) {
  _scale = scale;
  const foundation::Point keep = center();
  // On the first call the bubble has no size and so no centre worth keeping; it then stays where
  // its frame begins.
  const bool placed = bounds().width() > 0;
  // The rotation is taken off before the frame is set, since the frame of a rotated view is its
  // bounding box and not its own size. It is put back once the layout is done.
  setTransform(foundation::AffineTransform::identity());
  const foundation::Size label{_originalSize.width * scale, _originalSize.height * scale};
  const foundation::Size bubble{label.width * _sizeRatio.x, label.height * _sizeRatio.y};
  setFrame({frame().x(), frame().y(), bubble.width, bubble.height});
  if (placed) setCenter(keep);
  _bgImageView->setFrame({0, 0, bubble.width, bubble.height});
  _dialogLabel->setFrame({0, 0, label.width, label.height});
  // Until a style has been applied there is no ratio, and the label sits 20 points in from the top
  // left.
  if (_centerRatio.x == 0 && _centerRatio.y == 0) {
    _dialogLabel->setCenter({20 + label.width / 2, 20 + label.height / 2});
  } else {
    _dialogLabel->setCenter({_centerRatio.x * bubble.width, _centerRatio.y * bubble.height});
  }
  setTransform(foundation::AffineTransform::rotation(_arg));
  refreshUI();
}

// Puts the handles on the label's corners, not the picture's: circle bottom right, edit bottom
// left, delete top right. Must follow each change of the label's frame.
void DialogView::refreshUI() {
  const foundation::Rect label = _dialogLabel->frame();
  _circleView->setCenter({label.x() + label.width(), label.y() + label.height()});
  _editButton->setCenter({label.x(), label.y() + label.height()});
  _deleteButton->setCenter({label.x() + label.width(), label.y()});
}

// Changes only this bubble's look; the app-wide choice belongs to setActiveTextView(). A bubble
// without a picture gets a translucent white backing while active.
void DialogView::setActive(bool active) {
  _deleteButton->setHidden(!active);
  _editButton->setHidden(!active);
  _circleView->setHidden(!active);
  _dialogLabel->layer()->setBorderWidth(active ? 1 : 0);
  const bool plain = _styleIndex < 0;
  _dialogLabel->setBackgroundColor(plain && active ? graphics::Color::whiteColor().withAlpha(0.65)
                                                   : graphics::Color::clear());
}

// There is no separate flag: the delete handle's visibility is the state.
bool DialogView::active() const { return !_deleteButton->isHidden(); }

// Also lets a surrounding scroll view scroll again. The app-wide pointer is left alone.
void DialogView::invalidActive() {
  setActive(false);
  if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(superview())) scroll->setScrollEnabled(true);
}

foundation::Rect DialogView::labelFrame() const { return _dialogLabel->frame(); }

std::shared_ptr<DialogViewModel> DialogView::archive() const {
  auto model = std::make_shared<DialogViewModel>();
  model->index = _styleIndex;
  model->text = _text;
  model->fontSize = font().pointSize();
  model->scale = _scale;
  model->arg = _arg;
  model->center = center();
  return model;
}

// Records the state at the start of a drag, which moveHandleDrag() measures against. A handle
// right on the centre would give distance 0, so 1 is used to keep the later division valid.
void DialogView::beginHandleDrag(foundation::Point start) {
  _handleStart = start;
  const foundation::Point c = center();
  _startDistance = std::hypot(start.x - c.x, start.y - c.y);
  if (_startDistance <= 0) _startDistance = 1;
  _startAngle = std::atan2(start.y - c.y, start.x - c.x);
  _initialArg = _arg;
  _initialScale = _scale;
}

// Takes the whole translation since the start, not a step. The angle grows by as much as the
// finger has turned around the centre, and the scale follows the distance: from 100 to 150 points
// away, scale 1 becomes 1.5. Values under 0.5 are raised to 0.5.
void DialogView::moveHandleDrag(foundation::Point translation) {
  const foundation::Point c = center();
  const double x = _handleStart.x + translation.x - c.x;
  const double y = _handleStart.y + translation.y - c.y;
  _arg = std::atan2(y, x) + _initialArg - _startAngle;
  const double scale = std::hypot(x, y) * _initialScale / _startDistance;
  setScale(std::max(scale, kMinimumScale));
}

void DialogView::labelTapped() {
  auto self = std::static_pointer_cast<DialogView>(shared_from_this());
  // Tested before the bubble is activated, so the first tap only selects and a tap on an already
  // active bubble posts the tap notification.
  if (active()) {
    foundation::NotificationCenter::defaultCenter().postAsync(foundation::NotificationCenter::make(kDidTapNotification, self));
  }
  setActiveTextView(self);
}

// Hands the selection to a neighbour before leaving the canvas: the nearest bubble above in
// subview order, otherwise the nearest below. With bubbles A, B, C, deleting B selects C and
// deleting C selects B. With none left, null is passed and everything is deselected.
void DialogView::deleteTapped() {
  auto self = std::static_pointer_cast<DialogView>(shared_from_this());
  auto canvas = superview();
  std::shared_ptr<DialogView> next;
  if (canvas) {
    const auto& siblings = canvas->subviews();
    const auto here = std::find(siblings.begin(), siblings.end(), self);
    for (auto it = here == siblings.end() ? siblings.end() : here + 1; it != siblings.end() && !next; ++it) {
      next = std::dynamic_pointer_cast<DialogView>(*it);
    }
    // A reverse iterator made from here starts at the element just before it, so the bubble being
    // deleted is not found again.
    for (auto it = std::make_reverse_iterator(here); it != siblings.rend() && !next; ++it) {
      next = std::dynamic_pointer_cast<DialogView>(*it);
    }
  }
  // Comes after the search, because it brings the chosen bubble to the front and so reorders the
  // siblings.
  setActiveTextView(next);
  removeFromSuperview();
}
