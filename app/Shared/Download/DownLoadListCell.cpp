/*
 * Builds the views of a download tile once and repaints them from its model whenever the tile is
 * laid out. create() constructs the cell and then adds the background and title; setCellModel()
 * stores a model, sets the title and asks for a layout. layoutSubviews() does the rest: it chooses
 * the picture, sizes the overlay by the record's progress and puts up a fresh lock badge. It also
 * writes to the model, marking a finished chapter as downloaded before the badge is chosen.
 */
#include "app/Shared/Download/DownLoadListCell.h"

#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "app/Shared/Download/DownLoadListCellModel.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "platform/foundation/DebugLog.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr const char* kDownLoadListPlainBackground = "icon_btn_section_03";
constexpr const char* kDownLoadListSelectedBackground = "icon_comic_download_selected";
constexpr const char* kDownLoadListWaitingBackground = "icon_comic_download_loading";

// The picture by name; the name stays readable as the view's label.
void downLoadListBackground(ui::ImageView& view, const char* name) {
  view.setImage(graphics::Image::named(name));
  view.setAccessibilityLabel(name);
}

}  // namespace

std::shared_ptr<DownLoadListCell> DownLoadListCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<DownLoadListCell>(new DownLoadListCell(frame));
  cell->awakeFromNib();
  return cell;
}

DownLoadListCell::DownLoadListCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void DownLoadListCell::awakeFromNib() {
  auto content = contentView();
  auto background = ui::ImageView::create();
  background->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  background->setFrame(content->bounds());
  downLoadListBackground(*background, kDownLoadListPlainBackground);
  content->addSubview(background);
  // The member is a weak pointer, so the view lives on through the content view it was just added
  // to.
  _backImageView = background;

  auto label = ui::Label::create();
  label->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth | ui::AutoresizingMask::flexibleHeight);
  label->setFrame(content->bounds());
  label->setFont(graphics::Font::systemFont(12));
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setTextColor(graphics::Color::rgb255(91, 91, 91));
  label->setAccessibilityIdentifier("downLoadListTitle");
  content->addSubview(label);
  _listLabel = label;
}

void DownLoadListCell::setCellModel(std::shared_ptr<DownLoadListCellModel> model) {
  _cellModel = std::move(model);
  if (auto label = listLabel()) label->setText(_cellModel ? _cellModel->chapterTitle() : std::string());
  setNeedsLayout();
}

std::shared_ptr<ui::View> DownLoadListCell::lockStatusView() {
  // The old badge has to leave first, or each layout pass would stack another one on the tile.
  if (_lockStatusView) _lockStatusView->removeFromSuperview();
  unsigned status = _cellModel ? _cellModel->lockStatus() : 0;
  // Changes the local copy; the model keeps its limited-free status.
  if (status == KPChapterLockStatusLimitedFree) status = KPChapterLockStatusLocked;
  _lockStatusView = UIViewLockStatusView::getViewWithStatus(status, "0", false, std::nullopt);
  return _lockStatusView;
}

void DownLoadListCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  auto content = contentView();
  auto background = backImageView();
  auto overlay = progressView();
  // Made on the first layout pass and found again through the weak member on later ones. It starts
  // with no width.
  if (!overlay) {
    auto made = ui::View::create({0, 0, 0, background->frame().size.height});
    made->setBackgroundColor(graphics::Color::white(0.5, kOverlayAlpha));
    made->layer()->setCornerRadius(2);
    made->setClipsToBounds(true);
    made->setAccessibilityIdentifier("downLoadListOverlay");
    // Over the background, under the chapter title, so the fill never hides the text.
    content->insertSubviewAbove(made, background);
    _progressView = made;
    overlay = made;
  }
  // Just the height follows the background here; the width is left to the state branches below.
  auto frame = overlay->frame();
  frame.size.height = background->frame().size.height;
  overlay->setFrame(frame);
  if (!_cellModel) return;

  foundation::debugLog(_cellModel->pageIndex() + "  , " + std::to_string(_cellModel->state()));
  const double width = bounds().size.width;
  const auto& row = _cellModel->downloadModel();
  // Tested before the record, so a ticked tile looks selected whatever its record says.
  if (_cellModel->state() == DownLoadListTileSelected) {
    downLoadListBackground(*background, kDownLoadListSelectedBackground);
    overlay->setHidden(true);
  } else if (row && row->state() == KPDownloadStateFinished) {
    frame.size.width = width;
    overlay->setFrame(frame);
    overlay->setHidden(true);
    downLoadListBackground(*background, kDownLoadListPlainBackground);
    // Must come before lockStatusView() below, which picks the badge from this status.
    _cellModel->setLockStatus(KPChapterLockStatusDownloaded);
  } else if (row && row->state() == KPDownloadStateWaiting) {
    downLoadListBackground(*background, kDownLoadListWaitingBackground);
    overlay->setHidden(true);
  } else {
    downLoadListBackground(*background, kDownLoadListPlainBackground);
    // The overlay widens with the progress: 0.25 on a tile 80 wide gives 20, and a tile without a
    // record gets 0.
    frame.size.width = row ? row->progress() * width : 0;
    overlay->setFrame(frame);
    overlay->setHidden(false);
  }
  if (auto label = listLabel()) label->setTextColor(graphics::Color::rgb255(91, 91, 91));

  if (auto badge = lockStatusView()) {
    // Centres the badge on the right edge, so half of its width reaches past the tile.
    badge->setCenter({content->bounds().size.width, badge->center().y});
    auto badgeFrame = badge->frame();
    // Puts the badge's bottom edge at y = 8: a badge 20 high starts at -12.
    badgeFrame.origin.y = 8 - badgeFrame.size.height;
    badge->setFrame(badgeFrame);
    content->addSubview(badge);
  }
}
