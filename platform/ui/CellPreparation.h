// Readies the cells a list view makes ahead of a scroll, before their rows
// come into view (as list prefetching does): a cell made ahead stays out of
// the view tree (nothing can find, tap or draw it) until its row shows, and
// meanwhile it is laid out, its labels lay their text out at the widths they
// will be drawn at (each label keeps its layouts), its kept drawings are
// drawn, and its pictures go to the graphics::PreparationQueue at the size
// and place they will be drawn at, so they are filtered off the main thread
// before they are needed (graphics::Renderer::preparePicturesAhead,
// drawKeptDrawingsAhead).
#pragma once

#include <functional>
#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace ui {

class ScrollView;

class CellPreparation {
 public:
  // How much of the work ahead a list does each time its offset moves by
  // moved (a frame of a fling): either making cells (prepare) or drawing
  // them (draw), for cells covering about an eighth of what it shows, at
  // least one, and while it decelerates fast (moves under a screen) twice
  // the area the move brings in (each cell is made, then drawn), so the
  // readied rows keep ahead of a fling.
  // The rows a fast fling brings in are readied a few a frame instead of
  // all in the frame they show.
  static double areaPerPass(const ScrollView& list, Point moved);

  // Which way a list moves (each coordinate -1, 0 or 1, mostly along one
  // axis) as its offset goes from one to another; the way it moved last
  // while it does not move.
  static Point direction(Point from, Point to, Point last);
  // The part of list's content within one screen past what shows, the way
  // direction points; nullopt for no direction.
  static std::optional<Rect> areaAhead(const ScrollView& list, Point direction);
  // Whether new cells are made ahead: while the user drags or flings list.
  static bool makesCellsAhead(const ScrollView& list);
  // Readies cell, whose frame is in list's content, as above: lays it and
  // its text out and hands its pictures over.
  static void prepare(View& cell, const ScrollView& list);
  // Draws the kept drawings of a cell prepared.
  static void draw(const View& cell, const ScrollView& list);

 private:
  // Runs work with a scratch context whose transform places list's content
  // as the screen's frames will; nothing when list is not in a window.
  static void withContentPlacement(const ScrollView& list,
                                   const std::function<void(graphics::DrawingContext&)>& work);
  static void layOutText(const View& view);
};

}  // namespace ui
