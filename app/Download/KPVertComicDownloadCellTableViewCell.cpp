/*
 * Shows one chapter of the vertical comic picker: cover with lock badge, name, check mark and a
 * download bar behind the name. setModel() loads the cover and asks for a layout; layoutSubviews()
 * then fills in the name, places the parts, renews the badge and ends in refreshUI(), which maps
 * the model's status to check mark, bar and display link. The link runs only for a downloading
 * chapter and copies its progress to the bar on each tick. After a status change, refreshUI() is
 * what switches the link on or off.
 */
#include "app/Download/KPVertComicDownloadCellTableViewCell.h"

#include "app/Download/KPVertComicDownloadModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"

// Views and link are set up after the shared_ptr exists, because weak_from_this() would be empty
// in the constructor.
std::shared_ptr<KPVertComicDownloadCellTableViewCell> KPVertComicDownloadCellTableViewCell::create(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<KPVertComicDownloadCellTableViewCell>(
      new KPVertComicDownloadCellTableViewCell(style, reuseIdentifier));
  cell->createUI();
  // The link holds the cell weakly, so it never keeps the cell alive.
  cell->_link = ui::DisplayLink::create(
      foundation::guard(cell->weak_from_this(), [raw = cell.get()](ui::DisplayLink&) { raw->refreshProgressLayer(); }));
  cell->_link->addToRunLoop(foundation::RunLoopMode::Default);
  // Starts paused; refreshUI() lets it run once the model is downloading.
  cell->_link->setPaused(true);
  return cell;
}

KPVertComicDownloadCellTableViewCell::KPVertComicDownloadCellTableViewCell(ui::TableViewCellStyle style,
                                                                           const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

KPVertComicDownloadCellTableViewCell::~KPVertComicDownloadCellTableViewCell() {
  // Takes the link off the run loop, which would otherwise go on ticking for a cell that no longer
  // exists.
  if (_link) _link->invalidate();
}

void KPVertComicDownloadCellTableViewCell::createUI() {
  setBackgroundColor(graphics::Color::whiteColor());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto content = contentView();
  // Leaves a margin of 12 on both sides of the screen: 351 on a screen 375 wide.
  const double width = ui::Screen::mainScreen().bounds().size.width - 24;

  auto background = ui::View::create({12, 9, width, kBackgroundHeight});
  background->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f4f4f4", 0.5));
  background->setClipsToBounds(true);
  content->addSubview(background);
  _bgView = background;

  _progressLayer = ui::ShapeLayer::create();
  const double layerWidth = width - kCoverWidth;
  _progressLayer->setFrame({kCoverWidth, 0, layerWidth, kBackgroundHeight});
  // The bar is a single line along the middle, stroked as thick as the background is high, so it
  // fills the whole area right of the cover. The stroke end, from 0 to 1, then sets how much is
  // painted from the left: 0.25 of a 200-point layer paints 50 points.
  graphics::BezierPath line;
  line.moveTo({0, kBackgroundHeight / 2});
  line.lineTo({layerWidth, kBackgroundHeight / 2});
  _progressLayer->setPath(line);
  _progressLayer->setLineWidth(kBackgroundHeight);
  _progressLayer->setStrokeColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _progressLayer->setFillColor(graphics::Color::clear());
  // Butt ends stop exactly at the stroke end; round or square ones would reach half the line width
  // further and overstate the progress.
  _progressLayer->setLineCap(ui::ShapeLayer::LineCap::butt);
  _progressLayer->setStrokeStart(0);
  _progressLayer->setStrokeEnd(0);
  background->layer()->addSublayer(_progressLayer);

  auto cover = ui::ImageView::create(ui::Rect{0, 0, kCoverWidth, kBackgroundHeight});
  cover->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("cccccc"));
  // One device pixel: a third of a point at scale 3.
  cover->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  cover->setClipsToBounds(true);
  background->addSubview(cover);
  _coverView = cover;

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(14));
  title->setTextColor(graphics::Color::black());
  title->setAdjustsFontSizeToFitWidth(true);
  title->setAccessibilityIdentifier("vertDownloadTitle");
  content->addSubview(title);
  _titleLabel = title;

  auto check = ui::Button::create({0, 0, 26, 26});
  check->setAccessibilityIdentifier("vertDownloadCheck");
  // The check mark only displays. With touches off, a tap on it goes to the row.
  check->setUserInteractionEnabled(false);
  check->setImage(graphics::Image::named("iconTM_download_uncheck"));
  check->setImage(graphics::Image::named("iconTM_download_check"), ui::ControlState::selected);
  content->addSubview(check);
  _selecBtn = check;
}

// The cover is requested here and not in the layout, which can run many times for one model. Name,
// badge and status follow in the layout asked for at the end. With a null model, or one without
// chapter info, the previous cover picture stays.
void KPVertComicDownloadCellTableViewCell::setModel(std::shared_ptr<KPVertComicDownloadModel> model) {
  _model = std::move(model);
  if (_model && _model->infoModel()) {
    const auto& info = _model->infoModel();
    net::ImageViewLoader::setImageWithURL(coverView(), info->cdn + info->thumb,
                                          graphics::Image::named("icon_cover_home01"));
  }
  setNeedsLayout();
}

