// A label whose text holds tappable links. A link is registered by its text:
// the n-th registration of a text is the n-th place that text occurs, drawn
// in the link's colour; a tap on it runs the link's action with its
// parameter. The text is drawn from the top of the bounds, so size the label
// to its text (sizeToFit) for taps to land where the links show.
//
// The label claims only touches that start on a link: a touch elsewhere on
// its text goes to the view beneath (the row it is shown in selects).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

namespace ui {

class LinkLabel : public Label {
 public:
  using LinkAction = std::function<void(const foundation::Value& parameter)>;

  static std::shared_ptr<LinkLabel> create(const Rect& frame = {});

  // Replaces the text and forgets every link.
  void setLinkText(std::string text);
  // Registers the next place linkText occurs (after those registered before)
  // as a link; false when the text holds no further occurrence.
  bool addLink(const std::string& linkText, const graphics::Color& color, foundation::Value parameter,
               LinkAction action);
  std::size_t linkCount() const { return _links.size(); }
  // Where link i is drawn, one rectangle per row it spans, in the label's
  // coordinates; none for an unknown link or one cut off by the rows shown.
  std::vector<Rect> rectsOfLink(std::size_t index) const;
  // Runs the action of the link under a point of the label; false when no
  // link is there.
  bool tapAt(Point point);

  // Only on a link.
  bool pointInside(Point point, const Event* event) const override;

 protected:
  explicit LinkLabel(const Rect& frame);

 private:
  struct Link {
    foundation::text::Range range;  // UTF-16
    graphics::Color color;
    foundation::Value parameter;
    LinkAction action;
  };
  void setup();
  void applyColours();
  std::optional<std::size_t> linkAt(Point point) const;

  std::string _plainText;
  std::vector<Link> _links;
};

}  // namespace ui
