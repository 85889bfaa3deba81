/*
 * Shows one book of the download manager and lets the user start, pause or select it. Setting a
 * model makes the cell the book's delegate, loads the cover, requests a layout pass and updates
 * the start/pause button. Layout counts the chapters by state and stacks the lines that apply. A
 * state report from the book repeats the layout and button update, then notifies the owner through
 * a callback. The start/pause button acts on the book and its chapters directly, while the select
 * button only flips itself and leaves the bookkeeping to the owner's callback.
 */
#include "app/Download/DownloadManagerTableViewCell.h"

#include <cmath>

#include "app/Download/DownloadManagerModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/General/Views/FL_Button.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// The cover's right edge, as left margin plus width. It has to match the cover rectangle in
// createUI, because the text column is placed from it.
constexpr double kManagerCellCoverRight = 12 + 100;
constexpr double kManagerCellLineHeight = 15;

// The text serves as both key and value of the event's parameter.
void managerCellEvent(const std::string& pv, const std::string& uv, const std::string& text) {
  AnalyticsEvents::kp_eventPV(pv, uv, foundation::Value{{text, text}});
}

// The parent keeps the label alive through its subviews, so callers can store the result in weak
// pointers. No frame is set here; layoutSubviews places the label.
std::shared_ptr<ui::Label> managerCellLabel(const std::shared_ptr<ui::View>& parent, const char* hex,
                                            const std::string& text = {}) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(12));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(hex));
  label->setText(text);
  parent->addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<DownloadManagerTableViewCell> DownloadManagerTableViewCell::create(ui::TableViewCellStyle style,
                                                                                   const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<DownloadManagerTableViewCell>(new DownloadManagerTableViewCell(style, reuseIdentifier));
  // The button callbacks need weak_from_this, which works only once a shared_ptr owns the cell, so
  // the views cannot be built in the constructor.
  cell->createUI();
  return cell;
}

DownloadManagerTableViewCell::DownloadManagerTableViewCell(ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void DownloadManagerTableViewCell::createUI() {
  auto content = contentView();
  content->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const double screenWidth = ui::Screen::mainScreen().bounds().size.width;

  auto cover = ui::ImageView::create(ui::Rect{12, 8.5, 100, 133});
  cover->setClipsToBounds(true);
  cover->layer()->setCornerRadius(4);
  cover->layer()->setBorderWidth(0.5);
  cover->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("d5d4d7"));
  content->addSubview(cover);
  _thumbImageView = cover;

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(15));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->setAccessibilityIdentifier("downloadManagerTitle");
  content->addSubview(title);
  _titleLB = title;

  // Each pair is a fixed caption and a value label that stays empty until layoutSubviews fills it.
  _downloading = {managerCellLabel(content, "666666", "下载中"), managerCellLabel(content, "ff8711")};
  _pause = {managerCellLabel(content, "666666", "已暂停"), managerCellLabel(content, "ff8711")};
  _finish = {managerCellLabel(content, "666666", "已完成"), managerCellLabel(content, "ff8711")};
  _usedSpace = {managerCellLabel(content, "666666", "已用空间"), managerCellLabel(content, "ff8711")};

  auto startOrStop = FL_Button::initWithAlignmentStatus(4);
  startOrStop->setFrame({screenWidth - 80, 45, 60, 60});
  startOrStop->setAccessibilityIdentifier("downloadManagerStartOrStop");
  startOrStop->titleLabel()->setFont(graphics::Font::systemFont(11));
  startOrStop->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  if (auto image = startOrStop->imageView()) image->setContentMode(ui::ContentMode::scaleAspectFit);
  // The normal look offers pausing and the selected look offers starting, so isSelected tells what
  // the next tap will do.
  startOrStop->setImage(graphics::Image::named("downloadPause_03"));
  startOrStop->setTitle("全部暂停");
  startOrStop->setImage(graphics::Image::named("downloadStart_03"), ui::ControlState::selected);
  startOrStop->setTitle("全部开始", ui::ControlState::selected);
  startOrStop->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control& control) {
                           startOrStopButtonClick(static_cast<ui::Button&>(control));
                         }));
  content->addSubview(startOrStop);
  _startOrStopButton = startOrStop;

  // Shares its right edge (20 from the screen's) and its vertical centre with the start/pause
  // button: 61.25 + 27.5 / 2 = 75 and 45 + 60 / 2 = 75, the middle of the row. It takes that
  // button's place in edit mode.
  auto select = ui::Button::create({screenWidth - 47.5, 61.25, 27.5, 27.5});
  select->setAccessibilityIdentifier("downloadManagerSelect");
  select->setBackgroundImage(graphics::Image::named("downloadUnSelected_03"));
  select->setBackgroundImage(graphics::Image::named("downloadSelected_03"), ui::ControlState::selected);
  select->setHidden(true);
  select->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control& control) {
                      selectButtonClick(static_cast<ui::Button&>(control));
                    }));
  content->addSubview(select);
  _selectButton = select;

  // The 0.5 high line ends exactly at the row height of 150.
  auto underline = ui::View::create({0, 149.5, screenWidth, 0.5});
  underline->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
  content->addSubview(underline);
  _underLineView = underline;
}

