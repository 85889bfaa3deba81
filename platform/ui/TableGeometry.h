// Where the rows, section headers and footers of a table sit, from their
// heights: a column of sections, each a header, its rows and a footer,
// under the table header and over the table footer. Lookups by position use
// binary search, so a table of many thousands of rows finds the rows in view
// without walking them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableGeometry {
 public:
  struct SectionHeights {
    double header = 0;
    double footer = 0;
    std::vector<double> rows;
  };

  void reset(double tableHeaderHeight, std::vector<SectionHeights> sections, double tableFooterHeight);
  void setRowHeight(const IndexPath& indexPath, double height);
  void setTableHeaderHeight(double height);
  void setTableFooterHeight(double height);

  long numberOfSections() const { return static_cast<long>(_sections.size()); }
  long numberOfRows(long section) const;
  bool contains(const IndexPath& indexPath) const;

  double contentHeight() const { return _contentHeight; }
  double tableHeaderHeight() const { return _tableHeaderHeight; }
  double tableFooterTop() const { return _contentHeight - _tableFooterHeight; }

  // Tops and heights in content coordinates; 0 for what does not exist.
  double sectionTop(long section) const;
  double sectionBottom(long section) const;
  double headerHeight(long section) const;
  double footerHeight(long section) const;
  double footerTop(long section) const;
  double rowTop(const IndexPath& indexPath) const;
  double rowHeight(const IndexPath& indexPath) const;

  // Rows overlapping [top, bottom), in order.
  std::vector<IndexPath> rowsBetween(double top, double bottom) const;
  // Sections overlapping [top, bottom), in order.
  std::vector<long> sectionsBetween(double top, double bottom) const;
  std::optional<IndexPath> rowAt(double y) const;

 private:
  struct Section {
    double top = 0;  // where the header starts
    double header = 0;
    double footer = 0;
    std::vector<double> rowTops;  // from the section's top; one more than rows
  };
  void recompute(std::size_t fromSection);

  double _tableHeaderHeight = 0;
  double _tableFooterHeight = 0;
  double _contentHeight = 0;
  std::vector<Section> _sections;
};

}  // namespace ui
