/*
 * Turns comment text with bracketed face names into attributed text with picture attachments, lays
 * it out and caches the result. Text passes through getImageRange, faceString and buildObject; the
 * finished object and its height are kept under layoutKey, the pictures by name. A caller that
 * needs a layout now looks in the cache, then builds behind a barrier on the concurrent queue
 * without decoding pictures. The advance calls build on the same queue ahead of need and decode
 * there, so later lookups find everything ready. The static functions near the end forward to the
 * shared instance.
 */
#include "app/General/Utility/SelectFaceString.h"

#include <cstdlib>

#include "app/General/Utility/FacePictureLoader.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/ViewAttachment.h"

namespace {

// The attachment font of a face picture.
constexpr double kFaceAlignFontSize = 12;

// A missing or unreadable plist, or one that is not a dictionary, gives an empty object; no face
// is then found and the tokens stay plain text.
foundation::Value readFacePlist() {
  auto path = foundation::Bundle::pathForResource("Face", "plist");
  if (!path) return foundation::Value::object();
  auto value = foundation::PropertyList::readFile(*path);
  if (!value || !value->is_object()) return foundation::Value::object();
  return std::move(*value);
}

std::string faceHeightText(double height) { return foundation::StringFormat::format("%f", {height}); }

}  // namespace

SelectFaceString& SelectFaceString::shareInstance() {
  // Never destroyed: a cache clearing on a background queue may still run
  // while the process exits.
  static SelectFaceString* const instance = new SelectFaceString(readFacePlist());
  return *instance;
}

// Anything but an object is replaced by an empty one, so faceString can look pieces up without
// checking the table itself.
SelectFaceString::SelectFaceString(foundation::Value facePlistDic)
    : _facePlistDic(facePlistDic.is_object() ? std::move(facePlistDic) : foundation::Value::object()),
      _queue(foundation::dispatch::makeConcurrentQueue(kQueueLabel)) {}

graphics::Font SelectFaceString::commentFont() { return graphics::Font::systemFont(kFontSize); }

// Text, width and spacing together identify a layout: "hi" at width 200 and spacing 4 gives
// "hi{<!!>}200.000000<>4.000000". The object and height caches share this key, so a change of
// format has to reach both through this function.
std::string SelectFaceString::layoutKey(std::string_view text, double width, double lineSpacing) {
  std::string key(text);
  key += foundation::StringFormat::format("{<!!>}%f<>%f", {width, lineSpacing});
  return key;
}

// Pieces: a run before a "[" is one piece; a candidate token runs from the
// "[" nearest to the first "]" through that "]"; after a "]" that ends the
// text an empty piece follows. a[b[c]d gives a, [b, [c], d.
void SelectFaceString::getImageRange(std::string_view text, std::vector<std::string>& pieces) {
  std::string_view rest = text;
  while (true) {
    const std::size_t begin = rest.find('[');
    const std::size_t end = rest.find(']');
    // Without both brackets no token can follow, so the rest goes out whole: "a[b" stays one
    // piece. This is also the only way out of the loop, and it adds the empty piece when nothing
    // is left.
    if (begin == std::string_view::npos || end == std::string_view::npos) {
      pieces.emplace_back(rest);
      return;
    }
    if (begin > 0) {
      pieces.emplace_back(rest.substr(0, begin));
      // A "]" before the first "[" closes nothing and has just gone out with the run. "]x[y]"
      // gives "]x", then the search starts again at "[y]".
      if (begin > end) {
        rest = rest.substr(begin);
        continue;
      }
    }
    const std::string_view candidate = rest.substr(begin, end - begin + 1);
    // Only the "[" nearest to the "]" can open a token; for the candidate "[b[c]" it is at 2,
    // which splits it into "[b" and "[c]".
    const std::size_t lastBegin = candidate.rfind('[');
    if (lastBegin > 0) {
      pieces.emplace_back(candidate.substr(0, lastBegin));
      pieces.emplace_back(candidate.substr(lastBegin));
    } else {
      pieces.emplace_back(candidate);
    }
    rest = rest.substr(end + 1);
  }
}

