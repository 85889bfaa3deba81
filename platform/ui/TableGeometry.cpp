/*
 * Keeps the vertical positions of a table's sections and rows and finds those within a stretch of
 * the content. reset() turns heights into running sums, with row edges counted from their
 * section's top, so a new row height shifts edges in one section and recompute() then moves the
 * sections after it. The searches are binary and need these sums never to decrease, which is why
 * negative heights become 0. Index paths outside the table give 0 or change nothing.
 */
#include "platform/ui/TableGeometry.h"

#include <algorithm>

namespace ui {

void TableGeometry::reset(double tableHeaderHeight, std::vector<SectionHeights> sections, double tableFooterHeight) {
  _tableHeaderHeight = std::max(0.0, tableHeaderHeight);
  _tableFooterHeight = std::max(0.0, tableFooterHeight);
  _sections.clear();
  _sections.reserve(sections.size());
  for (auto& heights : sections) {
    Section section;
    section.header = std::max(0.0, heights.header);
    section.footer = std::max(0.0, heights.footer);
    // One entry more than there are rows: the last is the bottom of the rows and the footer's top.
    // A header of 20 and rows of 44 and 50 give 20, 64, 114. Without rows the header's bottom
    // remains, so back() is valid.
    section.rowTops.resize(heights.rows.size() + 1);
    double y = section.header;
    section.rowTops[0] = y;
    for (std::size_t i = 0; i < heights.rows.size(); ++i) {
      y += std::max(0.0, heights.rows[i]);
      section.rowTops[i + 1] = y;
    }
    _sections.push_back(std::move(section));
  }
  recompute(0);
}

void TableGeometry::recompute(std::size_t fromSection) {
  // Starts from the bottom of the section before, whose top must already be right.
  double y = fromSection == 0 ? _tableHeaderHeight : sectionBottom(static_cast<long>(fromSection) - 1);
  for (std::size_t i = fromSection; i < _sections.size(); ++i) {
    _sections[i].top = y;
    y += _sections[i].rowTops.back() + _sections[i].footer;
  }
  _contentHeight = y + _tableFooterHeight;
}

void TableGeometry::setRowHeight(const IndexPath& indexPath, double height) {
  if (!contains(indexPath)) return;
  auto& tops = _sections[static_cast<std::size_t>(indexPath.section)].rowTops;
  auto row = static_cast<std::size_t>(indexPath.row);
  // A negative height counts as 0. With edges 20, 64, 114, raising row 0 from 44 to 60 gives a
  // delta of 16 and edges 20, 80, 130.
  double delta = std::max(0.0, height) - (tops[row + 1] - tops[row]);
  if (delta == 0) return;
  // The row's own top stays; its bottom and all edges after it move.
  for (std::size_t i = row + 1; i < tops.size(); ++i) tops[i] += delta;
  recompute(static_cast<std::size_t>(indexPath.section));
}

void TableGeometry::setTableHeaderHeight(double height) {
  _tableHeaderHeight = std::max(0.0, height);
  recompute(0);
}

void TableGeometry::setTableFooterHeight(double height) {
  _tableFooterHeight = std::max(0.0, height);
  recompute(0);
}

long TableGeometry::numberOfRows(long section) const {
  // Returning 0 for a bad section also makes every row in it invalid.
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<long>(_sections[static_cast<std::size_t>(section)].rowTops.size()) - 1;
}

bool TableGeometry::contains(const IndexPath& indexPath) const {
  return indexPath.section >= 0 && indexPath.section < numberOfSections() && indexPath.row >= 0 &&
         indexPath.row < numberOfRows(indexPath.section);
}

double TableGeometry::sectionTop(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return _sections[static_cast<std::size_t>(section)].top;
}

double TableGeometry::sectionBottom(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  const Section& s = _sections[static_cast<std::size_t>(section)];
  return s.top + s.rowTops.back() + s.footer;
}

double TableGeometry::headerHeight(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return _sections[static_cast<std::size_t>(section)].header;
}

double TableGeometry::footerHeight(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return _sections[static_cast<std::size_t>(section)].footer;
}

double TableGeometry::footerTop(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  const Section& s = _sections[static_cast<std::size_t>(section)];
  return s.top + s.rowTops.back();
}

double TableGeometry::rowTop(const IndexPath& indexPath) const {
  if (!contains(indexPath)) return 0;
  const Section& s = _sections[static_cast<std::size_t>(indexPath.section)];
  return s.top + s.rowTops[static_cast<std::size_t>(indexPath.row)];
}

double TableGeometry::rowHeight(const IndexPath& indexPath) const {
  if (!contains(indexPath)) return 0;
  const auto& tops = _sections[static_cast<std::size_t>(indexPath.section)].rowTops;
  auto row = static_cast<std::size_t>(indexPath.row);
  return tops[row + 1] - tops[row];
}

std::vector<long> TableGeometry::sectionsBetween(double top, double bottom) const {
  std::vector<long> found;
  // The first section whose bottom is below top.
  auto first = std::upper_bound(_sections.begin(), _sections.end(), top, [this](double y, const Section& s) {
    return y < s.top + s.rowTops.back() + s.footer;
  });
  // Sections that merely touch the stretch are left out: with sections at 10 to 130 and 130 to
  // 200, asking for 130 to 150 finds just the second.
  for (auto it = first; it != _sections.end() && it->top < bottom; ++it) {
    found.push_back(static_cast<long>(it - _sections.begin()));
  }
  return found;
}

std::vector<IndexPath> TableGeometry::rowsBetween(double top, double bottom) const {
  std::vector<IndexPath> found;
  // Needed here because sectionsBetween() can still return a section for an empty stretch that
  // lies inside it.
  if (bottom <= top) return found;
  for (long section : sectionsBetween(top, bottom)) {
    const Section& s = _sections[static_cast<std::size_t>(section)];
    const auto& tops = s.rowTops;
    long rows = static_cast<long>(tops.size()) - 1;
    // First row whose bottom lies below top.
    auto it = std::upper_bound(tops.begin() + 1, tops.end(), top - s.top);
    // The search ran over row bottoms, so the row is one less than the position found. With edges
    // 20, 64, 114 and the section at 0, a top of 70 finds 114 at position 2, hence row 1. If no
    // bottom lies below, this equals the row count and the loop does not run.
    long row = static_cast<long>(it - tops.begin()) - 1;
    for (; row < rows; ++row) {
      double rowStart = s.top + tops[static_cast<std::size_t>(row)];
      double rowEnd = s.top + tops[static_cast<std::size_t>(row) + 1];
      if (rowStart >= bottom) break;
      // Rows of zero height are skipped.
      if (rowEnd > rowStart) found.push_back(IndexPath::forRow(row, section));
    }
  }
  return found;
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const {
  // Looks in a very thin stretch starting at y, so a y on the edge between two rows belongs to the
  // lower one. Inside a header or footer no row is found.
  auto rows = rowsBetween(y, y + 0.0001);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace ui
