// What a user would see as wrong on the screen: text cut, or drawn over or
// under other views, pictures that show nothing or are cut away, controls a
// script cannot name.
//
// The check walks the visible views of the visible windows, as Query.h
// counts visibility, in drawing order. A view counts as seen unless an opaque
// view drawn after it (a background colour of full alpha, at full alpha)
// covers all of it; views under a translucent dimming still count. It finds:
//
//  cut-text           a label (a button's title too) whose text is cut: the
//                     rows or the height ran out, or a font shrunk to fit
//                     went below half its size, or a clipping view inside
//                     it's scroll view (a cell, a card) or the screen cuts
//                     it off. Clipping by a scroll view is scrolling, not a
//                     fault. A label that truncates on purpose says so by
//                     setting a truncating line break mode itself:
//                       label->setLineBreakMode(graphics::LineBreakMode::truncateTail);
//                     (Label::truncatesOnPurpose; the default mode does not
//                     count). A label that truncates on purpose may still
//                     not be clipped.
//  overlapping-text   two seen labels whose drawn rows overlap by more than
//                     kOverlapTolerance points both ways, with no opaque view
//                     between them covering the overlap.
//  title-outside      a button's title drawn outside the button or off the
//                     screen (by more than kOverlapTolerance).
//  missing-picture    an image view (a button's image too) showing a bundle
//                     picture that is not in the resources, a URL load that
//                     failed (with nothing or the placeholder showing), or
//                     a picture that came while the view still shows its
//                     placeholder or nothing (a success block that did not
//                     show it).
//  unnamed-control    a tappable view (an enabled control, or a view with an
//                     enabled tap recogniser, taking touches) that shows no
//                     text (itself or inside) and has no accessibility id.
//  duplicate-id       two seen tappable views with the same accessibility id.
//  covered-text       a seen label part of whose drawn rows another view
//                     covers by more than kCoveredTolerance both ways, over
//                     strokes of the text (the label drawn alone has ink
//                     there; a glyph box is more than its glyphs): a
//                     view drawn after it (above it), in the same scrolled
//                     content (the same row or cell; what scrolls under a
//                     fixed bar is scrolling), whose own paint shows there:
//                     a background of some alpha, the opaque part of a
//                     picture, a border. The label's own background and the
//                     views it lies on are drawn before it and never count;
//                     nor do HUDs and toasts, nor what lies above a view
//                     that holds all of the text (a sheet, a dimming).
//  squeezed-view      a button's picture, or the picture layer of an image
//                     view, drawn less than a point wide or high while the
//                     button or view has room (nothing shows); a bordered
//                     view without width or height (its border a sliver).
//                     An image view of no size shows nothing on purpose.
//  cut-picture        a picture that its own rounded clip cuts: a corner
//                     radius above half the shorter side of a frame that is
//                     not square, with the picture reaching the round ends
//                     (a disc cut flat), or a clip (the view's, or its
//                     picture layer's) that keeps less than half of the
//                     picture: of the picture inside the frame for an
//                     image (filling a frame crops on purpose), of the
//                     whole picture layer for a layer picture.
//  covered-text       (also) a layer laid over the whole screen that lets
//                     touches through to it, on a dimming (a guide): the
//                     screen under it stays in use and is read through it,
//                     so what the layer holds may not cover the screen's
//                     text, whatever scrolls it, nor may the layer's
//                     pictures (a guide's cards, their words drawn in) cover
//                     one another's paint.
//  spread-row         a grid (a collection view whose cells of a section are
//                     of one size, in rows of several) whose last row, with
//                     fewer cells, leaves the columns of the rows above:
//                     spread over the width or centred (GridRows.h).
//  edge-flush         a view within kFlushDistance of the screen's left or
//                     right edge while its counterparts (the view in the
//                     same place of the other rows of its list, or its
//                     siblings of its class) all keep at least
//                     kKeptMargin from that edge. A view from edge to edge
//                     (a band, a line) spans its row on purpose.
//  failure-as-content  only when the check is told a reply just failed
//                     (ReplyContext::afterFailedReply): a list of the top
//                     window without a single row (at least 100 points
//                     each way) that offers nothing inside it to tap with
//                     words (a failure's own view in the list's place,
//                     under a header that came), or a page that shows no text and no
//                     picture below its bars ("blank-page"). A failure
//                     shows as a failure view with words, never as an
//                     empty list or nothing.
//
// Each finding has one line, "KIND SCREEN VIEW": the screen is the class name
// of the visible view controller of the view's window (without namespace;
// the window's class when it has none);
// the view is "#id" when it has an accessibility id, else its text in
// double quotes (its first kMaxNamedCharacters characters, then "..."),
// else "Type@(x,y wxh)" with its frame on the screen in whole points. A
// button's title label and image view are named by their button, with
// " title" or " image" after it. Two views make one line as
// "UPPER over LOWER" (overlapping-text) or "TEXT under VIEW" (covered-text).
// For example:
//
//   cut-text BookCaseViewController "海贼王"
//   unnamed-control MineViewController Button@(330,28 30x30)
//   covered-text NVRankViewController #rankValue under #rankBadge
//
// The line holds nothing that changes between runs of the same script
// (no ports, no times), so an allow list can name it (AllowedFindings.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Forward.h"

namespace ui::testing {

enum class FindingKind {
  cutText,
  overlappingText,
  titleOutside,
  missingPicture,
  unnamedControl,
  duplicateId,
  coveredText,
  squeezedView,
  cutPicture,
  spreadRow,
  edgeFlush,
  failureAsContent,
};

// What the check knows of the replies before it: nothing, or that one
// just failed (an empty list or a blank page is then a finding).
enum class ReplyContext { any, afterFailedReply };

struct Finding {
  FindingKind kind = FindingKind::cutText;
  std::weak_ptr<View> view;
  // The stable line: "KIND SCREEN VIEW".
  std::string line;
  // What is wrong, for a person ("2 of 5 rows shown", "image \"x\" is not
  // in the resources"); may change between runs (a URL's port).
  std::string detail;
};

// "cut-text", "overlapping-text", ...
std::string_view findingKindName(FindingKind kind);

// Points of overlap (either way) that are still fine: glyph boxes that
// touch, a title a hair past its button.
constexpr double kOverlapTolerance = 1.5;
// Points of a text's glyph box that paint may cover (either way) before the
// check looks whether strokes of the text lie there: less than a pixel.
constexpr double kCoveredTolerance = 0.5;
// A view this close to a screen edge (points) sits on it ...
constexpr double kFlushDistance = 4;
// ... when its counterparts keep at least this much from it.
constexpr double kKeptMargin = 8;
// Text named in a line is cut to this many characters.
constexpr std::size_t kMaxNamedCharacters = 24;

// Checks the application's visible windows; findings of the top window
// first, then in drawing order.
std::vector<Finding> checkScreen(ReplyContext context = ReplyContext::any);
// Checks one view tree as if it were the whole screen (tests of bare trees):
// its root's bounds are the screen. screen names it in lines; without one,
// it is named as a window is (by its root's class when that has no controller).
std::vector<Finding> checkViewTree(const std::shared_ptr<View>& root, const std::string& screen = {});

// The screens checkScreen looks at, by class name as its lines name them:
// the visible controller of each visible window with one, and the child
// controllers inside it (pages, panels) of which some view shows. Sorted,
// each once.
std::vector<std::string> checkedScreens();
// A screen's class name as checkedScreens() and the lines name it.
std::string screenClassName(const ViewController& screen);

// "line (detail)", for logs.
std::string describe(const Finding& finding);

}  // namespace ui::testing
