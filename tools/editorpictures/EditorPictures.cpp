// Writes the image editor's storyboard templates and draws its pictures (the
// template previews, the tool icons and the first-use guide's cards) into a
// resources folder:
//
//   editor_pictures resources
//
// The templates split a 710 x 996 pixel canvas (scale 2) into polygonal
// panels with 12-pixel gutters. Entries keep their order from one version to
// the next: drafts find their template by its position.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"
#include "tools/picturedrawing/PictureDrawing.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using foundation::Value;
using graphics::BezierPath;
using graphics::Color;
using graphics::DrawingContext;

constexpr Size kCanvas{710, 996};

using Panel = std::vector<Point>;
struct Template {
  std::vector<Panel> panels;
};

// Two points stand for the rectangle between them.
const std::vector<Template>& templates() {
  static const std::vector<Template> kTemplates = {
      // A wide panel over two panels split by a slanted gutter.
      {{{{0, 0}, {710, 420}},
        {{0, 432}, {400, 432}, {320, 996}, {0, 996}},
        {{412, 432}, {710, 432}, {710, 996}, {332, 996}}}},
      // The canvas cut corner to corner.
      {{{{0, 0}, {710, 0}, {0, 980}}, {{710, 16}, {710, 996}, {12, 996}}}},
      // Four panels with slanted gutters.
      {{{{0, 0}, {380, 0}, {340, 480}, {0, 500}},
        {{392, 0}, {710, 0}, {710, 474}, {352, 480}},
        {{0, 512}, {340, 492}, {370, 996}, {0, 996}},
        {{352, 492}, {710, 486}, {710, 996}, {382, 996}}}},
      // One panel.
      {{{{0, 0}, {710, 996}}}},
      // Three bands, the middle one slanted.
      {{{{0, 0}, {710, 0}, {710, 260}, {0, 330}},
        {{0, 342}, {710, 272}, {710, 640}, {0, 700}},
        {{0, 712}, {710, 652}, {710, 996}, {0, 996}}}},
      // A tall panel beside two stacked ones, and a strip under them.
      {{{{0, 0}, {340, 0}, {340, 700}, {0, 700}},
        {{352, 0}, {710, 0}, {710, 340}, {352, 360}},
        {{352, 372}, {710, 352}, {710, 700}, {352, 700}},
        {{0, 712}, {710, 712}, {710, 996}, {0, 996}}}},
  };
  return kTemplates;
}

std::string previewName(std::size_t index) { return "icon_template_preview_" + std::to_string(index); }

Value libraryValue() {
  Value library = Value::array();
  for (std::size_t index = 0; index < templates().size(); ++index) {
    Value panels = Value::array();
    for (const Panel& panel : templates()[index].panels) {
      Value points = Value::array();
      for (const Point& point : panel) points.push_back(foundation::toString(point));
      Value entry = Value::object();
      entry["pointArray"] = std::move(points);
      panels.push_back(std::move(entry));
    }
    Value entry = Value::object();
    entry["PreviewImageName"] = previewName(index);
    entry["SuperViewInfo"] = Value{{"size", foundation::toString(kCanvas)}};
    entry["SubViewArray"] = std::move(panels);
    library.push_back(std::move(entry));
  }
  return library;
}

