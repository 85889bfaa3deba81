// A label that lays comment text out itself, line by line: child labels for
// the runs of text and animated image views for the faces of FaceListMgr,
// each face at its set's size, everything sitting on the bottom of its line.
// The faces' pictures are decoded off the main thread and show when ready.
// Its class methods measure the same layout for row heights.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Label.h"

namespace graphics {
class Font;
}

class CustemFaceLabel : public ui::Label {
 public:
  static constexpr std::size_t kNotFound = std::string::npos;

  static std::shared_ptr<CustemFaceLabel> create(const ui::Rect& frame = {});

  // Plain runs and candidate tokens, as SelectFaceString splits them.
  static void getImageRange(std::string_view text, std::vector<std::string>& pieces);
  // UTF-16 index of the last "[", or kNotFound.
  static std::size_t getLastBeginFlagFromStr(std::string_view text);
  // The height of every line ("%d"), the first being the font's line height.
  static void GetLineHei(const std::vector<std::string>& pieces, foundation::Size size, const graphics::Font& font,
                         std::vector<std::string>& lines);
  // The size the text takes at the size's width.
  static foundation::Size GetLabelSize(const std::string& text, foundation::Size size, const graphics::Font& font);
  // The line height of the font ("获取行高" measured).
  static double baseLineHeight(const graphics::Font& font);

  // Lays the text out in the label; an empty text changes nothing.
  void setExpressStr(const std::string& text);

 protected:
  explicit CustemFaceLabel(const ui::Rect& frame);
};
