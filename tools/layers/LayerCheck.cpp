/*
 * Turns the text of a layer table into layers, allowances and errors, then compares it with the
 * quoted includes found in the source tree. readTable feeds parseTable, and check takes the
 * resulting Table, so mistakes in the table and problems in the tree end up in one list. Inside
 * check one scan of the files fills a map of edges between areas, and the later steps (longest
 * chain, upward and sibling includes, cycles) work from that map without reading the files again.
 */
#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layers {

namespace {

// A carriage return counts as blank: readTable opens the file in binary mode, so a table with CRLF
// line ends would otherwise keep it on its last word.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The first word of text and the rest, trimmed.
std::pair<std::string, std::string> split(const std::string& text) {
  const std::string line = trim(text);
  const auto space = line.find_first_of(" \t");
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), trim(line.substr(space))};
}

// The longest path of areas through the include graph, from any area; an
// edge back into the path (a cycle, reported elsewhere) is not followed.
std::vector<std::string> longestPath(const std::map<std::string, std::set<std::string>>& graph) {
  // Holds finished areas, so each is worked out once. A std::map keeps references to its elements
  // valid while others are inserted, which the references returned by from rely on.
  std::map<std::string, std::vector<std::string>> longestFrom;
  std::set<std::string> onPath;
  std::function<const std::vector<std::string>&(const std::string&)> from =
      [&](const std::string& area) -> const std::vector<std::string>& {
    if (auto known = longestFrom.find(area); known != longestFrom.end()) return known->second;
    onPath.insert(area);
    std::vector<std::string> best;
    if (auto next = graph.find(area); next != graph.end()) {
      for (const auto& to : next->second) {
        if (onPath.count(to)) continue;
        const auto& tail = from(to);
        if (tail.size() > best.size()) best = tail;
      }
    }
    onPath.erase(area);
    // An area with no way on gives just itself. With A -> B -> C, C gives [C], B gives [B, C] and
    // A gives [A, B, C].
    best.insert(best.begin(), area);
    return longestFrom[area] = std::move(best);
  };
  std::vector<std::string> longest;
  for (const auto& [area, next] : graph) {
    const auto& path = from(area);
    if (path.size() > longest.size()) longest = path;
  }
  return longest;
}

std::string where(const Include& include) {
  return include.file + ":" + std::to_string(include.line) + ": #include \"" + include.included + "\"";
}

}  // namespace

Table parseTable(const std::string& text) {
  Table table;
  // Shared by all layers, so an area can belong to one layer only.
  std::set<std::string> seen;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Read from raw, since trim has removed the indentation from line; raw has a first character
    // because line is not empty.
    const bool indented = raw[0] == ' ' || raw[0] == '\t';
    auto [word, rest] = split(line);
    const std::string at = "layer table line " + std::to_string(number) + ": ";
    if (!indented && word == "layer") {
      auto [name, description] = split(rest);
      if (name.empty()) table.errors.push_back(at + "a layer needs a name");
      // Added even without a name, so that the indented areas below it do not fall to the layer
      // before.
      table.layers.push_back({name, description, {}});
    } else if (!indented && word == "siblings") {
      // Only layers already read are searched, and the whole rest of the line must equal the name.
      auto found = std::find_if(table.layers.begin(), table.layers.end(),
                                [&](const Layer& layer) { return layer.name == rest; });
      if (found == table.layers.end()) {
        table.errors.push_back(at + "siblings names no layer above it: \"" + rest + "\"");
      } else {
        found->siblings = true;
      }
    } else if (!indented && word == "allow") {
      auto [file, included] = split(rest);
      // split leaves everything after the file in included, so a blank inside it means there was a
      // third word.
      if (file.empty() || included.empty() || included.find_first_of(" \t") != std::string::npos) {
        table.errors.push_back(at + "an allow line is \"allow FILE INCLUDE\"");
      } else {
        table.allowed.insert({file, included});
      }
    } else if (indented) {
      // Indentation alone makes a line an area, even if its word is "layer" or "allow"; the text
      // after the word is dropped.
      if (table.layers.empty()) {
        table.errors.push_back(at + "area " + word + " comes before any layer");
      } else if (!seen.insert(word).second) {
        table.errors.push_back(at + "area " + word + " is listed twice");
      } else {
        table.layers.back().areas.push_back(word);
      }
    } else {
      table.errors.push_back(at + "expected \"layer\", \"siblings\", \"allow\" or an indented area, got \"" + word + "\"");
    }
  }
  return table;
}