void DownloadManagerTableViewCell::setModel(std::shared_ptr<DownloadManagerModel> model) {
  _model = std::move(model);
  if (_model && _model->bookModel) {
    // The base class hands out a pointer to its own type, so it is cast back to this class before
    // being converted to the delegate interface.
    auto self = std::static_pointer_cast<DownloadManagerTableViewCell>(shared_from_this());
    _model->bookModel->setComicDelegate(std::weak_ptr<KPComicdownloadComponetDelegate>(self));
    const auto view = thumbImageView();
    // The cover is requested at its size on screen in pixels, with fractions rounded up so the
    // request is not smaller than the view.
    const ui::Size shown = view->displayPixelSize();
    auto cover = graphics::Image::fromFile(_model->thumbPath(), static_cast<int>(std::ceil(shown.width)),
                                           static_cast<int>(std::ceil(shown.height)));
    // An image is set in either case, so a reused cell does not go on showing another book's
    // cover.
    view->setImage(cover ? cover : graphics::Image::named("icon_cover"));
  }
  setNeedsLayout();
  refreshStartBtnStatus();
}

void DownloadManagerTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!_model || !_model->bookModel) return;
  const auto& book = _model->bookModel;
  struct Line {
    StateLine* views;
    std::vector<unsigned> states;
  };
  // Six chapter states are folded into three lines. Waiting chapters count as downloading, and
  // idle, pause-requested and stopped ones all count as paused.
  const Line lines[] = {
      {&_downloading, {KPDownloadStateDownloading, KPDownloadStateWaiting}},
      {&_pause, {KPDownloadStateIdle, KPDownloadStatePauseRequested, KPDownloadStateStopped}},
      {&_finish, {KPDownloadStateFinished}},
  };
  // Holds pointers into the local array above, so it must not outlive this method.
  std::vector<const Line*> shown;
  for (const auto& line : lines) {
    bool any = false;
    std::size_t count = 0;
    for (unsigned state : line.states) {
      any = any || book->anyChapterIsInState(state);
      // Adds up all states of the line: 2 downloading and 3 waiting chapters give a count of 5
      // under one caption.
      count += book->countOfChapterIsInState(state);
    }
    auto caption = line.views->caption.lock();
    auto number = line.views->count.lock();
    caption->setHidden(!any);
    number->setHidden(!any);
    number->setText(std::to_string(count) + "话");
    if (any) shown.push_back(&line);
  }
  // With fewer lines the title starts lower, which keeps the block near the middle of the row. For
  // two lines the title is at 31, the lines at 58 and 81 and the used space at 104, ending at 119;
  // that leaves 31 free above and below in the 150 high row.
  const double titleY = shown.size() >= 3 ? 22.5 : shown.size() == 2 ? 31 : 42.5;
  const double x = kManagerCellCoverRight + 12;
  auto title = titleLB();
  title->setText(_model->title());
  title->setFrame({x, titleY, 200, kManagerCellLineHeight});

  double y = titleY + kManagerCellLineHeight + 12;
  // Only visible lines take up height, so a hidden one leaves no gap. After the loop y is where
  // the used-space line goes, which is shown in every case.
  for (const Line* line : shown) {
    line->views->caption.lock()->setFrame({x, y, 40, kManagerCellLineHeight});
    line->views->count.lock()->setFrame({x + 40, y, 100, kManagerCellLineHeight});
    y += kManagerCellLineHeight + 8;
  }
  auto usedCaption = _usedSpace.caption.lock();
  auto usedCount = _usedSpace.count.lock();
  usedCaption->setFrame({x, y, 50, kManagerCellLineHeight});
  usedCount->setFrame({x + 50, y, 100, kManagerCellLineHeight});
  usedCount->setText(book->allSizeInState(KPDownloadStateFinished));
}

