/*
 * Splits comment text into plain runs and face tokens and flows both over lines of a given width,
 * either to measure the text or to build child views. The shared walk yields line heights and, on
 * request, placed items; setExpressStr turns the heights into line bottoms and hangs each item
 * from its line's bottom. GetLabelSize runs its own pass with the same breaking rule and needs no
 * label. Text without a face skips all this and is left to the ordinary label wrapping.
 */
#include "app/Shared/CommentKit/CustemFaceLabel.h"

#include <algorithm>
#include <cstdlib>

#include "app/General/Categorys/UIViewMHCommon.h"
#include "app/General/Utility/FacePictureLoader.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/FaceListMgr.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/AnimatedImageView.h"

namespace {

// One run of text or one face, placed on a line.
struct FaceLabelItem {
  // A face's content is a file name and not its token, because the walk has already looked it up.
  bool isFace = false;
  std::string content;  // the run's text, or the face's picture file
  std::size_t line = 0;
  double x = 0;
  foundation::Size size;
};

// Unbounded in both directions, so the measurement itself never wraps; the callers decide where
// lines break.
foundation::Size faceLabelTextSize(std::string_view text, const graphics::Font& font) {
  return graphics::TextMeasure::boundingSize(text, font, {graphics::TextMeasure::kUnbounded,
                                                          graphics::TextMeasure::kUnbounded});
}

// Joins the half-open range from..to, so from equal to to gives an empty string.
std::string faceLabelJoin(const std::vector<std::string>& characters, std::size_t from, std::size_t to) {
  std::string run;
  for (std::size_t i = from; i < to; ++i) run += characters[i];
  return run;
}

// The line list ("%d" heights) and the items of the pieces at width W: faces
// open a new line of their size when they do not fit; text runs grow a
// character at a time and break before the character that does not fit.
void faceLabelWalk(const std::vector<std::string>& pieces, double width, const graphics::Font& font,
                   std::vector<std::string>& lines, std::vector<FaceLabelItem>* items) {
  const FaceListMgr& faces = FaceListMgr::shareInstance();
  // The base height is cut to a whole number because line heights travel as "%d" strings.
  const int base = static_cast<int>(CustemFaceLabel::baseLineHeight(font));
  auto lineText = [](int height) { return foundation::StringFormat::format("%d", {height}); };
  // A first line exists before any piece is read, which is what makes lines.back() valid below,
  // even for an empty piece list.
  lines.push_back(lineText(base));
  double x = 0;
  for (const auto& piece : pieces) {
    const std::string file = faces.GetFaceByWord(piece);
    if (!file.empty()) {
      const int side = faces.GetFaceSizewithWord(piece);
      // An exact fit stays on the line: at width 100 two 50-wide faces share it (50 + 50 is not
      // above 100) and a third opens the next.
      if (x + side > width) {
        lines.push_back(lineText(side));
        x = 0;
      } else if (std::atoi(lines.back().c_str()) < side) {
        // A face only ever raises its line. Text that is already on it needs no correction, since
        // items are placed from the line's bottom once all heights are known.
        lines.back() = lineText(side);
      }
      if (items) items->push_back({true, file, lines.size() - 1, x, {double(side), double(side)}});
      x += side;
      continue;
    }
    // Composed characters are the smallest unit, so a break cannot fall inside a character made of
    // several code points.
    const std::vector<std::string> characters = foundation::text::composedCharacters(piece);
    std::size_t start = 0;
    std::size_t end = 1;
    // The candidate run is start..end. At width 100 with characters 30 wide, runs of 30, 60 and 90
    // fit and 120 does not, so three characters are kept and the fourth starts the next line.
    while (end <= characters.size()) {
      const double runWidth = faceLabelTextSize(faceLabelJoin(characters, start, end), font).width;
      const bool alone = end - start == 1;
      // A single character wider than the whole line is accepted at x 0; otherwise the loop would
      // open new lines for it without end.
      if (x + runWidth > width && !(alone && x == 0)) {
        // When the run is one character behind earlier content, there is nothing to keep: only the
        // line changes, and the same character is tried again at x 0.
        if (!alone) {
          const std::string kept = faceLabelJoin(characters, start, end - 1);
          if (items) items->push_back({false, kept, lines.size() - 1, x, faceLabelTextSize(kept, font)});
          start = end - 1;
        }
        lines.push_back(lineText(base));
        x = 0;
        end = start + 1;
        continue;
      }
      ++end;
    }
    // Places the tail that never overflowed. It moves x on, so the next piece continues on the
    // same line; only an empty piece has no tail.
    if (start < characters.size()) {
      const std::string rest = faceLabelJoin(characters, start, characters.size());
      const foundation::Size restSize = faceLabelTextSize(rest, font);
      if (items) items->push_back({false, rest, lines.size() - 1, x, restSize});
      x += restSize.width;
    }
  }
}

}  // namespace

