// Finds every occurrence of a list of words in a text in one pass over the
// text (an Aho-Corasick automaton over UTF-16 units).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WordAutomaton {
 public:
  // Empty words are never found; a word listed twice is reported for each
  // of its places in the list.
  explicit WordAutomaton(const std::vector<std::u16string>& words);

  // For each word, in list order, the indexes where it starts in the text,
  // ascending; overlapping occurrences are all reported.
  std::vector<std::vector<std::size_t>> occurrences(std::u16string_view text) const;

 private:
  struct Node {
    // (unit, node), sorted by unit.
    std::vector<std::pair<char16_t, std::uint32_t>> children;
    // The node of the longest proper suffix that is also in the automaton.
    std::uint32_t fail = 0;
    // The nearest node on the fail chain, this one included, where words end.
    std::uint32_t output = kNoNode;
    // The words that end here.
    std::vector<std::uint32_t> words;
  };
  static constexpr std::uint32_t kNoNode = UINT32_MAX;

  std::uint32_t child(std::uint32_t node, char16_t unit) const;
  // As child; most nodes past the root have one child, looked at in place,
  // and the root's children are in a hash table.
  std::uint32_t nextState(std::uint32_t node, char16_t unit) const {
    if (node == 0) return rootChild(unit);
    const auto& children = _nodes[node].children;
    if (children.size() == 1) return children.front().first == unit ? children.front().second : kNoNode;
    return children.empty() ? kNoNode : child(node, unit);
  }
  std::uint32_t rootChild(char16_t unit) const;
  void tableRootChildren();
  std::uint32_t addChild(std::uint32_t node, char16_t unit);
  void linkFailures();

  bool startsAWord(char16_t unit) const { return (_firstUnits[unit / 64] >> (unit % 64)) & 1U; }

  std::vector<Node> _nodes;
  std::vector<std::size_t> _wordLengths;
  // One bit per unit that some word starts with: most of a text passes the
  // root without a lookup.
  std::vector<std::uint64_t> _firstUnits;
  // The root's children, (unit, node), by open addressing: a power of two
  // slots, at most half of them used; kNoNode marks a free slot.
  std::vector<std::pair<char16_t, std::uint32_t>> _rootSlots;
  unsigned _rootSlotBits = 0;
};
