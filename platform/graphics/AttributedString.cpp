/*
 * Holds UTF-8 text together with attribute runs, while callers address it by UTF-16 index. A run
 * stores only its start and reaches to the next run's start or the end of the text, so the runs
 * must stay sorted, begin at 0 and cover everything. Reads go through clamped() and runIndexAt().
 * Edits either rebuild the run list in replace() or cut it at the range's ends in modify(), and
 * both finish with normalize().
 */
#include "platform/graphics/AttributedString.h"

#include <algorithm>

#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/Utf16Cursor.h"

namespace graphics {

namespace {

enum class Snap { down, up };

// A UTF-16 index moved off the middle of a surrogate pair, with its byte offset.
std::pair<std::size_t, std::size_t> snapped(std::string_view text, std::size_t index, Snap snap) {
  Utf16Cursor cursor(text);
  cursor.advanceToUtf16(index);
  // The cursor stopped short of index, which means index lies inside a surrogate pair. For an "a",
  // an emoji of 4 bytes and a "b", index 2 is such a place: down gives index 1 at byte 1, up gives
  // index 3 at byte 5.
  if (cursor.utf16() < index && cursor.byte() < text.size() && snap == Snap::up) {
    std::size_t length = Utf16Cursor::sequenceLength(static_cast<unsigned char>(text[cursor.byte()]));
    return {cursor.utf16() + 2, cursor.byte() + length};
  }
  return {cursor.utf16(), cursor.byte()};
}

}  // namespace

// _length is computed from the repaired _text, so it must stay declared after it. Empty text
// stores no run, and its attributes are dropped.
AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes)
    : _text(Utf16Cursor::makeValid(text)), _length(Utf16Cursor::utf16Length(_text)) {
  if (_length > 0) _runs.push_back({0, attributes});
}

// An attachment is ordinary text: one placeholder character whose run carries the object.
// attachments() looks for both.
AttributedString AttributedString::withAttachment(std::shared_ptr<const TextAttachment> attachment,
                                                  const TextAttributes& attributes) {
  TextAttributes withAttachment = attributes;
  withAttachment.attachment = std::move(attachment);
  return AttributedString(TextAttachment::kCharacter, withAttachment);
}

AttributedString::Range AttributedString::clamped(Range range) const {
  std::size_t location = std::min(range.location, _length);
  // Compares with the room left instead of adding location and length, which could overflow. In a
  // text of length 10, {8, 5} becomes {8, 2} and {20, 5} becomes {10, 0}.
  std::size_t length = std::min(range.length, _length - location);
  return {location, length};
}

std::size_t AttributedString::runIndexAt(std::size_t index) const {
  // Finds the first run starting after index and steps back one. With runs at 0, 5 and 9, index 4
  // gives run 0 and index 5 gives run 1.
  auto after = std::upper_bound(_runs.begin(), _runs.end(), index,
                                [](std::size_t value, const StoredRun& run) { return value < run.location; });
  return after == _runs.begin() ? 0 : static_cast<std::size_t>(after - _runs.begin()) - 1;
}

std::size_t AttributedString::runEnd(std::size_t runIndex) const {
  return runIndex + 1 < _runs.size() ? _runs[runIndex + 1].location : _length;
}

std::vector<AttributedString::Run> AttributedString::runs() const {
  std::vector<Run> result;
  result.reserve(_runs.size());
  for (std::size_t i = 0; i < _runs.size(); ++i) {
    result.push_back({{_runs[i].location, runEnd(i) - _runs[i].location}, _runs[i].attributes});
  }
  return result;
}

// The reference points into the run list, so it is good only until the string is next changed.
// Past the end it refers to a shared empty set instead.
const TextAttributes& AttributedString::attributesAt(std::size_t index, Range* effectiveRange) const {
  static const TextAttributes kNone;
  if (index >= _length || _runs.empty()) {
    if (effectiveRange) *effectiveRange = {_length, 0};
    return kNone;
  }
  std::size_t run = runIndexAt(index);
  if (effectiveRange) *effectiveRange = {_runs[run].location, runEnd(run) - _runs[run].location};
  return _runs[run].attributes;
}

