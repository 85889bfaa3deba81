// Draws one page of a chapter: the page's lines of its block text laid out
// in a frame the size of the view, or one picture of the chapter folder.
// The text is drawn again only when a page is set; a page set (or the view
// put in a window with one) warms its glyphs and draws its kept drawing off
// the main thread for the frame that shows it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Shared/NovelReading/PageModel.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/TextFrame.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

class E_ReaderView : public ui::View {
 public:
  static std::shared_ptr<E_ReaderView> create(const ui::Rect& frame);

  // Lays the page out at once with the font and colour set before.
  void setPageInfo(std::shared_ptr<const PageModel> pageInfo);
  const std::shared_ptr<const PageModel>& pageInfo() const { return _pageInfo; }
  void setFont(unsigned points) { _font = points; }
  unsigned font() const { return _font; }
  void setFontColor(const graphics::Color& color) { _fontColor = color; }
  const graphics::Color& fontColor() const { return _fontColor; }
  void setChapterFilePath(std::filesystem::path folder) { _chapterFilePath = std::move(folder); }
  const std::filesystem::path& chapterFilePath() const { return _chapterFilePath; }

  // The text frame of a text page; nothing for a picture or empty page.
  const std::optional<graphics::TextFrame>& ctFrame() const { return _ctFrame; }
  // The picture of a picture page once shown.
  std::shared_ptr<ui::ImageView> imageView() const { return _imageView.lock(); }

  void draw(graphics::DrawingContext& context, const ui::Rect& rect) const override;
  bool keepsDrawing() const override { return true; }
  std::string visibleText() const override;
  void didMoveToWindow() override;

 protected:
  explicit E_ReaderView(const ui::Rect& frame);

 private:
  void render();
  void drawAhead() const;
  void drawImage();

  unsigned _font = 17;
  graphics::Color _fontColor = graphics::Color::black();
  std::filesystem::path _chapterFilePath;
  std::shared_ptr<const PageModel> _pageInfo;
  std::optional<graphics::TextFrame> _ctFrame;
  std::weak_ptr<ui::ImageView> _imageView;
};
