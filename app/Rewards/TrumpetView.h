// A dark strip across the top of its view that runs announcement texts one
// after another and reports a tap with the text on show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class KPMarqueeView;

class TrumpetView : public ui::View {
 public:
  static std::shared_ptr<TrumpetView> create(const ui::Rect& frame = {});

  // Announcements with a "title" each.
  void setDataArray(const std::vector<foundation::Value>& dataArray);
  void resetSourceArray(const std::vector<std::string>& texts);
  void pause();
  void resume();
  void setTrumpCelltapBlock(std::function<void(const std::string&)> block) { _trumpCelltapBlock = std::move(block); }
  void labaTapAction();

  std::shared_ptr<KPMarqueeView> marqueeView() const { return _marqueeView.lock(); }
  std::shared_ptr<ui::View> baseView() const { return _baseView; }
  void layoutSubviews() override;

 protected:
  explicit TrumpetView(const ui::Rect& frame);

 private:
  std::weak_ptr<KPMarqueeView> _marqueeView;
  std::shared_ptr<ui::View> _baseView;
  std::function<void(const std::string&)> _trumpCelltapBlock;
  std::vector<foundation::Value> _dataArray;
  std::vector<std::string> _pendingTexts;
};
