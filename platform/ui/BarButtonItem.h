// A button for a navigation bar: a title, a picture, a view of the caller's
// own, a system item, or a fixed or flexible space between other items.
//
// The item is not a view: the bar that shows it makes a button for it (or
// shows its custom view) and follows its changes through observeChanges().
// Tapping that button calls the item's action.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Forward.h"

namespace ui {

enum class BarButtonItemStyle { plain, bordered, done };

enum class BarButtonSystemItem {
  done,
  cancel,
  edit,
  save,
  add,
  flexibleSpace,
  fixedSpace,
  compose,
  reply,
  action,
  organize,
  bookmarks,
  search,
  refresh,
  stop,
  camera,
  trash,
  play,
  pause,
  rewind,
  fastForward,
  undo,
  redo,
};

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  using Action = std::function<void(BarButtonItem& sender)>;

  static std::shared_ptr<BarButtonItem> create(std::string title, BarButtonItemStyle style = BarButtonItemStyle::plain,
                                               Action action = nullptr);
  static std::shared_ptr<BarButtonItem> create(ImagePtr image, BarButtonItemStyle style = BarButtonItemStyle::plain,
                                               Action action = nullptr);
  static std::shared_ptr<BarButtonItem> create(BarButtonSystemItem systemItem, Action action = nullptr);
  static std::shared_ptr<BarButtonItem> createWithCustomView(std::shared_ptr<View> customView);
  // A gap of width points; a negative width pulls the next item towards the edge.
  static std::shared_ptr<BarButtonItem> fixedSpace(double width);
  static std::shared_ptr<BarButtonItem> flexibleSpace();

  BarButtonItem(const BarButtonItem&) = delete;
  BarButtonItem& operator=(const BarButtonItem&) = delete;

  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  const ImagePtr& image() const { return _image; }
  void setImage(ImagePtr image);
  const std::shared_ptr<View>& customView() const { return _customView; }
  void setCustomView(std::shared_ptr<View> view);
  BarButtonItemStyle style() const { return _style; }
  void setStyle(BarButtonItemStyle style);
  std::optional<BarButtonSystemItem> systemItem() const { return _systemItem; }
  bool isSpace() const;
  // The width of a fixed space, or of the item's button when above 0.
  double width() const { return _width; }
  void setWidth(double width);
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled);
  const std::optional<graphics::Color>& tintColor() const { return _tintColor; }
  void setTintColor(std::optional<graphics::Color> color);
  const std::optional<graphics::Font>& titleFont() const { return _titleFont; }
  void setTitleFont(std::optional<graphics::Font> font);
  const std::optional<graphics::Color>& titleColor() const { return _titleColor; }
  void setTitleColor(std::optional<graphics::Color> color);
  long tag() const { return _tag; }
  void setTag(long tag) { _tag = tag; }

  const Action& action() const { return _action; }
  void setAction(Action action) { _action = std::move(action); }
  // What a tap on the item's button does: calls the action when enabled.
  void trigger();

  // The text a system item shows ("Done", "Cancel", ...); empty for pictures
  // and spaces.
  static std::string systemItemTitle(BarButtonSystemItem item);

  // Called after any change that alters how the item looks.
  [[nodiscard]] foundation::Subscription observeChanges(std::function<void()> observer);

 protected:
  BarButtonItem() = default;

 private:
  void changed();

  std::string _title;
  ImagePtr _image;
  std::shared_ptr<View> _customView;
  BarButtonItemStyle _style = BarButtonItemStyle::plain;
  std::optional<BarButtonSystemItem> _systemItem;
  double _width = 0;
  bool _enabled = true;
  std::optional<graphics::Color> _tintColor;
  std::optional<graphics::Font> _titleFont;
  std::optional<graphics::Color> _titleColor;
  long _tag = 0;
  Action _action;
  foundation::ObserverList<> _observers;
};

}  // namespace ui