// The result counts UTF-16 units, not bytes: in "你好[笑" the bracket is at byte 6 but the answer is
// 2. Without any "[" it is kNotFound.
std::size_t SelectFaceString::getLastBeginFlagFromStr(std::string_view text) {
  const std::size_t position = text.rfind('[');
  if (position == std::string_view::npos) return kNotFound;
  return foundation::text::utf16Length(text.substr(0, position));
}

std::shared_ptr<const graphics::AnimatedImage> SelectFaceString::faceImageWithName(const std::string& name) {
  if (auto cached = _faceImageCache.objectForKey(name)) return cached;
  auto image = graphics::AnimatedImage::named(name);
  _faceImageCache.setObject(name, image);
  return image;
}

graphics::AttributedString SelectFaceString::faceStringByCommentStr(const std::string& text) {
  return faceString(text, FaceDecoding::now);
}

// Walks the pieces in order, appending each as plain text or as a face attachment, so the result
// keeps the order of the text. The decoding argument decides only whether a picture missing from
// the cache is loaded here or later by the view.
graphics::AttributedString SelectFaceString::faceString(const std::string& text, FaceDecoding decoding) {
  std::vector<std::string> pieces;
  getImageRange(text, pieces);
  graphics::AttributedString result;
  const graphics::TextAttributes plain = graphics::TextAttributes().withFont(commentFont());
  const graphics::Font alignFont = graphics::Font::systemFont(kFaceAlignFontSize);
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    // The plist is keyed by the whole piece, brackets included. A bracketed word it does not know,
    // or an entry that is not an object, is shown as it was typed.
    const foundation::Value* entry = foundation::find(_facePlistDic, piece);
    if (!entry || !entry->is_object()) {
      result.append(piece, plain);
      continue;
    }
    const std::string name = foundation::stringValue(*entry, "name");
    // A face not decoded yet is left to the workers when the layout is built for the main thread.
    auto image = decoding == FaceDecoding::now ? faceImageWithName(name) : _faceImageCache.objectForKey(name);
    // The room for a face comes from the plist and not from the picture, so the attachment has the
    // same size whether or not the picture is decoded yet.
    const foundation::Size size = foundation::sizeFromString(foundation::stringValue(*entry, "size"));
    // The view is made on the main thread when a label shows the text.
    auto makeView = [image, name, size]() -> std::shared_ptr<ui::View> {
      auto view = ui::AnimatedImageView::create(ui::Rect(0, 0, size.width, size.height));
      view->setRunloopMode(foundation::RunLoopMode::Default);
      // The picture is captured when the text is built. A text built before decoding keeps a null
      // here, so each view made from it asks the loader by name, even if the cache has the picture
      // by then.
      if (image) {
        view->setAnimatedImage(image);
      } else {
        FacePictureLoader::load({{view, name}});
      }
      return view;
    };
    auto attachment = ui::ViewAttachment::attachmentStringWithContent(
        std::move(makeView), ui::ContentMode::center, size, alignFont, graphics::AttachmentAlignment::bottom, piece,
        image ? image->image() : nullptr);
    result.append(attachment);
  }
  return result;
}

graphics::AttributedString SelectFaceString::_faceStringByCommentStr(const std::string& text) {
  return shareInstance().faceStringByCommentStr(text);
}

std::shared_ptr<const graphics::TextLayout> SelectFaceString::_facelayoutByMaxWidth(
    double width, const graphics::AttributedString& text) {
  // No height limit and no row limit.
  return graphics::TextLayout::create(text, width, 0);
}

