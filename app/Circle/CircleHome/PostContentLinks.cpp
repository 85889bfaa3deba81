/*
 * Finds the web addresses in a post's text and puts a short link text in place of each. One path
 * returns a plain string; the other builds attributed text in which each link is a button that
 * hands its address to the caller's callback. Both paths take their addresses from the same
 * search. Whether an address may be opened is not checked while building, so the callback's owner
 * has to ask.
 */
#include "app/Circle/CircleHome/PostContentLinks.h"

#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAttachment.h"

std::vector<std::string> PostContentLinks::addresses(const std::string& text) {
  std::vector<std::string> found;
  auto matches = foundation::text::findRegex(text, kPattern);
  // An unset search result counts as no addresses, so callers go on with the text unchanged.
  if (!matches) return found;
  for (const auto& match : *matches) found.push_back(match.text());
  return found;
}

std::string PostContentLinks::linkedText(const std::string& text) {
  std::string copy = text;
  for (const std::string& address : addresses(text)) {
    const auto at = copy.find(address);
    if (at != std::string::npos) copy.replace(at, address.size(), kLinkText);
  }
  return copy;
}

bool PostContentLinks::opens(const std::string& url) {
  // The pattern also matches ftp, so such an address becomes a link yet gives false here. The
  // comparison is case-sensitive.
  return url.starts_with("http://") || url.starts_with("https://");
}

graphics::AttributedString PostContentLinks::attributedText(const std::string& text,
                                                           const std::function<void(const std::string&)>& tapped) {
  const graphics::Color bodyColor = UIColorUtilitys::changeColorToRGB("333333");
  const graphics::Color linkColor = UIColorUtilitys::changeColorToRGB("76a1d1");
  const graphics::Font font = graphics::Font::systemFont(15);
  // Each address is cut from what remains after the one before.
  std::string rest = text;
  graphics::AttributedString result = PostDetailText::bodyText("", 15, bodyColor);
  for (const std::string& address : addresses(text)) {
    const auto at = rest.find(address);
    if (at == std::string::npos) continue;
    result.append(PostDetailText::bodyText(rest.substr(0, at), 15, bodyColor));
    const graphics::AttributedString linkLabel(kLinkText,
                                               graphics::TextAttributes().withFont(font).withForegroundColor(linkColor));
    // The attachment is given its size up front, so the link text is measured in the same font
    // that the button's title uses.
    const auto size = graphics::TextLayout::create(linkLabel, 0)->size();
    // The captures are copies, because the maker and the tap handler can run after this method has
    // returned and its loop variable is gone.
    auto maker = [address, tapped, linkColor, font]() -> std::shared_ptr<ui::View> {
      auto button = ui::Button::create();
      button->setAccessibilityIdentifier("postLink");
      button->setTitle(kLinkText);
      button->titleLabel()->setFont(font);
      button->setTitleColor(linkColor);
      button->addTarget(ui::ControlEvents::touchUpInside, [address, tapped](ui::Control&) {
        if (tapped) tapped(address);
      });
      return button;
    };
    auto attachment = ui::ViewAttachment::attachmentStringWithContent(
        maker, ui::ContentMode::scaleToFill, size, font, graphics::AttachmentAlignment::center, kLinkText);
    result.append(attachment);
    rest = rest.substr(at + address.size());
  }
  result.append(PostDetailText::bodyText(rest, 15, bodyColor));
  // bodyText styled only its own pieces. Setting the style over the full range covers the link
  // attachments as well, so spacing and justification are the same throughout.
  graphics::ParagraphStyle style;
  style.lineSpacing = 5;
  style.alignment = graphics::TextAlignment::justified;
  result.setParagraphStyle(result.fullRange(), style);
  return result;
}
