/*
 * Turns a name, size and weight into a small font value and answers its metrics. The factories all
 * end in the private constructor, which bounds the size, so a constructed font has a size above 0
 * and at most 10000. Metrics are read through FontMetricsReader on first request and then served
 * from one table that all threads share under a mutex.
 */
#include "platform/graphics/Font.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/FontMetricsReader.h"

namespace graphics {

namespace {

std::string systemFontName(FontWeight weight) {
  switch (weight) {
    case FontWeight::light: return ".SystemFont-Light";
    case FontWeight::regular: return ".SystemFont-Regular";
    case FontWeight::medium: return ".SystemFont-Medium";
    case FontWeight::semibold: return ".SystemFont-Semibold";
    case FontWeight::bold: return ".SystemFont-Bold";
  }
  return ".SystemFont-Regular";
}

// The order of the tests matters: "semibold" contains "bold", so it is looked for first.
// "STHeitiSC-Light" gives light, and a name without a known part gives regular.
FontWeight weightFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&](std::string_view part) { return lower.find(part) != std::string::npos; };
  if (has("semibold") || has("demibold")) return FontWeight::semibold;
  if (has("bold") || has("heavy") || has("black")) return FontWeight::bold;
  if (has("medium")) return FontWeight::medium;
  if (has("light") || has("thin")) return FontWeight::light;
  return FontWeight::regular;
}

double sanitizedSize(double pointSize) {
  // The negated test also sends NaN to the default; a NaN in the key would break the ordering of
  // the metrics map.
  if (!(pointSize > 0)) return Font::kDefaultSize;  // the platform's answer for 0 or less
  return std::min(pointSize, 10000.0);
}

}  // namespace

Font::Font() : Font(systemFontName(FontWeight::regular), kDefaultSize, FontWeight::regular) {}

Font::Font(std::string name, double pointSize, FontWeight weight)
    : _name(std::move(name)), _pointSize(sanitizedSize(pointSize)), _weight(weight) {}

Font Font::systemFont(double pointSize, FontWeight weight) { return Font(systemFontName(weight), pointSize, weight); }

Font Font::boldSystemFont(double pointSize) { return systemFont(pointSize, FontWeight::bold); }

Font Font::named(std::string_view name, double pointSize) {
  if (name.empty()) return systemFont(pointSize);
  return Font(std::string(name), pointSize, weightFromName(name));
}

const std::string& Font::familyName() const { return FontConfiguration::familyName(); }

Font Font::withSize(double pointSize) const { return Font(_name, pointSize, _weight); }

const FontMetrics& Font::metrics() const {
  static std::mutex mutex;
  static auto* cache = new std::map<std::pair<int, double>, FontMetrics>;  // kept for the process
  // The name is left out because familyName() is the same for every font, so two names with equal
  // weight and size share an entry.
  const std::pair<int, double> key{static_cast<int>(_weight), _pointSize};
  {
    std::lock_guard lock(mutex);
    auto found = cache->find(key);
    if (found != cache->end()) return found->second;
  }
  // Read without the lock, so lookups by other threads need not wait. If two threads compute the
  // same key, emplace keeps the first entry and both get a reference to it.
  FontMetrics computed = FontMetricsReader::fromFace(*this);
  std::lock_guard lock(mutex);
  return cache->emplace(key, computed).first->second;  // std::map nodes never move
}

bool Font::operator==(const Font& other) const {
  return _name == other._name && _pointSize == other._pointSize && _weight == other._weight;
}

}  // namespace graphics