std::shared_ptr<FacingCacheObject> SelectFaceString::buildObject(const std::string& text, double width,
                                                                 double lineSpacing, FaceDecoding decoding) {
  graphics::AttributedString attr = faceString(text, decoding);
  graphics::ParagraphStyle style;
  style.lineSpacing = lineSpacing;
  // The spacing must be set before the layout is made, because the layout is computed from the
  // attributed text as it stands at that moment.
  attr.setParagraphStyle(attr.fullRange(), style);
  auto layout = _facelayoutByMaxWidth(width, attr);
  return FacingCacheObject::create(std::move(attr), std::move(layout));
}

// Hands out the cached object unless it is in use; then the caller gets a fresh one of its own.
std::shared_ptr<FacingCacheObject> SelectFaceString::facingCacheObject(const std::string& text, double width,
                                                                       double lineSpacing) {
  const std::string key = layoutKey(text, width, lineSpacing);
  auto cached = _faceObjectCache.objectForKey(key);
  if (cached && !cached->isUsing()) return cached;
  std::shared_ptr<FacingCacheObject> built;
  // The barrier keeps this build from overlapping the advance blocks on the queue. It blocks the
  // caller until done, which is why the locals can be captured by reference, and it must not be
  // called from a block already on this queue.
  _queue.barrierSync([&] {
    built = buildObject(text, width, lineSpacing, FaceDecoding::onTheWorkers);
    // A cached object that is in use keeps its place; the extra one built for this caller is not
    // stored.
    if (!cached) _faceObjectCache.setObject(key, built);
  });
  return built;
}

// Returns the cached object even while it is in use, which suits a caller that only reads it, such
// as heightByCommentStr. A miss stores the height as well as the object.
std::shared_ptr<FacingCacheObject> SelectFaceString::ignoreIsUsingFacingCacheObject(const std::string& text,
                                                                                    double width,
                                                                                    double lineSpacing) {
  const std::string key = layoutKey(text, width, lineSpacing);
  if (auto cached = _faceObjectCache.objectForKey(key)) return cached;
  std::shared_ptr<FacingCacheObject> built;
  _queue.barrierSync([&] {
    built = buildObject(text, width, lineSpacing, FaceDecoding::onTheWorkers);
    _faceObjectCache.setObject(key, built);
    _heightCache.setObject(key, std::make_shared<std::string>(faceHeightText(built->height())));
  });
  return built;
}

double SelectFaceString::heightByCommentStr(const std::string& text, double width, double lineSpacing) {
  const std::string key = layoutKey(text, width, lineSpacing);
  // Heights are kept as "%f" text and read back in single precision: 37.5 is stored as "37.500000"
  // and returns as 37.5. A hit needs no layout at all.
  if (auto height = _heightCache.objectForKey(key)) return std::strtof(height->c_str(), nullptr);
  return ignoreIsUsingFacingCacheObject(text, width, lineSpacing)->height();
}

void SelectFaceString::buildAndStoreIfMissing(const std::string& text, double width, double lineSpacing, bool log) {
  const std::string key = layoutKey(text, width, lineSpacing);
  // A text repeated in one list at the same width is built once, since the entries run one after
  // another and the second finds the first. The test looks at the object cache only, because both
  // caches are filled together below.
  if (_faceObjectCache.containsObjectForKey(key)) return;
  // Pictures are decoded here, as this runs on the work queue, so the finished text already
  // carries them.
  auto built = buildObject(text, width, lineSpacing, FaceDecoding::now);
  const double height = built->height();
  _faceObjectCache.setObject(key, built);
  _heightCache.setObject(key, std::make_shared<std::string>(faceHeightText(height)));
  if (log) {
    foundation::DebugLog::write(
        __FILE__, __LINE__,
        foundation::StringFormat::format("预加载1: key%@>>>>>>>height%f>>>>width%f>>>rowCount%lu",
                                         {key, height, width, built->layout ? built->layout->rowCount() : 0}));
  }
}

void SelectFaceString::advance(const std::string& text, double width, double lineSpacing) {
  // An ordinary block, not a barrier: it can run beside other advance blocks but waits for a
  // barrier build. The caller is held until the text is built.
  _queue.sync([&] { buildAndStoreIfMissing(text, width, lineSpacing, false); });
}

