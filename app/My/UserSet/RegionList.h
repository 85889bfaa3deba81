// The region list of the region picker: the flat list of the server (each
// {"class_id", "class_parent_id", "class_name"}) split into provinces and
// each province's cities, and its cache file Documents/cityFile, a keyed
// archive holding the list under "cities".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

class RegionList : public foundation::KeyedArchive::Codable {
 public:
  static std::filesystem::path cacheFilePath();
  // The cached list; nullopt when there is no readable file.
  static std::optional<foundation::Value> readCache();
  static bool writeCache(const foundation::Value& cities);

  explicit RegionList(foundation::Value cities = foundation::Value::array());

  const foundation::Value& cities() const { return _cities; }
  // Provinces in list order.
  foundation::Value provinces() const;
  // The cities of a province in list order; empty for none.
  foundation::Value citiesOf(const std::string& provinceID) const;

  void encodeWithCoder(foundation::KeyedArchive::Writer& coder) const override;
  void initWithCoder(const foundation::KeyedArchive::Reader& coder) override;

 private:
  foundation::Value _cities;
};
