// The novel reader's bottom bar: previous and next chapter, the chapter's
// page slider with a floating percentage label, and the catalogue,
// settings and day/night buttons. Made just below the screen for every
// showing; it slides up into view and, when hidden, slides down and removes
// itself. Taps on it stay on it. Every action goes to the delegate.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class ILSlider;
class VerticalButton;
namespace ui {
class Button;
class Label;
}  // namespace ui

class E_SettingBottomBarDelegate {
 public:
  virtual ~E_SettingBottomBarDelegate() = default;
  virtual void clickTurnToPreChapter() = 0;
  virtual void clickTurnToNextChapter() = 0;
  virtual void sliderToChapterPage(std::int64_t page) = 0;
  virtual void changeTheme(ui::Button& button) = 0;
  virtual void callMemuView() = 0;
  virtual void callSettingView() = 0;
};

class E_SettingBottomBar : public ui::View {
 public:
  static constexpr double kHeight = 90;
  static constexpr double kAnimationDuration = 0.18;

  static std::shared_ptr<E_SettingBottomBar> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<E_SettingBottomBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<E_SettingBottomBarDelegate> delegate) { _delegate = std::move(delegate); }

  std::int64_t chapterTotalPage() const { return _chapterTotalPage; }
  // The last page index; the slider runs from 0 to it.
  void setChapterTotalPage(std::int64_t lastPage);
  std::int64_t chapterCurrentPage() const { return _chapterCurrentPage; }
  void setChapterCurrentPage(std::int64_t page);
  const std::string& chapterName() const { return _chapterName; }
  void setChapterName(std::string name) { _chapterName = std::move(name); }
  bool isFirstShow() const { return _isFirstShow; }

  void changeSliderRatioNum(double ratio);
  void setThemeBtnSelected(bool selected);

  std::shared_ptr<ILSlider> ilSlider() const { return _ilSlider.lock(); }
  std::shared_ptr<ui::Label> showLbl() const { return _showLbl.lock(); }
  std::shared_ptr<ui::Button> preChapterBtn() const { return _preChapterBtn.lock(); }
  std::shared_ptr<ui::Button> nextChapterBtn() const { return _nextChapterBtn.lock(); }
  std::shared_ptr<VerticalButton> menuBtn() const { return _menuBtn.lock(); }
  std::shared_ptr<VerticalButton> settingBtn() const { return _settingBtn.lock(); }
  std::shared_ptr<VerticalButton> themeBtn() const { return _themeBtn.lock(); }

  void showToolBar();
  void hideToolBar();

  // The page the slider's value stands for: the range 0..last page split
  // into one equal part per page, the right end on the last page.
  static std::int64_t pageForSliderValue(double value, std::int64_t lastPage);

 protected:
  explicit E_SettingBottomBar(const ui::Rect& frame);

 private:
  void loadSubViews();
  void sliderChanged(double value);
  void sliderEnded(double value);
  // current / last page, 1 when the last page index is negative, 0 on a one-page chapter.
  double currentRatio() const;

  std::weak_ptr<E_SettingBottomBarDelegate> _delegate;
  std::int64_t _chapterTotalPage = 0;
  std::int64_t _chapterCurrentPage = 0;
  std::string _chapterName;
  bool _isFirstShow = true;
  std::weak_ptr<ILSlider> _ilSlider;
  std::weak_ptr<ui::Label> _showLbl;
  std::weak_ptr<ui::Button> _preChapterBtn;
  std::weak_ptr<ui::Button> _nextChapterBtn;
  std::weak_ptr<VerticalButton> _menuBtn;
  std::weak_ptr<VerticalButton> _settingBtn;
  std::weak_ptr<VerticalButton> _themeBtn;
};