void AttributedString::enumerateRuns(Range range,
                                     const std::function<bool(const TextAttributes&, Range)>& visit) const {
  Range limit = clamped(range);
  if (limit.length == 0 || _runs.empty()) return;
  // Each visited range is cut to the limit. With runs at 0, 5 and 9, the range {3, 4} is visited
  // as {3, 2} and {5, 2}. A visitor that returns false ends the walk.
  for (std::size_t run = runIndexAt(limit.location); run < _runs.size(); ++run) {
    std::size_t start = std::max(_runs[run].location, limit.location);
    std::size_t end = std::min(runEnd(run), limit.end());
    if (start >= limit.end()) break;
    if (!visit(_runs[run].attributes, {start, end - start})) break;
  }
}

std::vector<std::pair<std::size_t, std::shared_ptr<const TextAttachment>>> AttributedString::attachments() const {
  std::vector<std::pair<std::size_t, std::shared_ptr<const TextAttachment>>> result;
  // One cursor serves all runs and only moves forward, which works because the runs are sorted.
  Utf16Cursor cursor(_text);
  for (std::size_t run = 0; run < _runs.size(); ++run) {
    if (!_runs[run].attributes.attachment) continue;
    cursor.advanceToUtf16(_runs[run].location);
    std::size_t end = runEnd(run);
    // A run may hold several placeholders, since neighbours with equal attributes are merged. Each
    // gets its own position with the same attachment.
    while (cursor.utf16() < end && cursor.byte() < _text.size()) {
      if (std::string_view(_text).substr(cursor.byte()).starts_with(TextAttachment::kCharacter)) {
        result.emplace_back(cursor.utf16(), _runs[run].attributes.attachment);
      }
      cursor.next();
    }
  }
  return result;
}

std::size_t AttributedString::byteOffset(std::size_t index) const {
  Utf16Cursor cursor(_text);
  cursor.advanceToUtf16(index);
  return cursor.byte();
}

std::string AttributedString::plainSubstring(Range range) const {
  Range limit = clamped(range);
  // The range shrinks inwards, so half a surrogate pair is left out, and a range lying wholly
  // inside one pair gives an empty string.
  auto [start, startByte] = snapped(_text, limit.location, Snap::up);
  auto [end, endByte] = snapped(_text, limit.end(), Snap::down);
  if (endByte <= startByte) return {};
  return _text.substr(startByte, endByte - startByte);
}

AttributedString AttributedString::substring(Range range) const {
  Range limit = clamped(range);
  auto [start, startByte] = snapped(_text, limit.location, Snap::up);
  auto [end, endByte] = snapped(_text, limit.end(), Snap::down);
  AttributedString result;
  if (endByte <= startByte) return result;
  result._text = _text.substr(startByte, endByte - startByte);
  result._length = end - start;
  // The copied runs are shifted to begin at 0. They are a slice of a normalized list, so no
  // normalize() is needed.
  enumerateRuns({start, end - start}, [&, start = start](const TextAttributes& attributes, Range run) {
    result._runs.push_back({run.location - start, attributes});
    return true;
  });
  return result;
}

void AttributedString::append(const AttributedString& other) { replace({_length, 0}, other); }

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
  append(AttributedString(text, attributes));
}