std::shared_ptr<CustemFaceLabel> CustemFaceLabel::create(const ui::Rect& frame) {
  return std::shared_ptr<CustemFaceLabel>(new CustemFaceLabel(frame));
}

CustemFaceLabel::CustemFaceLabel(const ui::Rect& frame) : ui::Label(frame) {}

void CustemFaceLabel::getImageRange(std::string_view text, std::vector<std::string>& pieces) {
  SelectFaceString::getImageRange(text, pieces);
}

std::size_t CustemFaceLabel::getLastBeginFlagFromStr(std::string_view text) {
  return SelectFaceString::getLastBeginFlagFromStr(text);
}

double CustemFaceLabel::baseLineHeight(const graphics::Font& font) {
  return faceLabelTextSize("获取行高", font).height;
}

void CustemFaceLabel::GetLineHei(const std::vector<std::string>& pieces, foundation::Size size,
                                 const graphics::Font& font, std::vector<std::string>& lines) {
  // Without an item list the walk only reports heights. They are appended to lines, so pass an
  // empty list.
  faceLabelWalk(pieces, size.width, font, lines, nullptr);
}

foundation::Size CustemFaceLabel::GetLabelSize(const std::string& text, foundation::Size size,
                                               const graphics::Font& font) {
  const double width = size.width;
  std::vector<std::string> pieces;
  getImageRange(text, pieces);
  const FaceListMgr& faces = FaceListMgr::shareInstance();
  // Has to test the same condition as setExpressStr, so that text shown by plain label wrapping is
  // also measured that way. This branch returns the measured width, while the mixed layout below
  // returns the width passed in.
  if (pieces.size() == 1 && faces.GetFaceByWord(pieces.front()).empty()) {
    return graphics::TextMeasure::boundingSize(text, font, {width, graphics::TextMeasure::kUnbounded});
  }
  const double base = baseLineHeight(font);
  double x = 0;
  double y = 0;
  double current = base;
  for (const auto& piece : pieces) {
    if (!faces.GetFaceByWord(piece).empty()) {
      const double side = faces.GetFaceSizewithWord(piece);
      if (x + side > width) {
        // y holds the closed lines and current the height of the open one. Three 50-high faces at
        // width 100 close one line (y 50) and leave one open (50), giving a height of 100.
        y += current;
        x = side;
        current = side;
      } else {
        x += side;
        current = std::max(current, side);
      }
      continue;
    }
    for (const auto& character : foundation::text::composedCharacters(piece)) {
      const double characterWidth = faceLabelTextSize(character, font).width;
      if (x + characterWidth > width) {
        y += current;
        x = characterWidth;
        current = base;
      } else {
        x += characterWidth;
      }
    }
  }
  return {width, y + current};
}

void CustemFaceLabel::setExpressStr(const std::string& text) {
  if (text.empty()) return;
  // Removes the runs and faces of an earlier text, which would otherwise stay under the new one.
  UIViewMHCommon::removeAllSubviews(*this);
  std::vector<std::string> pieces;
  getImageRange(text, pieces);
  if (pieces.size() == 1 && FaceListMgr::shareInstance().GetFaceByWord(pieces.front()).empty()) {
    setNumberOfLines(0);
    setText(pieces.front());
    return;
  }
  // The label's own text must be empty here, or it would be drawn behind the child labels.
  setText("");
  std::vector<std::string> lines;
  std::vector<FaceLabelItem> items;
  // Width, font and text colour are read now and fixed into the children, so set them before
  // calling this.
  faceLabelWalk(pieces, frame().width(), font(), lines, &items);
  std::vector<double> bottoms;
  double top = 0;
  for (const auto& line : lines) {
    // Running sums: heights 17 and 50 give bottoms 17 and 67, so a 17-high run on the second line
    // starts at y 50 and a 50-high face there at y 17.
    top += std::atoi(line.c_str());
    bottoms.push_back(top);
  }
  std::vector<FacePictureLoader::Face> faces;
  for (const auto& item : items) {
    const double bottom = bottoms[item.line];
    const ui::Rect itemFrame(item.x, bottom - item.size.height, item.size.width, item.size.height);
    if (item.isFace) {
      auto face = ui::AnimatedImageView::create(itemFrame);
      addSubview(face);
      faces.push_back({face, item.content});
    } else {
      auto run = ui::Label::create(itemFrame);
      run->setFont(font());
      run->setTextColor(textColor());
      run->setBackgroundColor(graphics::Color::clear());
      run->setText(item.content);
      addSubview(run);
    }
  }
  // The image views already have their final frames, so a picture that arrives later moves
  // nothing.
  FacePictureLoader::load(std::move(faces));
}