Table readTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file becomes an ordinary table error, which check copies into its report.
  if (!in) {
    Table table;
    table.errors.push_back("cannot read the layer table " + file.string());
    return table;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseTable(text.str());
}

std::string areaOf(const std::string& path) {
  if (path.rfind("app/", 0) != 0) return "";
  const std::string rest = path.substr(4);
  const auto slash = rest.find('/');
  if (slash != std::string::npos) return rest.substr(0, slash);
  const auto dot = rest.rfind('.');
  return dot == std::string::npos ? rest : rest.substr(0, dot);
}

Report check(const Table& table, const std::filesystem::path& root) {
  Report report;
  report.problems = table.errors;

  // The position in the table is the rank: a larger index is a higher layer.
  std::map<std::string, std::size_t> layerOf;
  for (std::size_t index = 0; index < table.layers.size(); ++index) {
    for (const auto& area : table.layers[index].areas) layerOf[area] = index;
  }

  // Every source file under app/, in a fixed order.
  std::vector<std::string> files;
  const std::filesystem::path app = root / "app";
  std::error_code error;
  if (!std::filesystem::is_directory(app, error)) {
    report.problems.push_back("no app/ folder under " + root.string());
    return report;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app, error)) {
    if (!entry.is_regular_file()) continue;
    const auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    // Relative and with forward slashes on every platform, so these strings compare equal to the
    // paths in allow lines.
    files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  }
  // Directory iteration has no set order. Sorting also fixes which include of an edge comes first
  // and is quoted as the example.
  std::sort(files.begin(), files.end());

  // The includes between areas, by (from, to).
  const std::regex includeLine(R"re(^\s*#\s*include\s+"(app/[^"]+)")re");
  // A key comes into being together with its first include, so the lists are not empty and front()
  // can be called on them below.
  std::map<std::pair<std::string, std::string>, std::vector<Include>> edges;
  std::set<std::string> unplaced;
  std::set<std::pair<std::string, std::string>> allowedSeen;
  for (const auto& file : files) {
    // Position 4 is just after "app/", so no slash from there on means the file lies directly in
    // app/.
    if (file.find('/', 4) == std::string::npos) {
      report.problems.push_back(file + ": the root of app/ holds folders only: move the file into its area's folder");
      continue;
    }
    const std::string from = areaOf(file);
    if (!layerOf.count(from)) unplaced.insert(from);
    std::ifstream in(root / file, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, includeLine)) continue;
      const std::string included = match[1];
      const std::string to = areaOf(included);
      // Includes inside one area are passed over before the allowances are looked up, so an allow
      // line for one does not count as used.
      if (to == from) continue;
      // An allowed include never becomes an edge, so it is left out of the longest chain and the
      // cycle search too.
      if (table.allowed.count({file, included})) {
        allowedSeen.insert({file, included});
        continue;
      }
      edges[{from, to}].push_back({file, number, included});
    }
  }
  for (const auto& area : unplaced) {
    report.problems.push_back("area " + area + " (app/" + area +
                              ") is in no layer of the table: add it to the layer it belongs to");
  }
  for (const auto& allowed : table.allowed) {
    if (!allowedSeen.count(allowed)) {
      report.problems.push_back("allow " + allowed.first + " " + allowed.second +
                                ": no such include any more; remove the line from the table");
    }
  }

  std::map<std::string, std::set<std::string>> graph;
  for (const auto& [pair, includes] : edges) graph[pair.first].insert(pair.second);
  report.longestChain = longestPath(graph);

  // Upward includes.
  std::map<std::string, std::set<std::string>> sameLayer;
  for (const auto& [pair, includes] : edges) {
    const auto from = layerOf.find(pair.first);
    const auto to = layerOf.find(pair.second);
    if (from == layerOf.end() || to == layerOf.end()) continue;
    // With layers base (0) and ui (1), base including ui gives 1 > 0 and is reported; ui including
    // base gives 0 > 1 and passes.
    if (to->second > from->second) {
      for (const auto& include : includes) {
        report.problems.push_back(where(include) + ": upward include: " + pair.first + " (layer " +
                                  table.layers[from->second].name + ") includes " + pair.second + " (layer " +
                                  table.layers[to->second].name + ")");
      }
    } else if (to->second == from->second && table.layers[from->second].siblings) {
      for (const auto& include : includes) {
        report.problems.push_back(where(include) + ": sibling include: " + pair.first + " includes " + pair.second +
                                  ", and the areas of layer " + table.layers[from->second].name +
                                  " include none of each other: move what both use a layer down, or open the "
                                  "screen through the route table");
      }
    } else if (to->second == from->second) {
      // Within a layer not marked as siblings an include is a problem only as part of a cycle, so
      // it is kept for the search below.
      sameLayer[pair.first].insert(pair.second);
    }
  }

  // Cycles among the areas of one layer (Tarjan's strongly connected components).
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> components;
  int counter = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = counter++;
    stack.push_back(node);
    onStack.insert(node);
    for (const auto& next : sameLayer[node]) {
      if (!index.count(next)) {
        visit(next);
        low[node] = std::min(low[node], low[next]);
      } else if (onStack.count(next)) {
        // An area no longer on the stack belongs to a finished component, and using its index
        // would wrongly tie node to it.
        low[node] = std::min(low[node], index[next]);
      }
    }
    // node reaches nothing visited earlier that is still open, so it and all above it on the stack
    // form one component.
    if (low[node] == index[node]) {
      std::vector<std::string> component;
      std::string member;
      do {
        member = stack.back();
        stack.pop_back();
        onStack.erase(member);
        component.push_back(member);
      } while (member != node);
      if (component.size() > 1) components.push_back(component);
    }
  };
  std::vector<std::string> nodes;
  // visit can add empty entries to sameLayer through operator[], so the starting names are copied
  // first.
  for (const auto& [node, next] : sameLayer) nodes.push_back(node);
  for (const auto& node : nodes) {
    if (!index.count(node)) visit(node);
  }

  for (auto& component : components) {
    std::sort(component.begin(), component.end());
    const std::set<std::string> members(component.begin(), component.end());
    bool pairFound = false;
    for (const auto& a : component) {
      for (const auto& b : component) {
        // a < b takes each pair once.
        if (a < b && edges.count({a, b}) && edges.count({b, a})) {
          pairFound = true;
          const Include& ab = edges[{a, b}].front();
          const Include& ba = edges[{b, a}].front();
          report.problems.push_back(
              "two-way include: " + a + " and " + b + " include each other (" + std::to_string(edges[{a, b}].size()) +
              " and " + std::to_string(edges[{b, a}].size()) + " includes), e.g. " + where(ab) + " and " + where(ba));
        }
      }
    }
    // Longer cycles in a component that has a two-way include are not listed in the same run.
    if (pairFound) continue;
    // A longer cycle: walk from the first member, breadth first, back to it.
    const std::string start = component.front();
    std::map<std::string, std::string> parent;
    std::vector<std::string> queue{start};
    std::string last;
    // Each member of a component can reach start again, so last is set before the queue runs out;
    // breadth first makes this a shortest cycle through start.
    for (std::size_t at = 0; at < queue.size() && last.empty(); ++at) {
      for (const auto& next : sameLayer[queue[at]]) {
        if (!members.count(next)) continue;
        if (next == start) {
          last = queue[at];
          break;
        }
        if (!parent.count(next)) {
          parent[next] = queue[at];
          queue.push_back(next);
        }
      }
    }
    std::vector<std::string> path{start};
    // Inserting at position 1 while walking back gives include order: for A -> B -> C -> A, last
    // is C and path grows from [A] to [A, C] to [A, B, C].
    for (std::string node = last; node != start; node = parent[node]) path.insert(path.begin() + 1, node);
    std::string text = "cycle of includes among areas of one layer:";
    for (std::size_t at = 0; at < path.size(); ++at) {
      const std::string& from = path[at];
      // The modulo leads from the last area back to the first and closes the cycle.
      const std::string& to = path[(at + 1) % path.size()];
      text += " " + from + " -> " + to + " (" + where(edges[{from, to}].front()) + ")";
    }
    report.problems.push_back(text);
  }
  return report;
}

}  // namespace layers
