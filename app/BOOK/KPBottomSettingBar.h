// The paged reader's bottom bar: the page counter, the page slider and five
// icon buttons (orientation, reading mode, collect, settings, chapter list).
// It slides in from below and removes itself once it has slid out; the
// reader builds a new one for every showing and sets its states.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class Slider;
}  // namespace ui
class KPVerticalButton;

class KPBottomSettingBarDelegate {
 public:
  virtual ~KPBottomSettingBarDelegate() = default;
  virtual void progressSliderPaning(ui::Slider& slider) = 0;
  virtual void orientationBtnDidClick(ui::Button& button) = 0;
  virtual void watchModelBtnDidClick(ui::Button& button) = 0;
  virtual void collectionBtnDidClick(ui::Button& button) = 0;
  virtual void chapterListBtnDidClick(ui::Button& button) = 0;
  virtual void settingBtnDidClick(ui::Button& button) = 0;
};

class KPBottomSettingBar : public ui::View {
 public:
  static constexpr double kPortraitHeight = 99;
  static constexpr double kLandscapeHeight = 50;
  static constexpr double kAnimationDuration = 0.18;
  enum Tag : long { kOrientationTag = 0, kWatchModelTag = 1, kCollectionTag = 2, kSettingTag = 3, kChapterListTag = 4 };

  static std::shared_ptr<KPBottomSettingBar> create(const foundation::Rect& frame);

  std::shared_ptr<KPBottomSettingBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBottomSettingBarDelegate> delegate) { _delegate = std::move(delegate); }
  // 1 the portrait layout, anything else the landscape one.
  long orientation() const { return _orientation; }
  void setOrientation(long orientation);

  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel.lock(); }
  std::shared_ptr<ui::Slider> progressSlider() const { return _progressSlider.lock(); }
  std::shared_ptr<KPVerticalButton> orientationBtn() const { return _orientationBtn.lock(); }
  std::shared_ptr<KPVerticalButton> watchModelBtn() const { return _watchModelBtn.lock(); }
  std::shared_ptr<KPVerticalButton> collectionBtn() const { return _collectionBtn.lock(); }
  std::shared_ptr<KPVerticalButton> settingBtn() const { return _settingBtn.lock(); }
  std::shared_ptr<KPVerticalButton> chapterListBtn() const { return _chapterListBtn.lock(); }

  // Slides up from below the screen, and down out of it (then removes itself).
  void showSettingBar();
  void hideSettingBar();
  void btnClickHandler(ui::Button& button);
  void progressSliderHandler(ui::Slider& slider);

  void layoutSubviews() override;

 protected:
  explicit KPBottomSettingBar(const foundation::Rect& frame);

 private:
  void setUpSubviews();
  std::shared_ptr<KPVerticalButton> makeButton(long tag, const char* title, const char* selectedTitle,
                                               const char* image, const char* selectedImage, const char* identifier);

  std::weak_ptr<ui::Label> _detailLabel;
  std::weak_ptr<ui::Slider> _progressSlider;
  std::weak_ptr<KPVerticalButton> _orientationBtn;
  std::weak_ptr<KPVerticalButton> _watchModelBtn;
  std::weak_ptr<KPVerticalButton> _collectionBtn;
  std::weak_ptr<KPVerticalButton> _settingBtn;
  std::weak_ptr<KPVerticalButton> _chapterListBtn;
  long _orientation = 1;
  std::weak_ptr<KPBottomSettingBarDelegate> _delegate;
};
