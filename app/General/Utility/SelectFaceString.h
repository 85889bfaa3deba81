// The face-text layout service of the comment lists: turns comment text in
// which faces stand as "[name]" tokens into attributed text with animated
// pictures (the tokens that the bundle's "Face.plist" knows), lays it out at
// a width and keeps three memory caches: face pictures by name, layouts
// (FacingCacheObject, at most 60) and heights by layout key, the key being
// the text followed by "{<!!>}%f<>%f" with the width and the line spacing.
//
// Callers come from the main thread. Builds run on one concurrent queue:
// the batch pre-builds as ordinary blocks, the builds for display and
// height as barriers run synchronously. The pictures' views are made on the
// main thread when a label shows the layout, never on the queue. Plain text
// is laid out in the comment font.
//
// The pre-builds decode the faces they meet into the face picture cache.
// The builds for display and height, which hold up the main thread, decode
// none: a face not in the cache gets its picture from the workers
// (FacePictureLoader) once its view is made.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Value.h"

namespace graphics {
class AnimatedImage;
class AttributedString;
class Font;
class TextLayout;
}  // namespace graphics

class FacingCacheObject;

class SelectFaceString {
 public:
  using Complete = std::function<void()>;

  static constexpr double kLineSpacing = 5;
  static constexpr double kFontSize = 14;
  static constexpr std::size_t kFaceObjectCountLimit = 60;
  static constexpr std::size_t kNotFound = std::string::npos;
  static constexpr const char* kQueueLabel = "com.brimel.autopurgingfaceObjectQueue";

  // The shared instance, reading the bundle's "Face.plist" on first use.
  static SelectFaceString& shareInstance();
  // A service with its own display table (tests; the shared one reads the bundle).
  explicit SelectFaceString(foundation::Value facePlistDic);

  // The font of comment text.
  static graphics::Font commentFont();
  // The cache key: the text, then "{<!!>}%f<>%f" with the width and the spacing.
  static std::string layoutKey(std::string_view text, double width, double lineSpacing);

  // The layout to show a text in a row: the cached one unless a row uses
  // it, else a new one (cached only when there was none).
  static std::shared_ptr<FacingCacheObject> getFacingCacheObject(const std::string& text, double width,
                                                                 double lineSpacing = kLineSpacing);
  // The laid-out height, from the height cache when it holds the key.
  static double getHeightByCommentStr(const std::string& text, double width, double lineSpacing = kLineSpacing);
  // Builds and caches the layout and height of a text now.
  static void advanceFacingCacheObject(const std::string& text, double width, double lineSpacing = kLineSpacing);
  // Builds and caches in the background, then calls complete on the main queue.
  static void asynAdvanceFacingCacheObject(const std::vector<std::string>& texts, double width,
                                           Complete complete);
  static void asynAdvanceFacingCacheObject(const std::vector<std::string>& texts, double width,
                                           double lineSpacing, Complete complete);
  // Entries of {"commentStr": text, "width": width read in single precision}.
  // An empty array calls complete at once on the calling thread.
  static void asynAdvanceFacingCacheObject(const foundation::Value& entries, Complete complete);
  static void asynAdvanceFacingCacheObject(const foundation::Value& entries, double lineSpacing,
                                           Complete complete);
  // Empties the three caches, on the background-priority global queue.
  static void clearAllCache();

  // Text pieces in order: plain runs and candidate tokens (see the .cpp).
  static void getImageRange(std::string_view text, std::vector<std::string>& pieces);
  // UTF-16 index of the last "[", or kNotFound.
  static std::size_t getLastBeginFlagFromStr(std::string_view text);
  // The attributed text of a comment with the shared table.
  static graphics::AttributedString _faceStringByCommentStr(const std::string& text);
  static std::shared_ptr<const graphics::TextLayout> _facelayoutByMaxWidth(double width,
                                                                          const graphics::AttributedString& text);
  // The cached object whether or not in use, else a new cached one (with its height).
  static std::shared_ptr<FacingCacheObject> _igonreIsUsingGetFacingCacheObject(const std::string& text,
                                                                               double width,
                                                                               double lineSpacing = kLineSpacing);

  // Instance side of the above.
  const foundation::Value& facePlistDic() const { return _facePlistDic; }
  std::shared_ptr<const graphics::AnimatedImage> faceImageWithName(const std::string& name);
  graphics::AttributedString faceStringByCommentStr(const std::string& text);
  std::shared_ptr<FacingCacheObject> facingCacheObject(const std::string& text, double width, double lineSpacing);
  double heightByCommentStr(const std::string& text, double width, double lineSpacing);
  std::shared_ptr<FacingCacheObject> ignoreIsUsingFacingCacheObject(const std::string& text, double width,
                                                                    double lineSpacing);
  void advance(const std::string& text, double width, double lineSpacing);
  void asynAdvance(std::vector<std::pair<std::string, double>> entries, double lineSpacing, bool logEach,
                   Complete complete);
  void clearCaches();

  foundation::MemoryCache<const graphics::AnimatedImage>& faceImageCache() { return _faceImageCache; }
  foundation::MemoryCache<FacingCacheObject>& faceObjectCache() { return _faceObjectCache; }
  foundation::MemoryCache<std::string>& heightCache() { return _heightCache; }
  const foundation::dispatch::Queue& faceObjectSynchronizationQueue() const { return _queue; }

 private:
  enum class FaceDecoding { now, onTheWorkers };
  graphics::AttributedString faceString(const std::string& text, FaceDecoding decoding);
  // A new object for the key's text, width and spacing (not cached).
  std::shared_ptr<FacingCacheObject> buildObject(const std::string& text, double width, double lineSpacing,
                                                 FaceDecoding decoding);
  // Builds and stores object and height unless the key is cached.
  void buildAndStoreIfMissing(const std::string& text, double width, double lineSpacing, bool log);

  foundation::Value _facePlistDic;
  foundation::MemoryCache<const graphics::AnimatedImage> _faceImageCache;
  foundation::MemoryCache<FacingCacheObject> _faceObjectCache{kFaceObjectCountLimit};
  foundation::MemoryCache<std::string> _heightCache;
  foundation::dispatch::Queue _queue;
};
