// The reader's barrage menu: a 58-point square button showing the page's
// comment count that slides open into a bar with a display switch and an
// edit button. Its delegate (the reader) decides what each tap does.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class KPBRBarrageMenuManagerDelegate {
 public:
  virtual ~KPBRBarrageMenuManagerDelegate() = default;
  virtual void numberBtnClick(ui::Button& /*button*/) {}
  virtual void displayBtnClick(ui::Button& /*button*/) {}
  virtual void editBtnClick(ui::Button& /*button*/) {}
};

class KPBRBarrageMenuManager : public ui::View {
 public:
  static constexpr double kSide = 58;
  static constexpr double kOpenWidth = 160;
  static constexpr double kItemSide = 41;
  static constexpr double kAnimationDuration = 0.5;

  static std::shared_ptr<KPBRBarrageMenuManager> initWithFrame(const foundation::Rect& frame, long orientation);

  std::shared_ptr<KPBRBarrageMenuManagerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBRBarrageMenuManagerDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<ui::Button> numberBtn() const { return _numberBtn.lock(); }
  std::shared_ptr<ui::Button> displayBtn() const { return _displayBtn.lock(); }
  std::shared_ptr<ui::Button> editBtn() const { return _editBtn.lock(); }
  long orientation() const { return _orientation; }
  const foundation::Rect& originFrame() const { return _originFrame; }

  void showMenu();
  void hideMenu();
  void setItemButtonHidden(bool hidden);

 private:
  KPBRBarrageMenuManager(const foundation::Rect& frame, long orientation)
      : ui::View(frame), _orientation(orientation) {}
  void setup();
  void itemBtnClick(ui::Button& button);

  std::weak_ptr<KPBRBarrageMenuManagerDelegate> _delegate;
  std::weak_ptr<ui::Button> _numberBtn;
  std::weak_ptr<ui::Button> _displayBtn;
  std::weak_ptr<ui::Button> _editBtn;
  long _orientation = 1;
  foundation::Rect _originFrame;
};
