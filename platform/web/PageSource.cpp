#include "platform/web/PageSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/web/PageLimits.h"

namespace web {

namespace {

// Elements that never hold others, and those whose end tag a page may leave
// out (the parser closes them when the next one opens): neither deepens
// the nesting.
constexpr std::array<std::string_view, 26> kFlatElements = {
    "area", "base",   "br",     "col",    "embed",  "hr", "img", "input", "link", "meta", "param", "source", "track",
    "wbr",  "p",      "li",     "dt",     "dd",     "tr", "td",  "th",    "option", "optgroup", "tbody", "thead",
    "tfoot"};
// Elements whose content is text up to their own end tag.
constexpr std::array<std::string_view, 5> kRawTextElements = {"script", "style", "textarea", "title", "xmp"};

std::string lowerName(std::string_view text, std::size_t at) {
  std::string name;
  while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]))) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    ++at;
  }
  return name;
}

// The index just past the '>' that ends the tag opened at `at`, quotes
// honoured; the end of the text when it never ends.
std::size_t tagEnd(std::string_view text, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return text.size();
}

bool contains(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Where the end tag of a raw text element starts, or the end of the text.
std::size_t rawTextEnd(std::string_view text, std::size_t from, const std::string& name) {
  for (std::size_t i = text.find("</", from); i != std::string_view::npos; i = text.find("</", i + 2)) {
    if (lowerName(text, i + 2) == name) return i;
  }
  return text.size();
}

}  // namespace

PreparedPage PageSource::prepare(std::string html) {
  PreparedPage page;
  if (html.size() > kMaximumPageBytes) {
    // As a transfer stops there and hands nothing over, an oversized text
    // shows nothing either.
    page.cut = "the page is larger than " + std::to_string(kMaximumPageBytes / (1024 * 1024)) + " MB";
    return page;
  }
  const std::string_view text(html);
  std::size_t elements = 0;
  std::size_t depth = 0;
  std::size_t i = text.find('<');
  while (i != std::string_view::npos && i + 1 < text.size()) {
    const char next = text[i + 1];
    if (text.compare(i, 4, "<!--") == 0) {
      const std::size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = text.find('<', end + 3);
      continue;
    }
    if (next == '/') {
      const std::string name = lowerName(text, i + 2);
      if (!name.empty() && !contains(kFlatElements, name) && depth > 0) --depth;
      i = text.find('<', tagEnd(text, i));
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(next))) {
      i = text.find('<', i + 1);
      continue;
    }
    const std::string name = lowerName(text, i + 1);
    if (++elements > kMaximumElements) {
      html.resize(i);
      page.cut = "the page has more than " + std::to_string(kMaximumElements) + " elements";
      break;
    }
    if (!contains(kFlatElements, name) && ++depth > kMaximumNesting) {
      html.resize(i);
      page.cut = "the page nests elements deeper than " + std::to_string(kMaximumNesting) + " levels";
      break;
    }
    std::size_t after = tagEnd(text, i);
    if (contains(kRawTextElements, name)) after = rawTextEnd(text, after, name);
    i = text.find('<', after);
  }
  page.html = std::move(html);
  return page;
}

}  // namespace web
