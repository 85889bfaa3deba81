/*
 * Shows a list of replies in a table that is its own data source and delegate. create() wires
 * those links, the owner then fills the array and the flags, and the table's callbacks read row
 * counts, heights, cells and the header from that state. Taps travel outward: a cell reports to
 * didSelectAtSelectType() and the header button to refreshButtonClick(), and both pass the event
 * to a block if the owner has set one. A marked index path tints its row, and a separate one-shot
 * flag asks for a scroll to it.
 */
#include "app/Comments/KPComments/CommentReplyTableView.h"

#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

std::shared_ptr<CommentReplyTableView> CommentReplyTableView::create(const foundation::Rect& frame,
                                                                     ui::TableViewStyle style) {
  std::shared_ptr<CommentReplyTableView> table(new CommentReplyTableView(frame, style));
  // Both links are weak, so the table does not own itself. They need an existing shared_ptr, which
  // is why they are set here and not in the constructor.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(table));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(table));
  return table;
}

long CommentReplyTableView::numberOfRowsInSection(ui::TableView&, long) {
  // The footer shows under any reply: its state says whether more follow.
  if (auto footer = refreshFooter()) footer->setFooterHidden(_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> CommentReplyTableView::cellForRowAtIndexPath(ui::TableView&,
                                                                                const ui::IndexPath& indexPath) {
  // A cell from the reuse queue may still carry another row's look, so the delegate, line and
  // background below are set on each call, not only for new cells.
  auto cell = std::dynamic_pointer_cast<KPCommentsDetailCell>(dequeueReusableCell("myCell"));
  if (!cell) cell = KPCommentsDetailCell::initWithStyle("myCell");
  cell->setDelegate(std::weak_ptr<TMCommentsDetailCellDelegate>(
      std::static_pointer_cast<CommentReplyTableView>(sharedView())));
  if (auto line = cell->lineView()) line->setHidden(indexPath.row == 0);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) cell->setItemData(_dataArray[row]);
  // With no marked path no row is tinted. If the hex colour cannot be parsed, the marked row falls
  // back to clear like the others.
  const bool marked = _indexPathToDisplay && *_indexPathToDisplay == indexPath;
  cell->setBackgroundColor(marked ? UIColorHelp::colorWithHexString("fffce9").value_or(graphics::Color::clear())
                                  : graphics::Color::clear());
  if (_isShowAnimation) {
    // Cleared by the first cell built, even when no path is marked, so the path must be set before
    // the rows are asked for. Otherwise the request is used up without a scroll.
    _isShowAnimation = false;
    if (_indexPathToDisplay) {
      // After this pass of building rows: scrolling now would rebuild them mid-pass.
      const ui::IndexPath target = *_indexPathToDisplay;
      // The queued task holds the table weakly and the target by value: it does nothing once the
      // table is gone, and marking another reply meanwhile does not redirect it.
      std::weak_ptr<CommentReplyTableView> weak = std::static_pointer_cast<CommentReplyTableView>(sharedView());
      foundation::RunLoop::main().post([weak, target] {
        if (auto table = weak.lock()) table->scrollToRowAtIndexPath(target, ui::TableViewScrollPosition::middle, true);
      });
    }
  }
  return cell;
}

double CommentReplyTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cast turns a negative row into a huge number, so this one test covers both ends of the
  // range.
  if (row >= _dataArray.size()) return 0;
  return KPCommentsDetailCell::heightForCellMainStr(_dataArray[row]->mainCommentStr(), _dataArray[row]->maxWidth());
}

double CommentReplyTableView::heightForHeaderInSection(ui::TableView&, long) {
  // Tests the same flag as viewForHeaderInSection(): the two must agree, or a header view would
  // get no room or an empty band would appear.
  return _isTopBtnHide ? 0.01 : kTopHeaderHeight;
}

double CommentReplyTableView::heightForFooterInSection(ui::TableView&, long) { return 0.01; }

std::shared_ptr<ui::View> CommentReplyTableView::viewForHeaderInSection(ui::TableView&, long) {
  if (_isTopBtnHide) return nullptr;
  const double width = ui::Screen::mainScreen().bounds().width();
  auto outer = ui::View::create();
  outer->setFrame({0, 0, width, kTopHeaderHeight});
  outer->setBackgroundColor(graphics::Color::clear());
  auto inner = ui::View::create();
  inner->setFrame(outer->frame());
  inner->setBackgroundColor(graphics::Color::clear());
  outer->addSubview(inner);

  auto label = ui::Label::create();
  label->setText("查看顶部");
  label->setFont(graphics::Font::systemFont(14));
  label->setNumberOfLines(0);
  // Measured only after text and font are set, since the label's x, the arrow's place and the
  // arrow's size all derive from this result.
  const foundation::Size size = label->sizeThatFits({300, 3000});
  // For a width of 375 and a text of 56 by 17, x is (375 - 18 - 56) * 0.5 - 17 = 133.5. The label
  // ends at 189.5 and the arrow starts at 194.5.
  label->setFrame({(width - 18 - size.width) * 0.5 - size.height, 0, size.width, kTopHeaderHeight});
  label->setTextColor(UIColorUtilitys::changeColorToRGB("bbbbbb"));
  label->setUserInteractionEnabled(true);
  inner->addSubview(label);

  auto arrow = ui::ImageView::create(graphics::Image::named("toTop_03"));
  arrow->setFrame({label->frame().maxX() + 5, (kTopHeaderHeight - size.height) * 0.5, size.height, size.height});
  arrow->setUserInteractionEnabled(true);
  inner->addSubview(arrow);

  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setFrame(outer->bounds());
  button->setBackgroundColor(graphics::Color::clear());
  button->setAccessibilityIdentifier("toTopButton");
  button->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(std::weak_ptr<CommentReplyTableView>(
                                          std::static_pointer_cast<CommentReplyTableView>(sharedView())),
                                      [this](ui::Control& sender) { refreshButtonClick(sender); }));
  // Added last and as large as the header, so it lies over the label and arrow and takes the taps
  // meant for them.
  inner->addSubview(button);
  return outer;
}

void CommentReplyTableView::refreshButtonClick(ui::Control& sender) {
  if (refreshPreData) refreshPreData(sender);
}

void CommentReplyTableView::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Goes through the key window because the field being edited need not be inside this table.
  if (auto window = ui::Application::shared()->keyWindow()) window->endEditing(true);
}

void CommentReplyTableView::didSelectAtSelectType(unsigned long selectType, const std::string& commentID) {
  // Delete and report are matched by constant, and whatever other type arrives counts as a reply.
  // The reference binds to the chosen member itself, so no block is copied.
  const auto& block = selectType == TMCommentsDetailCell::kSelectDelete   ? deleteBlock
                      : selectType == TMCommentsDetailCell::kSelectReport ? reportBlock
                                                                          : replyReply;
  if (block) block(commentID);
}
