// Feeds any bytes as a post's text, its web addresses found and replaced by
// the link word as the post lists and the post page do. Every address is
// found in the text in order and is replaced once; the two readers agree;
// replacing keeps valid UTF-8 valid and leaves no address behind.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PostContentLinks.h"
#include "app/Circle/CircleHome/PostLinkText.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

void fuzz::postText(std::string_view bytes) {
  const std::string text(bytes);
  const std::vector<std::string> addresses = PostContentLinks::addresses(text);
  std::size_t from = 0;
  for (const std::string& address : addresses) {
    const auto at = text.find(address, from);
    if (address.empty() || at == std::string::npos) std::abort();
    from = at + address.size();
    if (PostContentLinks::opens(address) != PostLinkText::isOpenableAddress(address)) std::abort();
  }

  std::vector<std::string> replaced;
  std::size_t length = text.size();
  const std::string linked = PostLinkText::replaceAddresses(
      text, PostContentLinks::kLinkText, [&](const std::string& now, const std::string& address) {
        length = length - address.size() + std::string_view(PostContentLinks::kLinkText).size();
        if (now.size() != length) std::abort();
        replaced.push_back(address);
      });
  if (replaced != addresses) std::abort();
  if (linked != PostContentLinks::linkedText(text)) std::abort();
  if (foundation::text::isValidUTF8(text) && !foundation::text::isValidUTF8(linked)) std::abort();
  if (!addresses.empty() && !PostContentLinks::addresses(linked).empty()) std::abort();

  const auto post = PlazaAnnounceModel::initDataWithDic(foundation::Value{{"content", text}});
  if (post->content != text || post->realContent() != linked) std::abort();
}
