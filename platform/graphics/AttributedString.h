// Text with attribute runs, addressed in UTF-16 units as the app counts.
//
// The text is UTF-8 and always valid (ill-formed input becomes U+FFFD). The
// runs cover the whole text without gaps; neighbours with equal attributes
// are merged. Ranges past the end are clamped to the text; an index inside a
// surrogate pair stands for the pair's start.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/graphics/TextAttributes.h"

namespace graphics {

class TextAttachment;

class AttributedString {
 public:
  using Range = foundation::text::Range;

  struct Run {
    Range range;
    TextAttributes attributes;
    bool operator==(const Run&) const = default;
  };

  AttributedString() = default;
  explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});
  // One U+FFFC character carrying the attachment.
  static AttributedString withAttachment(std::shared_ptr<const TextAttachment> attachment,
                                         const TextAttributes& attributes = {});

  const std::string& string() const { return _text; }
  std::size_t length() const { return _length; }
  bool empty() const { return _length == 0; }
  Range fullRange() const { return {0, _length}; }

  // Runs in order, each with its range.
  std::vector<Run> runs() const;
  // The attributes at an index; when effectiveRange is given, it receives the
  // range of the run holding the index. Past the end: empty attributes and an
  // empty range at the end.
  const TextAttributes& attributesAt(std::size_t index, Range* effectiveRange = nullptr) const;
  // Visits the runs that overlap range, clipped to it, until visit returns false.
  void enumerateRuns(Range range, const std::function<bool(const TextAttributes&, Range)>& visit) const;
  // The attachments with their indexes, in order.
  std::vector<std::pair<std::size_t, std::shared_ptr<const TextAttachment>>> attachments() const;

  AttributedString substring(Range range) const;
  // The text in a UTF-16 range, clamped to the text.
  std::string plainSubstring(Range range) const;
  // Byte offset of the character at a UTF-16 index (the end for an index past it).
  std::size_t byteOffset(std::size_t index) const;

  void append(const AttributedString& other);
  void append(std::string_view text, const TextAttributes& attributes = {});
  // Replaces the characters of range (clamped) by other.
  void replace(Range range, const AttributedString& other);
  void insert(std::size_t index, const AttributedString& other) { replace({index, 0}, other); }
  void erase(Range range) { replace(range, AttributedString()); }

  // Replaces every attribute over range.
  void setAttributes(Range range, const TextAttributes& attributes);
  // Sets the attributes that attributes sets, keeping the others.
  void addAttributes(Range range, const TextAttributes& attributes);
  void setFont(Range range, const Font& font);
  void setForegroundColor(Range range, const Color& color);
  void setParagraphStyle(Range range, const ParagraphStyle& style);
  void setUnderlineStyle(Range range, UnderlineStyle style);
  void setStroke(Range range, const Color& color, double width);

  bool operator==(const AttributedString&) const = default;

 private:
  struct StoredRun {
    std::size_t location = 0;  // UTF-16; the run lasts until the next one starts
    TextAttributes attributes;
    bool operator==(const StoredRun&) const = default;
  };

  Range clamped(Range range) const;
  // Index of the stored run holding a UTF-16 index.
  std::size_t runIndexAt(std::size_t index) const;
  std::size_t runEnd(std::size_t runIndex) const;
  // Makes a run start at index (splitting the run holding it); returns its
  // stored index, or _runs.size() for the end.
  std::size_t splitAt(std::size_t index);
  void normalize();
  void modify(Range range, const std::function<void(TextAttributes&)>& change);

  std::string _text;
  std::size_t _length = 0;
  std::vector<StoredRun> _runs;
};

}  // namespace graphics
