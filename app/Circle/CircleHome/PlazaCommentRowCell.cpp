/*
 * Draws one comment as a row, with an optional strip above it for loading earlier comments.
 * layoutChildviews() builds the lasting views and must run before setPostDetailModel(), which uses
 * them unchecked. Setting a comment first adds or removes the strip, then lays out the row from
 * the strip's lower edge. The layout steps read frames set by earlier ones, so their order
 * matters.
 */
#include "app/Circle/CircleHome/PlazaCommentRowCell.h"

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"

namespace {

graphics::Color rowHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
double rowScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

PlazaCommentRowCell::PlazaCommentRowCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

// To be called once, after a shared_ptr owns the cell: the button's handler needs
// weak_from_this(), and a second call would add a second set of views.
void PlazaCommentRowCell::layoutChildviews() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _backView = ui::View::create();
  contentView()->addSubview(_backView);
  _headImageView = ui::ImageView::create();
  _headImageView->setAccessibilityIdentifier("commentAvatar");
  _headImageView->setClipsToBounds(true);
  _headImageView->layer()->setCornerRadius(15);
  _headImageView->layer()->setBorderWidth(0.5);
  _headImageView->layer()->setBorderColor(rowHex("dfdfdf"));
  _backView->addSubview(_headImageView);
  _nameLabel = ui::Label::create();
  _nameLabel->setFont(graphics::Font::systemFont(14));
  _nameLabel->setTextColor(rowHex("333333"));
  _backView->addSubview(_nameLabel);
  _timeLabel = ui::Label::create();
  _timeLabel->setFont(graphics::Font::systemFont(9));
  _timeLabel->setTextColor(rowHex("bbbbbb"));
  _backView->addSubview(_timeLabel);
  _contentLabel = ui::RichTextLabel::create();
  _contentLabel->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  _backView->addSubview(_contentLabel);
  _deleteOrReportButton = ui::Button::create();
  _deleteOrReportButton->setAccessibilityIdentifier("commentActionButton");
  _deleteOrReportButton->titleLabel()->setFont(graphics::Font::systemFont(9));
  _deleteOrReportButton->setTitleColor(rowHex("999999"));
  _deleteOrReportButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  _deleteOrReportButton->addTarget(ui::ControlEvents::touchUpInside,
                                   foundation::guard(weak_from_this(), [this](ui::Control&) {
                                     // Keeps the row alive while the block runs, in case the list
                                     // drops it meanwhile.
                                     auto protector = shared_from_this();
                                     if (_postDetailModel && deleteOrReportBlock)
                                       deleteOrReportBlock(_postDetailModel->commentID);
                                   }));
  // Unlike the other views, the button sits in the content view and not in _backView, so
  // layoutActionButton() has to convert its position.
  contentView()->addSubview(_deleteOrReportButton);
  _lineView = ui::View::create();
  _lineView->setBackgroundColor(rowHex("dfdfdf"));
  _backView->addSubview(_lineView);
}

void PlazaCommentRowCell::setPostDetailModel(std::shared_ptr<PlazaPostsDetailCommentModel> model) {
  _postDetailModel = std::move(model);
  // Without a comment the views keep what they showed, but the action button does nothing.
  if (!_postDetailModel) return;
  _headImageView->setAccessibilityIdentifier("commentAvatar." + _postDetailModel->commentID);
  _deleteOrReportButton->setAccessibilityIdentifier("commentActionButton." + _postDetailModel->commentID);
  // Must come before the line is looked up, since this call may create or remove it. Without a
  // strip the row starts at 0.
  updateStrip();
  auto line = _loadMorelineView.lock();
  layoutRow(line ? line->frame().maxY() : 0);
}