BezierPath panelPath(const Panel& panel, double sx, double sy) {
  BezierPath path;
  if (panel.size() == 2) {
    return BezierPath::rect(Rect{panel[0].x * sx, panel[0].y * sy, (panel[1].x - panel[0].x) * sx,
                                 (panel[1].y - panel[0].y) * sy});
  }
  for (std::size_t i = 0; i < panel.size(); ++i) {
    const Point p{panel[i].x * sx, panel[i].y * sy};
    if (i == 0) path.moveTo(p); else path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

bool writePNG(const std::filesystem::path& folder, const std::string& name, Size size,
              const picturedrawing::DrawFunction& draw) {
  return picturedrawing::writePicturePNG(folder / (name + "@2x.png"), size, draw);
}

const Color kYellow = Color::hex(0xffc107);
// The side of the operation bar's titled tools' icons (points).
constexpr double kToolIconSide = 12;
const Color kInk = Color::hex(0x333333);
const Color kGrey = Color::hex(0x8e8c8c);

bool drawPreviews(const std::filesystem::path& folder) {
  bool ok = true;
  for (std::size_t index = 0; index < templates().size(); ++index) {
    ok &= writePNG(folder, previewName(index), {166, 255}, [index](DrawingContext& context, Size size) {
      context.fillRect({0, 0, size.width, size.height}, Color::whiteColor());
      const double inset = 8;
      const double sx = (size.width - 2 * inset) / kCanvas.width;
      const double sy = (size.height - 2 * inset) / kCanvas.height;
      context.translate(inset, inset);
      for (const Panel& panel : templates()[index].panels) {
        BezierPath path = panelPath(panel, sx, sy);
        context.fillPath(path, Color::hex(0xf3f3f3));
        path.setLineWidth(2);
        context.strokePath(path, kInk);
      }
    });
  }
  return ok;
}

bool drawIcons(const std::filesystem::path& folder) {
  using picturedrawing::stroke;
  bool ok = true;
  ok &= writePNG(folder, "icon_template_bg_0", {375, 51}, [](DrawingContext& context, Size size) {
    context.fillRect({0, 0, size.width, size.height}, kYellow);
    for (double x = 12; x < size.width; x += 24) {
      context.fillPath(BezierPath::circle({x, size.height - 8}, 3), Color::whiteColor());
    }
  });
  // The side pictures are stretched over a fifth of the grid's height at
  // each side; drawn at that size on a 375 x 667 screen, their dots keep to
  // the outer edge, clear of the templates.
  const struct {
    const char* name;
    bool left;
  } sides[] = {{"icon_template_bg_1", true}, {"icon_template_bg_2", false}};
  for (const auto& side : sides) {
    ok &= writePNG(folder, side.name, {115, 552}, [left = side.left](DrawingContext& context, Size size) {
      const double x = left ? 10 : size.width - 10;
      for (double y = 8; y < size.height; y += 22) {
        context.fillPath(BezierPath::circle({x, y}, 4), kYellow);
      }
    });
  }
  ok &= writePNG(folder, "icon_sb_more", {26, 26}, [](DrawingContext& context, Size size) {
    context.fillPath(BezierPath::circle({size.width / 2, size.height / 2}, 12), Color::black().withAlpha(0.5));
    for (double x : {7.0, 13.0, 19.0}) context.fillPath(BezierPath::circle({x, 13}, 2), Color::whiteColor());
  });
  ok &= writePNG(folder, "icon_menu_book", {40, 40}, [](DrawingContext& context, Size) {
    BezierPath left;
    picturedrawing::addPolygon(left, {{6, 10}, {19, 12}, {19, 32}, {6, 30}});
    BezierPath right;
    picturedrawing::addPolygon(right, {{21, 12}, {34, 10}, {34, 30}, {21, 32}});
    stroke(context, left, kInk, 2);
    stroke(context, right, kInk, 2);
  });
  ok &= writePNG(folder, "icon_menu_camera", {40, 40}, [](DrawingContext& context, Size) {
    stroke(context, BezierPath::roundedRect({6, 12, 28, 20}, 3), kInk, 2);
    stroke(context, BezierPath::circle({20, 22}, 6), kInk, 2);
    stroke(context, BezierPath::rect({14, 8, 12, 4}), kInk, 2);
  });
  ok &= writePNG(folder, "icon_menu_photo", {40, 40}, [](DrawingContext& context, Size) {
    stroke(context, BezierPath::rect({6, 9, 28, 22}), kInk, 2);
    BezierPath hills;
    picturedrawing::addLines(hills, {{8, 29}, {16, 19}, {22, 25}, {26, 21}, {32, 29}});
    stroke(context, hills, kInk, 2);
    context.fillPath(BezierPath::circle({28, 14}, 2.5), kInk);
  });
  ok &= writePNG(folder, "icon_textinputView_back", {24, 24}, [](DrawingContext& context, Size) {
    BezierPath cross;
    picturedrawing::addLines(cross, {{6, 6}, {18, 18}});
    picturedrawing::addLines(cross, {{18, 6}, {6, 18}});
    stroke(context, cross, kGrey, 2);
  });
  // The operation bar. The titled tools' icons are small enough that icon,
  // gap and title fit the bar's 35-point band; they are drawn on a 24-point
  // grid and scaled.
  const auto tool = [&](const char* name, const std::function<void(DrawingContext&)>& draw) {
    ok &= writePNG(folder, name, {kToolIconSide, kToolIconSide}, [&draw](DrawingContext& context, Size) {
      context.scale(kToolIconSide / 24.0, kToolIconSide / 24.0);
      draw(context);
    });
  };
  tool("icon_editor_eraser", [](DrawingContext& context) {
    BezierPath body;
    picturedrawing::addPolygon(body, {{4, 15}, {13, 6}, {20, 13}, {11, 22}});
    stroke(context, body, kInk, 2);
  });
  tool("icon_editor_eraser_highlight", [](DrawingContext& context) {
    BezierPath body;
    picturedrawing::addPolygon(body, {{4, 15}, {13, 6}, {20, 13}, {11, 22}});
    context.fillPath(body, kYellow);
    stroke(context, body, kInk, 2);
  });
  tool("icon_editor_cancel", [](DrawingContext& context) {
    BezierPath arrow;
    arrow.addArc({12, 14}, 7, 3.14159, 6.28318, false);
    stroke(context, arrow, kInk, 2);
    BezierPath head;
    picturedrawing::addLines(head, {{2, 11}, {5, 15}, {9, 12}});
    stroke(context, head, kInk, 2);
  });
  tool("icon_editor_fontsize", [](DrawingContext& context) {
    BezierPath letter;
    picturedrawing::addLines(letter, {{4, 20}, {10, 4}, {16, 20}});
    picturedrawing::addLines(letter, {{6, 14}, {14, 14}});
    stroke(context, letter, kInk, 2);
  });
  tool("icon_editor_textfiled", [](DrawingContext& context) {
    stroke(context, BezierPath::rect({3, 5, 18, 14}), kInk, 2);
    BezierPath t;
    picturedrawing::addLines(t, {{8, 9}, {16, 9}});
    picturedrawing::addLines(t, {{12, 9}, {12, 16}});
    stroke(context, t, kInk, 2);
  });
  tool("icon_editor_dialog", [](DrawingContext& context) {
    stroke(context, BezierPath::oval({2, 4, 20, 13}), kInk, 2);
    BezierPath tail;
    picturedrawing::addLines(tail, {{8, 16}, {6, 21}, {12, 17}});
    stroke(context, tail, kInk, 2);
  });
  // Deleting: the editor's page, and the catalogue's bookmarks in its edit mode.
  ok &= writePNG(folder, "icon_editor_delete", {20, 20}, [](DrawingContext& context, Size) {
    const Color grey = Color::rgb255(108, 108, 108);
    BezierPath lid;
    picturedrawing::addLines(lid, {{3, 5}, {17, 5}});
    picturedrawing::addLines(lid, {{8, 5}, {8, 3}, {12, 3}, {12, 5}});
    stroke(context, lid, grey, 1.6);
    BezierPath can;
    picturedrawing::addPolygon(can, {{5, 7}, {15, 7}, {14, 18}, {6, 18}});
    stroke(context, can, grey, 1.6);
    BezierPath lines;
    picturedrawing::addLines(lines, {{8.5, 9.5}, {8.5, 15.5}});
    picturedrawing::addLines(lines, {{11.5, 9.5}, {11.5, 15.5}});
    stroke(context, lines, grey, 1.4);
  });
  ok &= writePNG(folder, "icon_editor_add", {30, 30}, [](DrawingContext& context, Size) {
    context.fillPath(BezierPath::circle({15, 15}, 14), kYellow);
    BezierPath plus;
    picturedrawing::addLines(plus, {{15, 8}, {15, 22}});
    picturedrawing::addLines(plus, {{8, 15}, {22, 15}});
    stroke(context, plus, Color::whiteColor(), 2.4);
  });
  // The material list's view count and the material pages' placeholder.
  ok &= writePNG(folder, "icon_plaza_hot", {12, 12}, [](DrawingContext& context, Size) {
    BezierPath flame;
    flame.moveTo({6, 1});
    flame.curveTo({6, 11.5}, {11, 5}, {11, 11.5});
    flame.curveTo({6, 1}, {1, 11.5}, {1, 5});
    flame.closeSubpath();
    context.fillPath(flame, Color::hex(0xff5a3f));
  });
  ok &= writePNG(folder, "icon_cover_home02", {100, 100}, [](DrawingContext& context, Size size) {
    context.fillRect({0, 0, size.width, size.height}, Color::hex(0xeeeeee));
    stroke(context, BezierPath::rect({30, 34, 40, 32}), Color::hex(0xcccccc), 3);
    context.fillPath(BezierPath::circle({42, 45}, 4), Color::hex(0xcccccc));
  });
  // The speech bubble's handles and shapes.
  ok &= writePNG(folder, "icon_edit", {20, 20}, [](DrawingContext& context, Size) {
    context.fillPath(BezierPath::circle({10, 10}, 9.5), kYellow);
    BezierPath pen;
    picturedrawing::addLines(pen, {{6, 14}, {14, 6}});
    stroke(context, pen, Color::whiteColor(), 2);
  });
  ok &= writePNG(folder, "icon_delete", {20, 20}, [](DrawingContext& context, Size) {
    context.fillPath(BezierPath::circle({10, 10}, 9.5), Color::hex(0xff5a3f));
    BezierPath cross;
    picturedrawing::addLines(cross, {{6.5, 6.5}, {13.5, 13.5}});
    picturedrawing::addLines(cross, {{13.5, 6.5}, {6.5, 13.5}});
    stroke(context, cross, Color::whiteColor(), 2);
  });
  ok &= writePNG(folder, "icon_circle", {20, 20}, [](DrawingContext& context, Size) {
    context.fillPath(BezierPath::circle({10, 10}, 9.5), kInk);
    BezierPath turn;
    turn.addArc({10, 10}, 5, 0, 4.5, false);
    stroke(context, turn, Color::whiteColor(), 1.6);
  });
  for (int style = 0; style <= 9; ++style) {
    ok &= writePNG(folder, "bg_dialog_0" + std::to_string(style), {220, 188}, [style](DrawingContext& context, Size size) {
      const double w = size.width, h = size.height;
      BezierPath body = style % 3 == 0   ? BezierPath::oval({4, 4, w - 8, h * 0.78})
                        : style % 3 == 1 ? BezierPath::roundedRect({4, 4, w - 8, h * 0.78}, 24)
                                         : BezierPath::rect({4, 4, w - 8, h * 0.78});
      BezierPath tail;
      const double tip = 0.2 * w + style * 0.06 * w;
      picturedrawing::addPolygon(tail, {{tip, h * 0.74}, {tip + 24, h * 0.74}, {tip - 10, h - 4}});
      context.fillPath(body, Color::whiteColor());
      context.fillPath(tail, Color::whiteColor());
      body.setLineWidth(3);
      context.strokePath(body, kInk);
      tail.setLineWidth(3);
      context.strokePath(tail, kInk);
    });
  }
  return ok;
}

}  // namespace

// One card of the first-use guide: a white card with a yellow edge holding
// its words, and a white arrow from the card to the tool it explains.
struct Guide {
  const char* name;
  Size size;
  Rect card;
  Point tip;  // where the arrow ends: the tool's top centre, or the bar
  const char* words;
};

void drawGuide(DrawingContext& context, const Guide& guide) {
  const Color white = Color::whiteColor();
  const bool pointsUp = guide.tip.y < guide.card.y();
  const Point start{guide.tip.x, pointsUp ? guide.card.y() : guide.card.maxY()};
  const double head = pointsUp ? 6 : -6;
  BezierPath shaft;
  picturedrawing::addLines(shaft, {start, {guide.tip.x, guide.tip.y + head}});
  picturedrawing::stroke(context, shaft, white, 2);
  BezierPath arrow;
  picturedrawing::addPolygon(arrow, {guide.tip, {guide.tip.x - 5, guide.tip.y + head * 1.4},
                                     {guide.tip.x + 5, guide.tip.y + head * 1.4}});
  context.fillPath(arrow, white);

  const Rect card{guide.card.x() + 1, guide.card.y() + 1, guide.card.width() - 2, guide.card.height() - 2};
  context.fillPath(BezierPath::roundedRect(card, 6), white);
  BezierPath edge = BezierPath::roundedRect(card, 6);
  edge.setLineWidth(2);
  context.strokePath(edge, kYellow);
  const graphics::AttributedString text(
      guide.words, graphics::TextAttributes().withFont(graphics::Font::boldSystemFont(13)).withForegroundColor(kInk));
  auto layout = graphics::TextLayout::create(text, card.width() - 12);
  const Size shown = layout->size();
  layout->draw(context.native(),
               {card.midX() - shown.width / 2, card.y() + (card.height() - shown.height) / 2});
}

// The guide's cards, each sized and pointed as the edit page places it: the
// arrow ends on the top centre of its tool, or reaches up to "下一步". The
// cards lie clear of one another and of the page counter on screens 320 to
// 414 points wide: the eraser's card sits low in its picture and the
// dialog's high and to the right, the send card right of the counter.
bool drawGuides(const std::filesystem::path& folder) {
  const Guide guides[] = {
      {"bg_guider_deleteBtn", {100, 81}, {0, 0, 100, 36}, {10, 81}, "删除这一页"},
      {"bg_guider_eraserBtn", {115, 45}, {0, 13, 115, 24}, {19, 45}, "擦掉多余的部分"},
      {"bg_guider_dialogBtn", {183, 65}, {46, 0, 137, 28}, {158, 65}, "给画面加上对话气泡"},
      {"bg_guider_addBtn", {185, 122}, {0, 0, 185, 36}, {169, 122}, "在后面加一页，最多九页"},
      {"bg_guider_sendBtn", {176, 50}, {54, 12, 122, 38}, {150, 0}, "做好了，点下一步去发布"},
  };
  bool ok = true;
  for (const Guide& guide : guides) {
    ok &= writePNG(folder, guide.name, guide.size, [&guide](DrawingContext& context, Size) { drawGuide(context, guide); });
  }
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: editor_pictures RESOURCES_FOLDER\n");
    return 2;
  }
  const std::filesystem::path resources = argv[1];
  const std::filesystem::path images = resources / "images";
  std::filesystem::create_directories(images);
  bool ok = foundation::PropertyList::writeFile(resources / "StroyBoardLibrary.plist", libraryValue(),
                                                foundation::PropertyList::Format::XML);
  if (!ok) std::fprintf(stderr, "failed: StroyBoardLibrary.plist\n");
  ok &= drawPreviews(images);
  ok &= drawIcons(images);
  ok &= drawGuides(images);
  return ok ? 0 : 1;
}
