/*
 * Builds and runs the bookcase's top bar: two page titles with update dots and a sliding indicator
 * on the left, three icon buttons on the right. Taps and calls from code both go through
 * setSelectIndex, which updates the buttons first and then tells the delegate. Edit mode has a
 * second path: the bar observes the edit button's selected flag, so its layout follows that flag
 * whoever changes it. Buttons are told apart by tag, which is kFirstButtonTag plus the index.
 */
#include "app/BookCase/CollectionNaviBar.h"

#include "app/BookCase/BookCaseEditButton.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kNaviBarIconWidth = 23;
constexpr double kNaviBarIconHeight = 20;
constexpr double kNaviBarEditingWidth = 29;
constexpr double kNaviBarEditingHeight = 15;
constexpr double kNaviBarIconGap = 24;
constexpr double kNaviBarEditGapAfterEditing = 33;
constexpr double kNaviBarSide = 12;
constexpr double kNaviBarTitleGap = 33;
constexpr double kNaviBarDotSize = 8;

}  // namespace

std::shared_ptr<CollectionNaviBar> CollectionNaviBar::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<CollectionNaviBar> bar(new CollectionNaviBar(frame));
  // Runs after the shared pointer exists, because the views' callbacks take weak pointers from
  // sharedView(), which a constructor could not supply.
  bar->buildViews();
  return bar;
}

// The middle moved down by 10 points: a bar 64 points high gives 42.
double CollectionNaviBar::titleCenterY() const { return frame().height() * 0.5 + 10; }

std::shared_ptr<ui::Button> CollectionNaviBar::makeButton(long index) {
  std::shared_ptr<ui::Button> button;
  if (index == editIndex) {
    // The edit index needs this type: buildViews casts the result to it without a check and
    // observes its selection.
    button = BookCaseEditButton::create();
  } else {
    button = ui::Button::create(ui::ButtonType::custom);
  }
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"), ui::ControlState::normal);
  // Disabled is the look of the current page's title, not of an unavailable one, hence the darker
  // colour.
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::disabled);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*button, 5, 10, 5, 10);
  button->setTag(kFirstButtonTag + index);
  // The bar owns the button and the button owns this callback, so the bar is held weakly to avoid
  // a cycle.
  std::weak_ptr<CollectionNaviBar> weak = std::static_pointer_cast<CollectionNaviBar>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                      btnClick(static_cast<ui::Button&>(sender));
                    }));
  addSubview(button);
  return button;
}

// The dot lines up with the title's right edge and reaches 3 points below its top: a title ending
// at x 50 with its top at 30 gets a dot from 42 to 50 across and from 25 to 33 down. The title
// must have its final frame before this is called, as the dot is placed once.
std::shared_ptr<ui::View> CollectionNaviBar::makeUpdateDot(const ui::Button& title) {
  const ui::Rect titleFrame = title.frame();
  auto dot = ui::View::create({titleFrame.maxX() - kNaviBarDotSize, titleFrame.minY() + 3 - kNaviBarDotSize,
                               kNaviBarDotSize, kNaviBarDotSize});
  dot->setBackgroundColor(graphics::Color::rgba(1, 0, 0));
  dot->layer()->setCornerRadius(kNaviBarDotSize / 2);
  dot->setClipsToBounds(true);
  dot->setHidden(true);
  addSubview(dot);
  return dot;
}

