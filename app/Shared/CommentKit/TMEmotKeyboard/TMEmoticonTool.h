// The packaged emoticons of the process: the package list of the bundle
// folder "emoticons" (read once), lookup by "[name]" token, and the inline
// pictures that stand for emoticons in edited text. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"

class TMEmoticon;
class TMEmoticonPackage;

class TMEmoticonTool {
 public:
  static constexpr const char* kFolder = "emoticons";

  // Read on the first call, kept for the process.
  static const std::vector<std::shared_ptr<TMEmoticonPackage>>& emoticonPackages();
  // The first emoticon whose chs is exactly text, or nullptr.
  static std::shared_ptr<TMEmoticon> emoticonWithText(const std::string& text);
  // One character carrying the emoticon's animated picture, width x width;
  // it writes back as the emoticon's chs.
  static graphics::AttributedString attributedStringWithEmoticon(const TMEmoticon& emoticon, double width);
  // The text with every known token replaced by its picture; nullopt for no text.
  static std::optional<graphics::AttributedString> emoticonAttributeTextWithText(
      const std::optional<std::string>& text, double width);

  // A file of the emoticons folder by relative path ("emoticons/x/y.png"),
  // or nullopt when absent or the path leaves the folder.
  static std::optional<std::filesystem::path> resourcePath(const std::string& relativePath);
  // The folder's own path.
  static std::filesystem::path folderPath();

  // Forgets the package list so the next call reads the bundle again.
  static void resetEmoticonPackagesForTesting();
};
