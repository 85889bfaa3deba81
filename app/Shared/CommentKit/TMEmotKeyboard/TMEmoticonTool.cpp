/*
 * Loads the emoticon packages once and turns "[name]" tokens in text into inline pictures. The
 * package list sits in one function-local static that emoticonPackages fills on first use and
 * emoticonWithText searches. emoticonAttributeTextWithText collects the tokens, looks each one up
 * and puts the attachment from attributedStringWithEmoticon in its place. The list has no locking,
 * so calls have to stay on one thread.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"

#include <system_error>

#include "app/Shared/CommentKit/TMEmotKeyboard/Gategary/AnimatedImageViewFaceName.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonPackage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/ViewAttachment.h"

namespace {

// loaded is kept apart from packages so that a missing or empty list counts as read and is not
// looked for again on each call.
struct EmoticonPackageList {
  bool loaded = false;
  std::vector<std::shared_ptr<TMEmoticonPackage>> packages;
};

EmoticonPackageList& emoticonPackageList() {
  static EmoticonPackageList list;
  return list;
}

// A missing file, an unreadable one or a root that is not an object gives an empty list. The order
// of the "packages" array is kept, and it decides which emoticon wins when two share a chs.
std::vector<std::shared_ptr<TMEmoticonPackage>> readEmoticonPackages() {
  std::vector<std::shared_ptr<TMEmoticonPackage>> packages;
  auto path = TMEmoticonTool::resourcePath(std::string(TMEmoticonTool::kFolder) + "/emoticons.plist");
  if (!path) return packages;
  auto list = foundation::PropertyList::readFile(*path);
  if (!list || !list->is_object()) return packages;
  for (const auto& entry : foundation::arrayValue(*list, "packages")) {
    packages.push_back(TMEmoticonPackage::initWithID(foundation::stringValue(entry, "id")));
  }
  return packages;
}

}  // namespace

std::filesystem::path TMEmoticonTool::folderPath() { return foundation::Bundle::resourceDirectory() / kFolder; }

// Paths are relative to the resource directory, so callers include the "emoticons/" part. An
// absolute path is refused because joining it with operator/ would discard the base directory. A
// ".." component is refused wherever it stands, even in "emoticons/a/../b.png", while a name such
// as "a..b" passes.
std::optional<std::filesystem::path> TMEmoticonTool::resourcePath(const std::string& relativePath) {
  const std::filesystem::path relative(relativePath);
  if (relativePath.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  const std::filesystem::path path = foundation::Bundle::resourceDirectory() / relative;
  // With the error_code overload a failed file check returns false and ends as nullopt instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

// Returns a reference to the static list, so a caller must not keep it, or iterators into it,
// across resetEmoticonPackagesForTesting.
const std::vector<std::shared_ptr<TMEmoticonPackage>>& TMEmoticonTool::emoticonPackages() {
  auto& list = emoticonPackageList();
  if (!list.loaded) {
    list.packages = readEmoticonPackages();
    list.loaded = true;
  }
  return list.packages;
}

void TMEmoticonTool::resetEmoticonPackagesForTesting() { emoticonPackageList() = EmoticonPackageList(); }

// A linear search through the packages in list order; the text must include the brackets, since it
// is compared with the whole chs.
std::shared_ptr<TMEmoticon> TMEmoticonTool::emoticonWithText(const std::string& text) {
  for (const auto& package : emoticonPackages()) {
    for (const auto& emoticon : package->emoticons) {
      if (emoticon->chs == text) return emoticon;
    }
  }
  return nullptr;
}

graphics::AttributedString TMEmoticonTool::attributedStringWithEmoticon(const TMEmoticon& emoticon, double width) {
  const graphics::Font alignFont = graphics::Font::systemFont(width);
  auto image = graphics::AnimatedImage::named(emoticon.webp.value_or(""));
  const std::string chs = emoticon.chs;
  // Runs when a view is wanted, possibly after the emoticon is gone, so it captures copies and not
  // the reference. Each call makes a new view, but all of them share the one image loaded above.
  auto makeView = [image, width, chs]() -> std::shared_ptr<ui::View> {
    auto view = ui::AnimatedImageView::create(ui::Rect(0, 0, width, width));
    view->setAnimatedImage(image);
    AnimatedImageViewFaceName::setName_chs(view, chs);
    return view;
  };
  graphics::AttributedString result;
  result.append(ui::ViewAttachment::attachmentStringWithContent(std::move(makeView), ui::ContentMode::scaleToFill,
                                                                {width, width}, alignFont,
                                                                graphics::AttachmentAlignment::center, chs,
                                                                image->image()));
  return result;
}

// Tokens are found after each "[" up to the next "]"; each converted token
// becomes one character in both the result and a plain working copy, so the
// places found in the copy stay valid in the result.
std::optional<graphics::AttributedString> TMEmoticonTool::emoticonAttributeTextWithText(
    const std::optional<std::string>& text, double width) {
  // No text gives nullopt, whereas an empty text gives an empty attributed string.
  if (!text) return std::nullopt;
  graphics::AttributedString result(*text);
  std::string working = *text;
  std::vector<std::string> candidates;
  std::size_t open = text->find('[');
  while (open != std::string::npos) {
    const std::size_t nextOpen = text->find('[', open + 1);
    // The piece stops at the next "[", so an unclosed bracket cannot swallow a later token:
    // "[a[smile]" yields "a", which has no "]" and is dropped, then "[smile]".
    const std::string_view piece = std::string_view(*text).substr(
        open + 1, (nextOpen == std::string::npos ? text->size() : nextOpen) - open - 1);
    const std::size_t close = piece.find(']');
    if (close != std::string_view::npos) candidates.push_back("[" + std::string(piece.substr(0, close)) + "]");
    open = nextOpen;
  }
  for (const auto& token : candidates) {
    auto emoticon = emoticonWithText(token);
    if (!emoticon) continue;
    // Searching from the start is enough for repeated tokens, because converted ones are already
    // blanked out. In "[a]hi[a]" the first "[a]" is found at 0, the copy becomes " hi[a]", and the
    // second is found at 3.
    const std::size_t position = working.find(token);
    if (position == std::string::npos) continue;
    // find counts UTF-8 bytes but the attributed string is addressed in UTF-16 units: in "你[a]"
    // the token starts at byte 3 and at unit 1. The range must be computed before the copy is
    // changed on the next line.
    const foundation::text::Range range{foundation::text::utf16Length(std::string_view(working).substr(0, position)),
                                        foundation::text::utf16Length(token)};
    working.replace(position, token.size(), " ");
    result.replace(range, attributedStringWithEmoticon(*emoticon, width));
  }
  return result;
}
