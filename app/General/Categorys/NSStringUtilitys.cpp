/*
 * Builds derived picture URLs, shortened texts and escaped texts by plain string work, keeping no
 * state between calls. The picture variants split a URL into the part before its extension and the
 * extension with its dot, then join the two again around an underscore and the suffix. Escaping
 * goes to the platform's text functions, while decoding runs through NSStringSwizz, which returns
 * the input when an escape can't be decoded.
 */
#include "app/General/Categorys/NSStringUtilitys.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

// The extension of the last path component: what follows its last ".",
// unless that dot starts the component.
std::string pathExtension(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // Looking only behind the last slash keeps dots in a host or folder out of it: "a.b/c" has the
  // component "c" and so no extension.
  const std::size_t slash = path.rfind('/');
  const std::string_view component = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = component.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(component.substr(dot + 1));
}

// The URL before its extension, and the "." + extension.
std::pair<std::string, std::string> splitAtExtension(std::string_view url) {
  const std::string dotExtension = "." + pathExtension(url);
  // For "x/b.jpg" the search for ".jpg" stops at 3, which gives "x/b" and ".jpg".
  const std::size_t found = url.find(dotExtension);
  return {std::string(url.substr(0, found)), dotExtension};
}

}  // namespace

std::string NSStringUtilitys::getSmallPicUrlWithUrlStr(std::string_view url, std::string_view suffix) {
  const auto [stem, dotExtension] = splitAtExtension(url);
  return stem + "_" + std::string(suffix) + dotExtension;
}

std::string NSStringUtilitys::addExtentionPicUrlWithUrlStr(std::string_view url, std::string_view suffix) {
  return getSmallPicUrlWithUrlStr(url, suffix);
}

std::string NSStringUtilitys::replaceSmallPicUrlWithUrlStr(std::string_view url, std::string_view suffix) {
  const auto [stem, dotExtension] = splitAtExtension(url);
  // Without a "_" the search gives npos and the whole stem is kept, so "b.jpg" with "m" becomes
  // "b_m.jpg".
  const std::string base = stem.substr(0, stem.find('_'));
  return base + "_" + std::string(suffix) + dotExtension;
}

std::string NSStringUtilitys::mannagerOSSImageUrlWithUrl(std::string_view url, double width, double height) {
  // A side of 1365 still passes, so a tripled side is at most 4095.
  if (width > 1365 || height > 1365) return std::string(url);
  // The fraction goes before the tripling: 100.7 becomes 100 and then 300, not 302.
  const long w = static_cast<long>(std::trunc(width)) * 3;
  const long h = static_cast<long>(std::trunc(height)) * 3;
  char query[96];
  std::snprintf(query, sizeof query, "?x-oss-process=image/resize,m_mfit,h_%ld,w_%ld", h, w);
  return std::string(url) + query;
}

std::string NSStringUtilitys::subStrFromContentAndPadPotsIfNeed(std::string_view content, std::int64_t length) {
  // A negative length cuts after the first character.
  const std::size_t index = length < 0 ? 0 : static_cast<std::size_t>(length);
  // A text of exactly length units comes back whole: "abcd" is unchanged for 4, while 2 gives
  // "abc...", since the character at index 2 is kept.
  if (index >= text::utf16Length(content)) return std::string(content);
  // Cutting at the end of the composed character keeps a surrogate pair or a combined accent from
  // being split.
  const text::Range character = text::composedCharacterRange(content, index);
  return text::prefix(content, character.end()) + "...";
}

std::string NSStringUtilitys::URLEncode(std::string_view text) {
  return urlEncodeUsingEncoding(text, StringEncoding::utf8);
}

std::string NSStringUtilitys::urlEncodeUsingEncoding(std::string_view text, StringEncoding /*encoding*/) {
  return text::percentEncode(text, text::kURLLegalCharacters, "!*'\"();:@&=+$,/?%#[] ");
}

std::string NSStringUtilitys::URLDecode(std::string_view text) {
  return NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding(text, StringEncoding::utf8);
}
