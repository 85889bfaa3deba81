// The transparent drawing layer over a panel's picture: each one-finger
// stroke becomes one white shape layer, added on top of the ones before.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

class BHBMyDrawer : public ui::View {
 public:
  static std::shared_ptr<BHBMyDrawer> create(const foundation::Rect& frame);

  double width() const { return _width; }
  void setWidth(double width) { _width = width; }
  // The layer of the stroke most recently begun.
  const std::shared_ptr<ui::ShapeLayer>& slayer() const { return _slayer; }
  // Called when a stroke begins, with its layer.
  std::function<void(const std::shared_ptr<ui::ShapeLayer>&)> onSlayerChange;

  // A new path with round caps and joins, starting at the point.
  static graphics::BezierPath paintPathWithLineWidth(double width, foundation::Point start);

  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event* event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event* event) override;

 protected:
  explicit BHBMyDrawer(const foundation::Rect& frame);

 private:
  static std::size_t touchCount(const ui::TouchSet& touches, const ui::Event* event);
  foundation::Point pointWithTouches(const ui::TouchSet& touches) const;

  double _width = 3;
  std::shared_ptr<ui::ShapeLayer> _slayer;
  std::optional<graphics::BezierPath> _path;
};
