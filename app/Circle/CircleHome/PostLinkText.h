// Web addresses in a post's text: found with the posts' own pattern and
// replaced, one after another, by a link word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class PostLinkText {
 public:
  // Called after each replacement with the text as it now stands and the
  // address just replaced.
  using ReplacementStep = std::function<void(const std::string& text, const std::string& address)>;

  // text with every address replaced by linkWord. Each match of the original
  // text replaces the first remaining occurrence of its address, so an
  // address written twice is replaced at both places.
  static std::string replaceAddresses(std::string_view text, std::string_view linkWord,
                                      const ReplacementStep& step = {});
  // Whether the address may be opened in the in-app web page: http or https.
  static bool isOpenableAddress(std::string_view address);
};
