/*
 * Compares a section's new content with what was noted for it and records the new one.
 */
#include "app/Shared/BookDetail/BuiltSections.h"

bool BuiltSections::builds(std::size_t section, foundation::Value content) {
  auto found = _content.find(section);
  if (_wholePage && found != _content.end() && found->second == content) return false;
  _content[section] = std::move(content);
  return true;
}
