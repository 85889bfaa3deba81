/*
 * Turns one pooled controller into the page asked for. configWithTotalPage replaces the page view
 * and then runs the setters, which keep a value here, pass it to the page view, or do both. A
 * setter called before the first configuration finds no page view and passes nothing on.
 */
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"

#include "app/NVReader/NVReaderCore/View/E_ReaderView.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<E_ReaderViewController> E_ReaderViewController::create() {
  return std::shared_ptr<E_ReaderViewController>(new E_ReaderViewController());
}

void E_ReaderViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(graphics::Color::whiteColor());
  _bgView = ui::ImageView::create(root->bounds());
  _bgView->setBackgroundColor(graphics::Color::clear());
  _bgView->setUserInteractionEnabled(true);
  root->addSubview(_bgView);
}

void E_ReaderViewController::configWithTotalPage(std::size_t totalPage, std::shared_ptr<const PageModel> pageInfo,
                                                 unsigned font, const graphics::Color& fontColor,
                                                 std::string volumeTitle, std::string chapterTitle,
                                                 const graphics::Color& themeBgColor,
                                                 std::filesystem::path chapterFilePath) {
  // view() comes first: _bgView is made in viewDidLoad and is used below.
  auto root = view();
  // Without this a reused controller would stack its old page under the new one.
  if (auto old = _readerView.lock()) old->removeFromSuperview();
  const ui::Rect bounds = root->bounds();
  // A 375 by 667 root gives a page of 335 by 607.
  auto readerView = E_ReaderView::create(ui::Rect{{20, 40}, {bounds.size.width - 40, bounds.size.height - 60}});
  _bgView->addSubview(readerView);
  _readerView = readerView;

  setTotalPage(totalPage);
  setFont(font);
  setChapterFilePath(std::move(chapterFilePath));
  setFontColor(fontColor);
  setVolumeTitle(std::move(volumeTitle));
  setChapterTitle(std::move(chapterTitle));
  setThemeBgColor(themeBgColor);
  // The page goes in last, once the font, folder and colour for it are set.
  setPageInfo(std::move(pageInfo));
}

void E_ReaderViewController::setFont(unsigned points) {
  _font = points;
  if (auto readerView = _readerView.lock()) readerView->setFont(points);
}

void E_ReaderViewController::setChapterFilePath(std::filesystem::path folder) {
  _chapterFilePath = std::move(folder);
  if (auto readerView = _readerView.lock()) readerView->setChapterFilePath(_chapterFilePath);
}

void E_ReaderViewController::setFontColor(const graphics::Color& color) {
  // The colour is not kept here, so a new page view has to be given it again.
  if (auto readerView = _readerView.lock()) readerView->setFontColor(color);
}

void E_ReaderViewController::setThemeBgColor(const graphics::Color& color) {
  _themeBgColor = color;
  view()->setBackgroundColor(color);
}

void E_ReaderViewController::setPageInfo(std::shared_ptr<const PageModel> pageInfo) {
  _pageInfo = std::move(pageInfo);
  if (auto readerView = _readerView.lock()) readerView->setPageInfo(_pageInfo);
}
