// The packaged emoticons of the app's bundle as the emoticon tests use them.
#pragma once

#include <memory>

#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonPackage.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"

namespace emoticontest {

// The n-th emoticon with a picture and no code, across all packages.
inline std::shared_ptr<TMEmoticon> pictureEmoticon(std::size_t n = 0) {
  for (const auto& package : TMEmoticonTool::emoticonPackages()) {
    for (const auto& emoticon : package->emoticons) {
      if (!emoticon->hasPicture() || emoticon->code) continue;
      if (n == 0) return emoticon;
      --n;
    }
  }
  return nullptr;
}

}  // namespace emoticontest
