// What each section of a detail page was last built from. A page whose
// answers each ask for the whole page again builds, in one whole-page pass,
// only the sections whose content changed since they were built; the others
// keep their views and are only placed again. A section built on its own
// (a retry, a tab, coming back to the page) is always built.
#pragma once

#include <cstddef>
#include <map>

#include "platform/foundation/Value.h"

class BuiltSections {
 public:
  // Marks a whole-page pass for its lifetime (passes do not nest).
  class WholePage {
   public:
    explicit WholePage(BuiltSections& sections) : _sections(sections) { _sections._wholePage = true; }
    ~WholePage() { _sections._wholePage = false; }
    WholePage(const WholePage&) = delete;
    WholePage& operator=(const WholePage&) = delete;

   private:
    BuiltSections& _sections;
  };

  // Whether the section is to be built for content: always outside a
  // whole-page pass, else when it was not built from equal content. The
  // content is noted as what the section is built from.
  bool builds(std::size_t section, foundation::Value content);
  // Forgets every section, as when the page's views are all replaced.
  void clear() { _content.clear(); }

 private:
  std::map<std::size_t, foundation::Value> _content;
  bool _wholePage = false;
};