void DownloadManagerTableViewCell::refreshStartBtnStatus() {
  auto button = startOrStopButton();
  if (!button || !_model || !_model->bookModel) return;
  const auto& book = _model->bookModel;
  // There is nothing to start or pause once every chapter is finished, and in edit mode the select
  // button occupies this spot.
  if (_model->edited || book->allChapterIsInState(KPDownloadStateFinished)) {
    button->setHidden(true);
    return;
  }
  button->setHidden(false);
  // A single idle or paused chapter is enough to offer starting. With one stopped and four
  // downloading chapters the button reads start all, and a tap resumes the stopped one.
  button->setSelected(book->anyChapterIsInState(KPDownloadStateIdle) ||
                      book->anyChapterIsInState(KPDownloadStatePauseRequested) ||
                      book->anyChapterIsInState(KPDownloadStateStopped));
}

void DownloadManagerTableViewCell::startOrStopButtonClick(ui::Button& button) {
  // Holds the cell until the handler ends, as the calls below can set off state reports that run
  // outside code through the cell's callback.
  auto protector = shared_from_this();
  if (!_model || !_model->bookModel) return;
  // A copy of the pointer rather than a reference, so the book stays the same and alive even if
  // the cell is given another model on the way.
  const auto book = _model->bookModel;
  // Flipped first: the state reports that follow derive the final look.
  const bool startAllAsked = button.isSelected();
  button.setSelected(!startAllAsked);
  if (startAllAsked) {
    managerCellEvent("event_cartoon_download_manage_allstall_pv", "event_cartoon_download_manage_allstall_uv",
                     "下载管理页_全部开始按钮");
    startAll();
  } else {
    managerCellEvent("event_cartoon_download_manage_allpause_pv", "event_cartoon_download_manage_allpause_uv",
                     "下载管理页_全部暂停按钮");
    // Stops the running transfers too, so that a paused book really rests.
    book->stopAllChapter();
    // Runs after the stop so that pause-requested is the state that remains on the unfinished
    // chapters. Finished chapters keep theirs, or they would be counted as paused and offered for
    // download again. The book's own state is set last, once its chapters agree with it.
    for (const auto& chapter : book->chapterModels()) {
      if (chapter->state() != KPDownloadStateFinished) chapter->setState(KPDownloadStatePauseRequested);
    }
    book->setState(KPDownloadStatePauseRequested);
  }
}

// Expects a model with a book; the caller has checked both.
void DownloadManagerTableViewCell::startAll() {
  const auto book = _model->bookModel;
  double waiting = 0;
  for (const auto& chapter : book->chapterModels()) {
    if (chapter->state() != KPDownloadStateFinished) chapter->setState(KPDownloadStateWaiting);
    // Tests the state after the line above may have changed it, so every chapter now waiting is
    // counted and finished ones are not. Sizes of 10, 20 and 30 with the first chapter finished
    // add up to 50.
    if (chapter->state() == KPDownloadStateWaiting) waiting += static_cast<double>(chapter->size());
  }
  if (KPDiskMemoryShower::enoughWithSize(waiting)) {
    KPComicDownloader::shareInstance().addBookToReadyDownloadDontShowAnyMsg(book);
    return;
  }
  // With too little space the user is asked first. The callback captures the book instead of the
  // cell, so it still queues the right book if the cell has been reused or released when the
  // answer comes.
  AppScreens::shared().showDeleteQuestion(
      UIViewViewController::getVC(*this), AppScreens::DeleteQuestion::shortStorage,
      [book] { KPComicDownloader::shareInstance().addBookToReadyDownloadDontShowAnyMsg(book); }, nullptr);
}

void DownloadManagerTableViewCell::selectButtonClick(ui::Button& button) {
  auto protector = shared_from_this();
  // Flipped before the callback, which reads the button's new state to update the row and the
  // tally.
  button.setSelected(!button.isSelected());
  if (selectButtonBlock) selectButtonBlock(button);
}

// The arguments are ignored because the counts and the button are derived afresh from the whole
// book. The owner's callback comes last, after the cell has asked for its own update.
void DownloadManagerTableViewCell::componentStateHasChanged(const std::shared_ptr<KPComicdownloadComponet>&,
                                                            unsigned, unsigned) {
  auto protector = shared_from_this();
  setNeedsLayout();
  refreshStartBtnStatus();
  if (refresizeBolck) refresizeBolck();
}
