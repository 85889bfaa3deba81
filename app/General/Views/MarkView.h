// A grid of tag buttons, four per row on a white background, that tells its
// delegate which one was tapped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class MarkViewDelegate {
 public:
  virtual ~MarkViewDelegate() = default;
  virtual void markButtonClickedByIndex(long /*index*/) {}
};

class MarkView : public ui::View {
 public:
  static constexpr long kFirstButtonTag = 3000;

  static std::shared_ptr<MarkView> create(const ui::Rect& frame = {});

  // Keeps the names when given and builds the grid (a new background and
  // line over the earlier ones).
  void setMarkNameArr(const std::optional<std::vector<std::string>>& names);
  const std::vector<std::string>& markNameArr() const { return _markNameArr; }
  void markButtonClick(ui::Button& button);

  std::shared_ptr<MarkViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<MarkViewDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<ui::View>& bgView() const { return _bgView; }

 protected:
  explicit MarkView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void showUIHUD();

  std::vector<std::string> _markNameArr;
  std::weak_ptr<MarkViewDelegate> _delegate;
  std::shared_ptr<ui::View> _bgView;
};