void SelectFaceString::asynAdvance(std::vector<std::pair<std::string, double>> entries, double lineSpacing,
                                   bool logEach, Complete complete) {
  // The whole list is one block and owns its entries and callback, because the caller has returned
  // by the time it runs. The callback is posted to the main queue after the last entry.
  _queue.async([this, entries = std::move(entries), lineSpacing, logEach, complete = std::move(complete)] {
    for (const auto& [text, width] : entries) buildAndStoreIfMissing(text, width, lineSpacing, logEach);
    if (complete) foundation::dispatch::main().async(complete);
  });
}

// Drops only the caches' own references; an object or picture someone still holds lives on.
void SelectFaceString::clearCaches() {
  _faceImageCache.removeAllObjects();
  _faceObjectCache.removeAllObjects();
  _heightCache.removeAllObjects();
}

std::shared_ptr<FacingCacheObject> SelectFaceString::getFacingCacheObject(const std::string& text, double width,
                                                                          double lineSpacing) {
  return shareInstance().facingCacheObject(text, width, lineSpacing);
}

double SelectFaceString::getHeightByCommentStr(const std::string& text, double width, double lineSpacing) {
  return shareInstance().heightByCommentStr(text, width, lineSpacing);
}

std::shared_ptr<FacingCacheObject> SelectFaceString::_igonreIsUsingGetFacingCacheObject(const std::string& text,
                                                                                       double width,
                                                                                       double lineSpacing) {
  return shareInstance().ignoreIsUsingFacingCacheObject(text, width, lineSpacing);
}

void SelectFaceString::advanceFacingCacheObject(const std::string& text, double width, double lineSpacing) {
  shareInstance().advance(text, width, lineSpacing);
}

void SelectFaceString::asynAdvanceFacingCacheObject(const std::vector<std::string>& texts, double width,
                                                    Complete complete) {
  asynAdvanceFacingCacheObject(texts, width, kLineSpacing, std::move(complete));
}

void SelectFaceString::asynAdvanceFacingCacheObject(const std::vector<std::string>& texts, double width,
                                                    double lineSpacing, Complete complete) {
  // Pairs every text with the one width, the form asynAdvance takes. Unlike the overload for a
  // Value, an empty list still goes through the queue, so its callback also arrives on the main
  // queue.
  std::vector<std::pair<std::string, double>> entries;
  entries.reserve(texts.size());
  for (const auto& text : texts) entries.emplace_back(text, width);
  shareInstance().asynAdvance(std::move(entries), lineSpacing, true, std::move(complete));
}

void SelectFaceString::asynAdvanceFacingCacheObject(const foundation::Value& entries, Complete complete) {
  asynAdvanceFacingCacheObject(entries, kLineSpacing, std::move(complete));
}

void SelectFaceString::asynAdvanceFacingCacheObject(const foundation::Value& entries, double lineSpacing,
                                                    Complete complete) {
  if (!entries.is_array() || entries.empty()) {
    // With nothing to build, the callback runs at once on the calling thread, before this function
    // returns; otherwise it comes later on the main queue. A caller must be ready for both.
    if (complete) complete();
    return;
  }
  std::vector<std::pair<std::string, double>> pairs;
  pairs.reserve(entries.size());
  for (const auto& entry : entries) {
    // The width is read in single precision, as the lists store it.
    const double width = foundation::floatValue(entry, "width");
    pairs.emplace_back(foundation::stringValue(entry, "commentStr"), width);
  }
  shareInstance().asynAdvance(std::move(pairs), lineSpacing, false, std::move(complete));
}

// Returns before anything is cleared, so a layout cached shortly after this call may be dropped
// too.
void SelectFaceString::clearAllCache() {
  foundation::dispatch::global(foundation::dispatch::Priority::Background).async([] {
    shareInstance().clearCaches();
  });
}
