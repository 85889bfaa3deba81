// The front side of a reader page: a pooled controller the reader
// reconfigures for every page it shows. Each configuration makes a fresh
// E_ReaderView at (20, 40, width - 40, height - 60), the page area in which
// the paginator cut the text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Shared/NovelReading/PageModel.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

class E_ReaderView;
namespace ui {
class ImageView;
}

class E_ReaderViewController : public ui::ViewController {
 public:
  static std::shared_ptr<E_ReaderViewController> create();

  // The page shown, set by the reader (-1 and one past the last page while
  // it turns across a chapter end).
  std::string chapterID;
  long readPage = 0;

  void configWithTotalPage(std::size_t totalPage, std::shared_ptr<const PageModel> pageInfo, unsigned font,
                           const graphics::Color& fontColor, std::string volumeTitle, std::string chapterTitle,
                           const graphics::Color& themeBgColor, std::filesystem::path chapterFilePath);

  void setTotalPage(std::size_t totalPage) { _totalPage = totalPage; }
  void setFont(unsigned points);
  void setChapterFilePath(std::filesystem::path folder);
  void setFontColor(const graphics::Color& color);
  void setVolumeTitle(std::string title) { _volumeTitle = std::move(title); }
  void setChapterTitle(std::string title) { _chapterTitle = std::move(title); }
  void setThemeBgColor(const graphics::Color& color);
  void setPageInfo(std::shared_ptr<const PageModel> pageInfo);

  // The chapter's last page index (page count - 1).
  std::size_t totalPage() const { return _totalPage; }
  const std::shared_ptr<const PageModel>& pageInfo() const { return _pageInfo; }
  unsigned font() const { return _font; }
  const std::string& volumeTitle() const { return _volumeTitle; }
  const std::string& chapterTitle() const { return _chapterTitle; }
  const graphics::Color& themeBgColor() const { return _themeBgColor; }
  const std::filesystem::path& chapterFilePath() const { return _chapterFilePath; }
  std::shared_ptr<ui::ImageView> bgView() const { return _bgView; }
  std::shared_ptr<E_ReaderView> readerView() const { return _readerView.lock(); }

  void viewDidLoad() override;

 protected:
  E_ReaderViewController() = default;

 private:
  std::size_t _totalPage = 0;
  std::shared_ptr<const PageModel> _pageInfo;
  unsigned _font = 17;
  std::string _volumeTitle;
  std::string _chapterTitle;
  graphics::Color _themeBgColor = graphics::Color::whiteColor();
  std::filesystem::path _chapterFilePath;
  std::shared_ptr<ui::ImageView> _bgView;
  std::weak_ptr<E_ReaderView> _readerView;
};
