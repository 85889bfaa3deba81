// The heights of a list's rows, measured once for what each row shows and
// kept until that content or the width changes: a list that reloads after
// each page asks again for every row, and measuring text is the dear part.
//
// A row is known by its identity (an id, or its index) and described by its
// content: every part its measured height depends on, as text. A row whose
// content or width differs from the measured one is measured again.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

class RowHeightCache {
 public:
  // The kept height, or measure() kept for this content and width.
  template <typename Measure>
  double height(const std::string& identity, const std::string& content, double width, const Measure& measure) {
    const auto kept = _rows.find(identity);
    if (kept != _rows.end() && kept->second.width == width && kept->second.content == content) {
      return kept->second.height;
    }
    const double measured = measure();
    _rows.insert_or_assign(identity, Row{content, width, measured});
    return measured;
  }
  // Forgets every row, e.g. when the list is loaded again from its start.
  void clear() { _rows.clear(); }
  std::size_t keptCount() const { return _rows.size(); }

 private:
  struct Row {
    std::string content;
    double width = 0;
    double height = 0;
  };
  std::unordered_map<std::string, Row> _rows;
};
