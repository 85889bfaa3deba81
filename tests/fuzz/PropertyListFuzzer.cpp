// Feeds any bytes to the property-list and keyed-archive readers. Neither
// may crash or throw; what the property-list reader accepts must write back
// as a binary property list that reads again.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzTargets.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"

namespace {

using foundation::KeyedArchive;
using foundation::PropertyList;
using foundation::Value;

// Reads every key of a record in each way the app's records do, nested
// records included, and writes back what it read.
class FuzzedRecord : public KeyedArchive::Codable {
 public:
  void encodeWithCoder(KeyedArchive::Writer& coder) const override {
    for (const auto& [key, value] : _values.items()) {
      coder.encodeValue(key, value);
    }
    for (const auto& [key, record] : _records) {
      coder.encodeRecord(key, *record);
    }
  }

  void initWithCoder(const KeyedArchive::Reader& coder) override {
    for (const auto& [key, value] : coder.record().items()) {
      coder.containsValueForKey(key);
      coder.decodeString(key);
      coder.decodeInteger(key);
      coder.decodeFloat(key);
      coder.decodeDouble(key);
      coder.decodeBool(key);
      coder.decodeBytes(key);
      coder.decodePoint(key);
      coder.decodeSize(key);
      coder.decodeRect(key);
      _values[key] = coder.decodeValue(key);
      if (auto record = coder.decodeRecord<FuzzedRecord>(key)) {
        _records.emplace_back(key, std::move(record));
      }
      coder.decodeRecords<FuzzedRecord>(key);
    }
  }

 private:
  Value _values = Value::object();
  std::vector<std::pair<std::string, std::shared_ptr<FuzzedRecord>>> _records;
};

void fuzzPropertyList(std::string_view bytes) {
  auto value = PropertyList::parse(bytes);
  if (!value) {
    return;
  }
  foundation::writeJSON(*value);
  PropertyList::serialize(*value, PropertyList::Format::XML);
  auto written = PropertyList::serialize(*value, PropertyList::Format::Binary);
  if (written && !PropertyList::parse(*written)) {
    std::abort();
  }
}

void fuzzKeyedArchive(std::string_view bytes) {
  if (auto record = KeyedArchive::unarchiveFromData<FuzzedRecord>(bytes)) {
    KeyedArchive::archivedData(*record);
  }
}

}  // namespace

void fuzz::propertyList(std::string_view bytes) {
  fuzzPropertyList(bytes);
  fuzzKeyedArchive(bytes);
}
