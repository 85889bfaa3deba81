/*
 * Formats index paths as text; streaming goes through toString(), so both give the same form, such
 * as {1, 4}.
 */
#include "platform/ui/IndexPath.h"

#include <ostream>

namespace ui {

std::string toString(const IndexPath& indexPath) {
  return "{" + std::to_string(indexPath.section) + ", " + std::to_string(indexPath.row) + "}";
}

std::ostream& operator<<(std::ostream& stream, const IndexPath& indexPath) {
  return stream << toString(indexPath);
}

}  // namespace ui
