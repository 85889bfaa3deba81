/*
 * Filters the flat region list by parent id and keeps the list in a keyed archive. Provinces and
 * cities come out of the same scan, the provinces being the entries whose parent is "0". The two
 * coder methods must use the same key, or a written list would not be found again.
 */
#include "app/My/UserSet/RegionList.h"

#include <utility>

#include "platform/foundation/Sandbox.h"

using foundation::Value;

std::filesystem::path RegionList::cacheFilePath() { return foundation::Sandbox::documentsDirectory() / "cityFile"; }

std::optional<Value> RegionList::readCache() {
  auto list = foundation::KeyedArchive::unarchiveFromFile<RegionList>(cacheFilePath());
  // An archive whose decoded value is not an array counts as no cache.
  if (!list || !list->_cities.is_array()) return std::nullopt;
  return list->_cities;
}

bool RegionList::writeCache(const Value& cities) {
  return foundation::KeyedArchive::archiveToFile(RegionList(cities), cacheFilePath());
}

RegionList::RegionList(Value cities) : _cities(std::move(cities)) {}

Value RegionList::provinces() const { return citiesOf("0"); }

Value RegionList::citiesOf(const std::string& provinceID) const {
  Value found = Value::array();
  if (!_cities.is_array()) return found;
  for (const Value& region : _cities) {
    if (foundation::stringValue(region, "class_parent_id") == provinceID) found.push_back(region);
  }
  return found;
}

void RegionList::encodeWithCoder(foundation::KeyedArchive::Writer& coder) const { coder.encodeValue("cities", _cities); }

void RegionList::initWithCoder(const foundation::KeyedArchive::Reader& coder) { _cities = coder.decodeValue("cities"); }
