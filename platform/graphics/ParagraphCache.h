// The lines of the paragraphs laid out lately, so that a paragraph laid out
// again alike is laid out once: a row's text measured for its height and then
// drawn by its label, a label measured by its cell and then by itself, the
// same text met again a screen later. An entry is found only by everything
// the layout reads (ParagraphKey), so a changed text, font, colour, width or
// style is laid out afresh. Bounded: the least lately used go first. Shared
// by every thread under a lock (lines name fonts by process-wide ids, so
// lines laid out on one thread draw on any).
#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphLayout.h"

namespace graphics {

struct ParagraphKey {
  // The characters laid out (a paragraph, or its rest from a line).
  std::string text;
  // UTF-16 indexes of the whole text the lines' ranges count from: where the
  // laid-out characters start, and where the next paragraph starts.
  std::size_t fromUtf16 = 0;
  std::size_t nextUtf16 = 0;
  // The attribute runs over the characters, from fromUtf16, and the
  // attributes at that index.
  std::vector<AttributedString::Run> runs;
  TextAttributes attributesAtStart;
  ParagraphStyle style;
  // The Pango settings: width in points (negative: none), wrap and
  // ellipsize modes, first-line indent.
  double width = -1;
  int wrap = 0;
  int ellipsize = 0;
  double indent = 0;
  bool continuation = false;
  bool isLast = false;

  bool operator==(const ParagraphKey&) const = default;
  std::size_t hash() const;
};

class ParagraphCache {
 public:
  static constexpr std::size_t kCapacity = 512;

  static ParagraphCache& shared();

  explicit ParagraphCache(std::size_t capacity = kCapacity);
  ParagraphCache(const ParagraphCache&) = delete;
  ParagraphCache& operator=(const ParagraphCache&) = delete;

  // On by default. Off, every paragraph is laid out afresh (the reference
  // the kept lines are compared with); nothing is kept or found.
  static void setEnabled(bool enabled);
  static bool isEnabled();

  std::optional<ParagraphLines> find(const ParagraphKey& key);
  void keep(ParagraphKey key, const ParagraphLines& lines);
  void clear();
  std::size_t size() const;

 private:
  struct Entry {
    ParagraphKey key;
    std::size_t hash = 0;
    ParagraphLines lines;
  };
  using Entries = std::list<Entry>;  // the latest used first

  const std::size_t _capacity;
  mutable std::mutex _mutex;
  Entries _entries;
  std::unordered_multimap<std::size_t, Entries::iterator> _byHash;
};

}  // namespace graphics
