// The tool strip along the bottom of an edit page: delete page, eraser,
// undo, font size, text box, bubble style and add page. Every tap goes to
// the delegate; the page tells the bar which buttons are usable. The add
// buttons of all bars follow "OperationBarViewShouldChangeAddButtonState".
#pragma once

#include <memory>

#include "app/ImageEditor/Controller/View/OperationBarDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

class VerticalButton;

class OperationBarView : public ui::View {
 public:
  static constexpr const char* kAddButtonStateNotification = "OperationBarViewShouldChangeAddButtonState";
  static constexpr double kHeight = 50;
  static constexpr double kDisabledAlpha = 0.6;

  static std::shared_ptr<OperationBarView> getInstance();

  void setDelegate(std::weak_ptr<OperationBarDelegate> delegate) { _delegate = std::move(delegate); }

  void refreshAllButtonState();
  void refreshButtonState(ui::Button& button, bool enable);
  void enableDialogButtonAndFonsizeButtonState();
  void disEnableDialogButtonAndFonsizeButtonState();
  void refreshCancelButtonState(bool enable);
  void disEnableAllButtonExceptAddButton();
  void resetAllButtonState();

  std::shared_ptr<ui::View> secondMenuBar();
  // 0 the font-size menu, 1 the bubble styles.
  void layoutSecondMenuBar(unsigned kind);
  void showSecondMenuBar();
  void hidiSecondBar();

  const std::shared_ptr<ui::Button>& deleteButton() const { return _deleteButton; }
  const std::shared_ptr<VerticalButton>& eraserButton() const { return _eraserButton; }
  const std::shared_ptr<VerticalButton>& cancleButton() const { return _cancleButton; }
  const std::shared_ptr<VerticalButton>& selectFontsizeButton() const { return _selectFontsizeButton; }
  const std::shared_ptr<VerticalButton>& textButton() const { return _textButton; }
  const std::shared_ptr<VerticalButton>& dialogButton() const { return _dialogButton; }
  const std::shared_ptr<ui::Button>& addButton() const { return _addButton; }
  // The light grey band behind the five titled buttons.
  const std::shared_ptr<ui::View>& bgView() const { return _bgView; }

 protected:
  explicit OperationBarView(const foundation::Rect& frame);

 private:
  void build();
  void eraserTapped();
  void cancelTapped();
  void textTapped();
  void toggleSecondMenu(unsigned kind);

  std::weak_ptr<OperationBarDelegate> _delegate;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<VerticalButton> _eraserButton;
  std::shared_ptr<VerticalButton> _cancleButton;
  std::shared_ptr<VerticalButton> _selectFontsizeButton;
  std::shared_ptr<VerticalButton> _textButton;
  std::shared_ptr<VerticalButton> _dialogButton;
  std::shared_ptr<ui::Button> _addButton;
  std::shared_ptr<ui::View> _bgView;
  std::weak_ptr<ui::View> _secondMenuBar;
  foundation::Subscription _addButtonState;
};
