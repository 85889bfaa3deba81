// A speech bubble on an edit page's canvas: the user's text, optionally on a
// bubble picture, dragged by its label, scaled and rotated by its circle
// handle, deleted by its delete handle. One bubble in the whole app is
// active at a time; the active one shows its border and handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

class DialogViewModel;

class DialogView : public ui::View {
 public:
  static constexpr const char* kDidChangeNotification = "TextViewActiveViewDidChangeNotification";
  static constexpr const char* kDidTapNotification = "TextViewActiveViewDidTapNotification";
  static constexpr const char* kDidAllInvalidNotification = "TextViewActiveViewDidAllInvalid";
  static constexpr const char* kPlaceholderText = "请输入文字";
  static constexpr double kMinimumFontSize = 12;
  static constexpr double kMaximumFontSize = 112;
  static constexpr double kMinimumScale = 0.5;

  static std::shared_ptr<DialogView> create();
  static std::shared_ptr<DialogView> getInstanceWithModel(const DialogViewModel& model);

  // The active bubble of the app, or nullptr.
  static std::shared_ptr<DialogView> activeTextView();
  static void setActiveTextView(const std::shared_ptr<DialogView>& bubble);
  // Whether the view is a bubble or lies on one.
  static bool isPartOfBubble(const ui::View* view);

  void setText(const std::string& text);
  const std::string& text() const { return _text; }
  graphics::Font font() const;
  void setFont(const graphics::Font& font);
  void changeFontSizeWithIncrement(std::int64_t increment);
  void changeStyleWithIndex(std::int64_t index);
  void setScale(double scale);
  double scale() const { return _scale; }
  void setArg(double arg) { _arg = arg; }
  double arg() const { return _arg; }
  std::int64_t styleIndex() const { return _styleIndex; }
  void setActive(bool active);
  bool active() const;
  void invalidActive();
  foundation::Rect labelFrame() const;
  std::shared_ptr<DialogViewModel> archive() const;

  const std::shared_ptr<ui::Label>& dialogLabel() const { return _dialogLabel; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return _deleteButton; }
  const std::shared_ptr<ui::Button>& circleView() const { return _circleView; }

  // Handle drags, in canvas coordinates (the circle handle's pan).
  void beginHandleDrag(foundation::Point start);
  void moveHandleDrag(foundation::Point translation);

 protected:
  DialogView();

 private:
  void setup();
  void refreshUI();
  void labelTapped();
  void deleteTapped();

  std::shared_ptr<ui::ImageView> _bgImageView;
  std::shared_ptr<ui::Label> _dialogLabel;
  std::shared_ptr<ui::Button> _editButton;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::Button> _circleView;
  foundation::Size _originalSize{147, 100};
  double _scale = 1;
  double _arg = 0;
  std::int64_t _styleIndex = -1;
  foundation::Point _centerRatio;
  foundation::Point _sizeRatio{1.3, 1.3};
  std::string _text;
  foundation::Point _initialPoint;
  foundation::Point _handleStart;
  double _initialArg = 0;
  double _initialScale = 1;
  double _startDistance = 1;
  double _startAngle = 0;
  foundation::Subscription _allInvalid;
};
