/*
 * Draws one chapter row from its model. Creation builds fixed subviews once, and the setters
 * merely store their value and ask for layout, so layoutSubviews is the one place where model data
 * reaches the screen. Each pass reads the chapter's state, progress and size afresh, so whoever
 * changes the model in place must request layout again. The static text helpers hold no state and
 * turn state, bytes and progress into the size line.
 */
#include "app/Download/DownLoadDetailCell.h"

#include <cstdio>

#include "app/Download/DownLoadDetailCellModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

// The constructor is protected and only forwards to the base, so make_shared cannot be used and
// createUI has to follow before the cell is laid out.
std::shared_ptr<DownLoadDetailCell> DownLoadDetailCell::create(ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<DownLoadDetailCell>(new DownLoadDetailCell(style, reuseIdentifier));
  cell->createUI();
  return cell;
}

DownLoadDetailCell::DownLoadDetailCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

std::string DownLoadDetailCell::stateText(unsigned state) {
  switch (state) {
    case KPDownloadStateWaiting:
      return "等待中";
    case KPDownloadStateDownloading:
      return "下载中";
    case KPDownloadStateFinished:
      return "已完成";
    default:
      return "已暂停";
  }
}

// Switching at 999 rather than 1024 keeps the K form to three digits: 999 gives "999K", 1000 gives
// 1000 / 1024 = 0.98, shown as "1.0M", and 1536 gives "1.5M".
std::string DownLoadDetailCell::kilobyteText(double kilobytes) {
  char text[64];
  if (kilobytes > 999) {
    std::snprintf(text, sizeof text, "%.1fM", kilobytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.0fK", kilobytes);
  }
  return text;
}

// Progress is a fraction of the total. For 2097152 bytes at 0.25 while downloading, the total is
// 2048 kilobytes and the part 512, which reads "下载中:512K/2.0M". A finished chapter ignores
// progress.
std::string DownLoadDetailCell::sizeText(unsigned state, std::int64_t bytes, double progress) {
  const double kilobytes = static_cast<double>(bytes) / 1024;
  if (state == KPDownloadStateFinished) return kilobyteText(kilobytes);
  return stateText(state) + ":" + kilobyteText(kilobytes * progress) + "/" + kilobyteText(kilobytes);
}

void DownLoadDetailCell::createUI() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto content = contentView();
  content->setBackgroundColor(graphics::Color::clear());
  // The 70 points are the 20 left of the track, a gap of 10, the 26-wide mark and 14 at the right
  // edge. At a width of 375 the track is 305 wide, ends at 325, and the mark spans 335 to 361.
  const double trackWidth = ui::Screen::mainScreen().bounds().size.width - 70;

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(13));
  title->setTextColor(graphics::Color::black());
  content->addSubview(title);
  _titleLabel = title;

  auto track = ui::View::create({20, 48, trackWidth, 2});
  track->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5e2ab"));
  content->addSubview(track);
  _baseImageView = track;
  auto bar = ui::View::create({0, 0, 0, 2});
  bar->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  bar->setAccessibilityIdentifier("downLoadDetailProgress");
  track->addSubview(bar);
  _progressImageView = bar;

  auto size = ui::Label::create();
  size->setFont(graphics::Font::systemFont(11));
  size->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  size->setTextAlignment(graphics::TextAlignment::right);
  size->setAccessibilityIdentifier("downLoadDetailSize");
  content->addSubview(size);
  _sizeLabel = size;

  auto stateButton = ui::View::create({20 + trackWidth + 10, 37 - 8, 26, 16});
  // Touches pass through the mark, so a tap on it counts as a tap on the row.
  stateButton->setUserInteractionEnabled(false);
  content->addSubview(stateButton);
  _stateButton = stateButton;
  auto mark = ui::ImageView::create();
  mark->setAccessibilityIdentifier("downLoadDetailMark");
  stateButton->addSubview(mark);
  _markImageView = mark;
}

void DownLoadDetailCell::setCellModel(std::shared_ptr<DownLoadDetailCellModel> model) {
  _cellModel = std::move(model);
  setNeedsLayout();
}

void DownLoadDetailCell::setIsHistory(bool isHistory) {
  _isHistory = isHistory;
  setNeedsLayout();
}

// Without a model or chapter the subviews keep what they last showed. Past that check the subviews
// are used directly, so createUI must have run and they must still be in the content view.
void DownLoadDetailCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!_cellModel || !_cellModel->chapterModel) return;
  const auto& chapter = _cellModel->chapterModel;
  const unsigned state = chapter->state();

  auto title = titleLabel();
  title->setText(chapter->chapterTitle());
  // Must be the same font size as the title got in createUI, or the frame no longer fits its text.
  const double lineHeight = graphics::Font::systemFont(13).lineHeight();
  title->setFrame({20, 21, 150, lineHeight});

  auto track = _baseImageView.lock();
  const double trackWidth = track->frame().size.width;
  const double trackRight = track->frame().origin.x + trackWidth;
  // A finished chapter fills the track whatever its progress says; otherwise 0.4 of a 305-point
  // track gives 122.
  const double filled = state == KPDownloadStateFinished ? trackWidth : chapter->progress() * trackWidth;
  progressImageView()->setFrame({0, 0, filled, 2});

  auto size = sizeLabel();
  size->setText(sizeText(state, chapter->size(), chapter->progress()));
  // Ends at the track's right edge and is centred on the title line, 10 being half its height.
  size->setFrame({trackRight - 100, 21 + lineHeight / 2 - 10, 100, 20});

  auto stateButton = _stateButton.lock();
  stateButton->setFrame({trackRight + 10, 37 - 8, 26, 16});
  std::string picture;
  ui::Size markSize{7, 10};
  // Edit mode takes precedence over the download state, so a row being edited shows no start, stop
  // or read mark.
  if (_cellModel->editState != 0) {
    picture = _cellModel->editState == 2 ? "icon_download_selected" : "icon_download_edit";
    markSize = {20, 20};
  } else if (state == KPDownloadStateWaiting || state == KPDownloadStateDownloading) {
    picture = "icon_download_stop";
  } else if (state == KPDownloadStateFinished) {
    picture = _isHistory ? "icon_download_continue_reading" : "icon_download_read";
    markSize = stateButton->bounds().size;
  } else {
    picture = "icon_download_start";
  }
  auto mark = markImageView();
  mark->setImage(graphics::Image::named(picture));
  mark->setAccessibilityLabel(picture);
  // Centres the mark in its 26 by 16 holder: the 7 by 10 picture lands at (9.5, 3), while the 20
  // by 20 edit check lands at (3, -2) and reaches 2 points beyond the holder at top and bottom.
  mark->setFrame({(26 - markSize.width) / 2, (16 - markSize.height) / 2, markSize.width, markSize.height});
}