// Order matters, since frames are derived from earlier ones: the novel title from the comic title,
// and the icons from right to left. With a width of 375, history starts at 375 - 12 - 23 = 340,
// download at 340 - 24 - 23 = 293 and edit at 293 - 24 - 23 = 246.
void CollectionNaviBar::buildViews() {
  setBackgroundColor(graphics::Color::whiteColor());
  const double centerY = titleCenterY();
  const double barWidth = frame().width();

  auto comic = makeButton(comicIndex);
  comic->setTitle(std::string(kComicTitle));
  // The title must be set before this; the frame below keeps the fitted size and only moves it.
  comic->sizeToFit();
  comic->setFrame({kNaviBarSide, centerY - comic->frame().height() / 2, comic->frame().width(),
                   comic->frame().height()});
  _comicBtn = comic;

  auto novel = makeButton(novelIndex);
  novel->setTitle(std::string(kNovelTitle));
  novel->sizeToFit();
  novel->setFrame({comic->frame().maxX() + kNaviBarTitleGap, centerY - novel->frame().height() / 2,
                   novel->frame().width(), novel->frame().height()});
  _novelBtn = novel;

  _isComicUpdateView = makeUpdateDot(*comic);
  _isNovelUpdateView = makeUpdateDot(*novel);

  auto history = makeButton(historyIndex);
  history->setImage(graphics::Image::named("icon_collect_history"));
  history->setAccessibilityIdentifier("bookcaseHistory");
  history->setFrame({barWidth - kNaviBarSide - kNaviBarIconWidth, centerY - kNaviBarIconHeight / 2,
                     kNaviBarIconWidth, kNaviBarIconHeight});
  _historyBtn = history;

  auto download = makeButton(downloadIndex);
  download->setImage(graphics::Image::named("icon_collect_download"));
  download->setAccessibilityIdentifier("bookcaseDownload");
  download->setFrame({history->frame().minX() - kNaviBarIconGap - kNaviBarIconWidth,
                      centerY - kNaviBarIconHeight / 2, kNaviBarIconWidth, kNaviBarIconHeight});
  _downloadBtn = download;

  auto edit = std::static_pointer_cast<BookCaseEditButton>(makeButton(editIndex));
  edit->setImage(graphics::Image::named("icon_collect_edit"));
  edit->setAccessibilityIdentifier("bookcaseEdit");
  const auto done = graphics::Image::named("icon_collect_edit_complete");
  edit->setImage(done, ui::ControlState::selected);
  // Set for the combined state too, so that the finished picture stays while a finger presses the
  // selected button.
  edit->setImage(done, ui::ControlState::selected | ui::ControlState::highlighted);
  edit->setFrame({download->frame().minX() - kNaviBarIconGap - kNaviBarIconWidth, centerY - kNaviBarIconHeight / 2,
                  kNaviBarIconWidth, kNaviBarIconHeight});
  _editBtn = edit;

  // Leaves 1 point free below: in a bar 64 points high it runs from 59 to 63. Its x of 0 is
  // provisional and is replaced by the centre of the comic title below.
  auto indicator = ui::View::create({0, frame().height() - 1 - 4, 23, 4});
  indicator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  indicator->layer()->setCornerRadius(2);
  indicator->setCenter({comic->center().x, indicator->center().y});
  addSubview(indicator);
  _selectView = indicator;

  // Observing the flag, rather than reacting to the tap, also catches a page that ends its edit
  // mode by itself.
  std::weak_ptr<CollectionNaviBar> weak = std::static_pointer_cast<CollectionNaviBar>(sharedView());
  _editObservation =
      edit->observeSelected(foundation::guard(weak, [this](bool, bool selected) { editBtnSelected(selected); }));
}

void CollectionNaviBar::btnClick(ui::Button& button) { setSelectIndex(button.tag() - kFirstButtonTag); }

// Edit, download and history act as toggles, while comic and novel choose a page. Any other index
// changes no button but is still stored and passed to the delegate.
void CollectionNaviBar::setSelectIndex(long index) {
  // Keeps the bar alive to the end of the method, even if an observer or the delegate drops the
  // last other reference to it.
  auto protector = sharedView();
  _selectIndex = index;
  const std::shared_ptr<ui::Button> buttons[] = {comicBtn(), novelBtn(), editBtn(), downloadBtn(), historyBtn()};
  // Relies on the three icon indices being consecutive.
  if (index >= editIndex && index <= historyIndex) {
    for (const auto& button : buttons) {
      if (!button) continue;
      // Flips the chosen button and deselects the other four, so choosing history while edit is
      // selected also ends edit mode. Choosing edit twice in a row turns it on and off again.
      button->setSelected(button->tag() == kFirstButtonTag + index ? !button->isSelected() : false);
    }
  } else if (index == comicIndex || index == novelIndex) {
    for (const auto& button : buttons) {
      if (!button) continue;
      if (button->tag() == kFirstButtonTag + index) {
        // The current title is disabled, so a second tap on it does nothing until the other title
        // is chosen.
        button->setEnabled(false);
        // Edit mode belongs to the page being left, so a change of page ends it.
        if (auto edit = editBtn()) edit->setSelected(false);
        auto indicator = selectView();
        const double x = button->center().x;
        // The indicator and the target x are captured by value, so the block does not need the bar
        // itself.
        ui::View::animate(kIndicatorDuration, [indicator, x] {
          if (indicator) indicator->setCenter({x, indicator->center().y});
        });
      } else {
        button->setEnabled(true);
      }
    }
  }
  // Comes last, so the delegate finds the buttons already in their new state.
  if (auto listener = delegate()) listener->didSelectBtnAtIndex(index);
}

// In edit mode only the finished button remains, moved to the right end of the bar. Download and
// history are hidden but keep their frames, which therefore serve as anchors in both directions.
void CollectionNaviBar::editBtnSelected(bool selected) {
  auto edit = editBtn();
  auto download = downloadBtn();
  auto history = historyBtn();
  if (!edit || !download || !history) return;
  const double centerY = titleCenterY();
  if (selected) {
    download->setHidden(true);
    history->setHidden(true);
    // Right edges are aligned: with a width of 375 history ends at 363, so the button starts at
    // 363 - 29 = 334.
    edit->setFrame({history->frame().maxX() - kNaviBarEditingWidth, centerY - kNaviBarEditingHeight / 2,
                    kNaviBarEditingWidth, kNaviBarEditingHeight});
  } else {
    edit->setFrame({download->frame().minX() - kNaviBarEditGapAfterEditing - kNaviBarIconWidth,
                    centerY - kNaviBarIconHeight / 2, kNaviBarIconWidth, kNaviBarIconHeight});
    download->setHidden(false);
    history->setHidden(false);
  }
}