void AttributedString::replace(Range range, const AttributedString& other) {
  Range limit = clamped(range);
  // Here the range grows outwards, the reverse of substring(), so that no half character is left
  // in the text.
  auto [start, startByte] = snapped(_text, limit.location, Snap::down);
  auto [end, endByte] = snapped(_text, limit.end(), Snap::up);
  // The new list is built aside because enumerateRuns() still reads the old _runs and _length.
  // This order also lets other be this same string.
  std::vector<StoredRun> runs;
  runs.reserve(_runs.size() + other._runs.size() + 1);
  enumerateRuns({0, start}, [&](const TextAttributes& attributes, Range run) {
    runs.push_back({run.location, attributes});
    return true;
  });
  for (const StoredRun& run : other._runs) runs.push_back({run.location + start, run.attributes});
  enumerateRuns({end, _length - end}, [&, start = start, end = end](const TextAttributes& attributes, Range run) {
    // Moves the tail by the change in length. Replacing {3, 4} with 2 units in a text of 10 takes
    // a run at 7 to 7 - 7 + 3 + 2 = 5, and the length becomes 10 - 4 + 2 = 8.
    runs.push_back({run.location - end + start + other._length, attributes});
    return true;
  });
  _text.replace(startByte, endByte - startByte, other._text);
  _length = _length - (end - start) + other._length;
  _runs = std::move(runs);
  normalize();
}

// Makes a run start at index and returns its position. With runs at 0 and 5 in a text of 10, index
// 5 returns 1 unchanged, and index 7 inserts a copy and returns 2. At or past the end it returns
// the run count, which modify() uses as an end bound.
std::size_t AttributedString::splitAt(std::size_t index) {
  if (index >= _length) return _runs.size();
  std::size_t run = runIndexAt(index);
  if (_runs[run].location == index) return run;
  _runs.insert(_runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, StoredRun{index, _runs[run].attributes});
  return run + 1;
}

void AttributedString::normalize() {
  std::vector<StoredRun> merged;
  merged.reserve(_runs.size());
  for (std::size_t i = 0; i < _runs.size(); ++i) {
    if (runEnd(i) <= _runs[i].location) continue;  // empty
    // Dropping a run is enough to merge it, because the one before then reaches to the next stored
    // start.
    if (!merged.empty() && merged.back().attributes == _runs[i].attributes) continue;
    merged.push_back(std::move(_runs[i]));
  }
  _runs = std::move(merged);
}

void AttributedString::modify(Range range, const std::function<void(TextAttributes&)>& change) {
  Range limit = clamped(range);
  if (limit.length == 0) return;
  // The start must be split first: the second split inserts behind first, so that index stays
  // right. One run of length 10 and the range {3, 4} give runs at 0, 3 and 7 with first 1 and last
  // 2, so only the middle run changes.
  std::size_t first = splitAt(limit.location);
  std::size_t last = splitAt(limit.end());
  for (std::size_t run = first; run < last; ++run) change(_runs[run].attributes);
  normalize();
}

// Overwrites the whole set, so an attachment in the range is lost unless attributes brings one.
void AttributedString::setAttributes(Range range, const TextAttributes& attributes) {
  modify(range, [&](TextAttributes& target) { target = attributes; });
}

void AttributedString::addAttributes(Range range, const TextAttributes& attributes) {
  modify(range, [&](TextAttributes& target) { target.merge(attributes); });
}

void AttributedString::setFont(Range range, const Font& font) {
  modify(range, [&](TextAttributes& target) { target.font = font; });
}

void AttributedString::setForegroundColor(Range range, const Color& color) {
  modify(range, [&](TextAttributes& target) { target.foregroundColor = color; });
}

void AttributedString::setParagraphStyle(Range range, const ParagraphStyle& style) {
  modify(range, [&](TextAttributes& target) { target.paragraphStyle = style; });
}

void AttributedString::setUnderlineStyle(Range range, UnderlineStyle style) {
  modify(range, [&](TextAttributes& target) { target.underlineStyle = style; });
}

// Sets both values in one modify() call, so the runs are split and merged only once.
void AttributedString::setStroke(Range range, const Color& color, double width) {
  modify(range, [&](TextAttributes& target) {
    target.strokeColor = color;
    target.strokeWidth = width;
  });
}

}  // namespace graphics
