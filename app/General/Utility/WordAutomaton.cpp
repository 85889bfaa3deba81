/*
 * Builds a trie of UTF-16 words and walks a text through it once, noting where each word starts.
 * The constructor adds the words unit by unit, then links the fail nodes, then hashes the root's
 * children; both later steps need the finished trie, and a search needs both. A search keeps one
 * state, the node of the longest word prefix that ends at the current unit, and drops along the
 * fail links when no child fits.
 */
#include "app/General/Utility/WordAutomaton.h"

#include <algorithm>

namespace {

bool automatonEdgeBefore(const std::pair<char16_t, std::uint32_t>& edge, char16_t unit) { return edge.first < unit; }

// The slot a unit hashes to among 2^bits slots (Fibonacci hashing).
std::size_t automatonRootSlot(char16_t unit, unsigned bits) {
  // The product wraps at 32 bits and its top bits give the slot. bits must be at least 1, as
  // shifting a 32-bit value by 32 is undefined.
  return static_cast<std::size_t>((std::uint32_t{unit} * 2654435769U) >> (32 - bits));
}

}  // namespace

WordAutomaton::WordAutomaton(const std::vector<std::u16string>& words) : _nodes(1), _firstUnits(65536 / 64) {
  _wordLengths.reserve(words.size());
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::u16string& word = words[index];
    _wordLengths.push_back(word.size());
    if (word.empty()) continue;
    // 'a' is 97, so it sets bit 33 of element 1.
    _firstUnits[word.front() / 64] |= std::uint64_t{1} << (word.front() % 64);
    std::uint32_t node = 0;
    for (const char16_t unit : word) node = addChild(node, unit);
    _nodes[node].words.push_back(static_cast<std::uint32_t>(index));
  }
  linkFailures();
  tableRootChildren();
}

void WordAutomaton::tableRootChildren() {
  const auto& children = _nodes[0].children;
  // Starts at 1 for the hash's shift. Five children ask for 10 slots and get 16; at least one slot
  // stays free, which ends the probing in rootChild for a unit that is not there.
  _rootSlotBits = 1;
  while ((std::size_t{1} << _rootSlotBits) < 2 * children.size()) ++_rootSlotBits;
  _rootSlots.assign(std::size_t{1} << _rootSlotBits, {u'\0', kNoNode});
  const std::size_t mask = _rootSlots.size() - 1;
  for (const auto& [unit, node] : children) {
    std::size_t slot = automatonRootSlot(unit, _rootSlotBits);
    while (_rootSlots[slot].second != kNoNode) slot = (slot + 1) & mask;
    _rootSlots[slot] = {unit, node};
  }
}

std::uint32_t WordAutomaton::rootChild(char16_t unit) const {
  const std::size_t mask = _rootSlots.size() - 1;
  for (std::size_t slot = automatonRootSlot(unit, _rootSlotBits);; slot = (slot + 1) & mask) {
    const auto& [edge, node] = _rootSlots[slot];
    if (node == kNoNode || edge == unit) return node;
  }
}

std::uint32_t WordAutomaton::child(std::uint32_t node, char16_t unit) const {
  const auto& children = _nodes[node].children;
  const auto found = std::lower_bound(children.begin(), children.end(), unit, automatonEdgeBefore);
  return found != children.end() && found->first == unit ? found->second : kNoNode;
}

std::uint32_t WordAutomaton::addChild(std::uint32_t node, char16_t unit) {
  const std::uint32_t existing = child(node, unit);
  if (existing != kNoNode) return existing;
  const auto added = static_cast<std::uint32_t>(_nodes.size());
  _nodes.emplace_back();
  // Taken after emplace_back, which may move the nodes and would leave an earlier reference
  // dangling.
  auto& children = _nodes[node].children;
  children.insert(std::lower_bound(children.begin(), children.end(), unit, automatonEdgeBefore), {unit, added});
  return added;
}

// Breadth first, so every node's fail target is linked before the node.
void WordAutomaton::linkFailures() {
  std::vector<std::uint32_t> order;
  order.reserve(_nodes.size());
  for (const auto& [unit, node] : _nodes[0].children) order.push_back(node);
  for (std::size_t next = 0; next < order.size(); ++next) {
    const std::uint32_t parent = order[next];
    Node& parentNode = _nodes[parent];
    // The root's output stays kNoNode, which ends each chain of outputs.
    parentNode.output = parentNode.words.empty() ? _nodes[parentNode.fail].output : parent;
    for (const auto& [unit, node] : parentNode.children) {
      // With "she" and "he", node "sh" falls back to "h", so its child "she" gets "he" as its fail
      // node.
      std::uint32_t fallback = parentNode.fail;
      while (fallback != 0 && child(fallback, unit) == kNoNode) fallback = _nodes[fallback].fail;
      const std::uint32_t target = child(fallback, unit);
      _nodes[node].fail = target == kNoNode ? 0 : target;
      order.push_back(node);
    }
  }
}

std::vector<std::vector<std::size_t>> WordAutomaton::occurrences(std::u16string_view text) const {
  std::vector<std::vector<std::size_t>> found(_wordLengths.size());
  // Without words (only the root) there is nothing to find.
  if (_nodes.size() == 1) return found;
  std::uint32_t state = 0;
  for (std::size_t position = 0; position < text.size(); ++position) {
    // The root ends no word: pass what starts none.
    if (state == 0) {
      while (position < text.size() && !startsAWord(text[position])) ++position;
      if (position == text.size()) break;
    }
    const char16_t unit = text[position];
    std::uint32_t next = nextState(state, unit);
    while (next == kNoNode && state != 0) {
      state = _nodes[state].fail;
      next = state == 0 && !startsAWord(unit) ? kNoNode : nextState(state, unit);
    }
    state = next == kNoNode ? 0 : next;
    // Longest word first: when "she" ends at position 2, it starts at 2 + 1 - 3 = 0, and "he",
    // reached by the fail link, at 2 + 1 - 2 = 1.
    for (std::uint32_t node = _nodes[state].output; node != kNoNode; node = _nodes[_nodes[node].fail].output) {
      for (const std::uint32_t word : _nodes[node].words) found[word].push_back(position + 1 - _wordLengths[word]);
    }
  }
  return found;
}