void PlazaCommentRowCell::updateStrip() {
  auto line = _loadMorelineView.lock();
  auto button = _loadMoreBtn.lock();
  // Acts only when the wanted state differs from the present one, so a reused row never gets a
  // second strip.
  if (_needShowLoadMoreButton && !line) {
    const double W = rowScreenWidth();
    // One pixel high whatever the screen's scale: a third of a point at scale 3.
    auto newLine = ui::View::create({0, 25, W, 1 / ui::Screen::mainScreen().scale()});
    newLine->setBackgroundColor(rowHex("eeeeee"));
    contentView()->addSubview(newLine);
    auto newButton = ui::Button::create();
    newButton->setAccessibilityIdentifier("loadEarlierCommentsButton");
    newButton->setTitle(kLoadMoreTitle);
    newButton->titleLabel()->setFont(graphics::Font::systemFont(13));
    newButton->setTitleColor(rowHex("ffc107"));
    newButton->setBackgroundColor(graphics::Color::whiteColor());
    newButton->sizeToFit();
    const double width = newButton->frame().width() + 24;
    const double height = newButton->frame().height();
    // Centred on the line and added after it, so the white button covers the line's middle. A
    // title 91 points wide makes a button of 115, which starts at x 130 on a 375-point screen.
    newButton->setFrame({(W - width) / 2, newLine->frame().midY() - height / 2, width, height});
    newButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                           auto protector = shared_from_this();
                           if (loadMoreBlock) loadMoreBlock();
                         }));
    contentView()->addSubview(newButton);
    // The cell holds the line and the button weakly; the content view keeps them alive, and
    // removing them from it lets these references run out.
    _loadMorelineView = newLine;
    _loadMoreBtn = newButton;
  } else if (!_needShowLoadMoreButton && line) {
    line->removeFromSuperview();
    if (button) button->removeFromSuperview();
  }
}

// S is the top of the row's own content and shifts everything down. The avatar spans S + 16 to S +
// 46, the name S + 12 to S + 32 and the time S + 37 to S + 47; both texts start at x 38.
void PlazaCommentRowCell::layoutAuthor(double S, double nameWidth) {
  const auto& model = *_postDetailModel;
  _headImageView->setFrame({0, S + 16, 30, 30});
  net::ImageViewLoader::setImageWithURL(_headImageView, model.head, graphics::Image::named("icon_mine_avatar"));
  _nameLabel->setText(model.username);
  _nameLabel->setFrame({_headImageView->frame().maxX() + 8, S + 12, nameWidth, 20});
  _timeLabel->setText(model.creat_at);
  _timeLabel->setFrame({_headImageView->frame().maxX() + 8, _nameLabel->frame().maxY() + 5, 180, 10});
}

void PlazaCommentRowCell::layoutActionButton(double right) {
  auto& button = *_deleteOrReportButton;
  // The name's frame is relative to _backView, so that view's y is added to get a height in the
  // content view. Both frames must be set before this.
  const double nameCenter = _backView->frame().y() + _nameLabel->frame().midY();
  if (_type == 1 || _type == 2) {
    button.setHidden(false);
    // Title and image are cleared in turn because a reused row may have had the other look.
    button.setTitle(std::nullopt);
    button.setImage(graphics::Image::named("icon_plaza_downOriention"));
    // Both looks end at right and are centred on the name: half of 8 is 4, and half of 12 is 6
    // below.
    button.setFrame({right - 12, nameCenter - 4, 12, 8});
  } else if (_type == 0) {
    button.setHidden(false);
    button.setImage(nullptr);
    button.setTitle(_postDetailModel->userid == UserManager::userid() ? "删除" : "举报");
    button.setFrame({right - 28, nameCenter - 6, 28, 12});
  } else {
    button.setHidden(true);
  }
}

void PlazaCommentRowCell::layoutSeparator() {
  // Starts 12 points left of _backView and is as wide as the screen, so it runs past that view's
  // edge. The view's height must be final by now: 80 puts the line at 79.5.
  _lineView->setFrame({-12, _backView->frame().height() - 0.5, rowScreenWidth(), 0.5});
}
