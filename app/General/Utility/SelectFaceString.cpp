#include "app/General/Utility/SelectFaceString.h"

#include <map>

#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextMeasure.h"

namespace {

std::map<std::string, double>& faceTextHeightCache() {
  static std::map<std::string, double> cache;
  return cache;
}

}  // namespace

graphics::Font SelectFaceString::commentFont() { return graphics::Font::systemFont(kFontSize); }

double SelectFaceString::getHeightByCommentStr(const std::string& text, double width) {
  return getHeightByCommentStr(text, width, kLineSpacing);
}

double SelectFaceString::getHeightByCommentStr(const std::string& text, double width, double lineSpacing) {
  const std::string key = layoutKey(text, width, lineSpacing);
  auto& cache = faceTextHeightCache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  graphics::ParagraphStyle style;
  style.lineSpacing = lineSpacing;
  const double height =
      graphics::TextMeasure::boundingSize(text, commentFont(), {width, graphics::TextMeasure::kUnbounded}, style)
          .height;
  cache[key] = height;
  return height;
}

void SelectFaceString::clearAllCache() { faceTextHeightCache().clear(); }

std::string SelectFaceString::layoutKey(const std::string& text, double width, double lineSpacing) {
  return text + foundation::StringFormat::format("{<!!>}%f<>%f", {width, lineSpacing});
}