// Not a plain getter: each call removes the old badge and makes a new one from the current lock
// status. Without the removal, badges would pile up on the cover with each layout. The caller has
// to add the result to a view.
std::shared_ptr<ui::View> KPVertComicDownloadCellTableViewCell::lockStatusView() {
  if (_lockStatusView) _lockStatusView->removeFromSuperview();
  unsigned status = _model && _model->infoModel() ? _model->infoModel()->lockStatus() : 0;
  // A chapter that is free for a limited time gets the same badge as a locked one here.
  if (status == KPChapterLockStatusLimitedFree) status = KPChapterLockStatusLocked;
  _lockStatusView = UIViewLockStatusView::getViewWithStatus(status, "1", false, std::nullopt);
  return _lockStatusView;
}

void KPVertComicDownloadCellTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  auto background = bgView();
  auto cover = coverView();
  background->setFrame({12, 9, background->frame().size.width, kBackgroundHeight});
  cover->setFrame({0, 0, kCoverWidth, kBackgroundHeight});
  const ui::Rect bgFrame = background->frame();
  if (_model && _model->infoModel()) {
    auto title = titleLabel();
    title->setText(_model->infoModel()->name);
    // Only the fitted height is used. The width is then set to run from 12 points right of the
    // cover to the background's right edge, and a longer name shrinks its font to fit.
    title->sizeToFit();
    const double left = bgFrame.origin.x + kCoverWidth + 12;
    title->setFrame({left, bgFrame.origin.y + 11, bgFrame.origin.x + bgFrame.size.width - left,
                     title->frame().size.height});
  }
  auto check = selecBtn();
  // Set 6 points in from the right edge and 7 up from the bottom. With the background from 12 to
  // 363, the 26-point mark starts at 363 - 6 - 26 = 331.
  check->setFrame({bgFrame.origin.x + bgFrame.size.width - 6 - 26, bgFrame.origin.y + bgFrame.size.height - 7 - 26,
                   26, 26});
  if (auto badge = lockStatusView()) {
    auto frame = badge->frame();
    // Bottom right corner in the cover's own coordinates, since the badge becomes its subview.
    frame.origin = {kCoverWidth - frame.size.width, kBackgroundHeight - frame.size.height};
    badge->setFrame(frame);
    cover->addSubview(badge);
  }
  // Each layout applies the status again, so a reused cell gets the right state from its new
  // model.
  refreshUI();
}

void KPVertComicDownloadCellTableViewCell::refreshProgressLayer() {
  // Runs on each tick of the link and once from refreshUI(). Without a download model the bar
  // keeps its last length.
  if (_model && _model->downloadModel()) _progressLayer->setStrokeEnd(_model->downloadModel()->progress());
}

void KPVertComicDownloadCellTableViewCell::refreshUI() {
  // Without a model the cell keeps its present look.
  if (!_model) return;
  auto check = selecBtn();
  switch (_model->status()) {
    case KPVertComicDownloadSelectable:
      check->setHidden(false);
      check->setSelected(false);
      _progressLayer->setHidden(true);
      _progressLayer->setStrokeEnd(0);
      _link->setPaused(true);
      break;
    case KPVertComicDownloadSelected:
    // A waiting chapter looks just like a selected one; the bar appears only once the download
    // runs.
    case KPVertComicDownloadWaiting:
      check->setHidden(false);
      check->setSelected(true);
      _progressLayer->setHidden(true);
      _progressLayer->setStrokeEnd(0);
      _link->setPaused(true);
      break;
    case KPVertComicDownloadDownloading:
      check->setHidden(true);
      _progressLayer->setHidden(false);
      // Sets the length at once, so the bar does not show an old value until the link's first
      // tick.
      refreshProgressLayer();
      _link->setPaused(false);
      break;
    case KPVertComicDownloadFinished:
      check->setHidden(true);
      _progressLayer->setHidden(false);
      // Set to full directly instead of read from the download model, so the bar is complete even
      // when that model is absent.
      _progressLayer->setStrokeEnd(1);
      _link->setPaused(true);
      break;
    case KPVertComicDownloadNone:
      check->setHidden(true);
      _progressLayer->setHidden(true);
      _progressLayer->setStrokeEnd(0);
      _link->setPaused(true);
      break;
    // An unknown status changes neither the views nor the link.
    default:
      break;
  }
}

void KPVertComicDownloadCellTableViewCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  // Hides check mark and bar so that the last row's state does not show in the next one. The
  // following setModel() and its layout bring back what the new status needs.
  if (auto check = selecBtn()) check->setHidden(true);
  _progressLayer->setHidden(true);
  _progressLayer->setStrokeEnd(0);
}
