/*
 * Walks a server list from the front and returns the picture base of the first entry with the
 * wanted number.
 */
#include "app/Shared/Plaza/Model/PlazaImageServers.h"

std::optional<std::string> PlazaImageServers::cdnForServer(const foundation::Value& servers,
                                                           const std::string& srcServerID) {
  if (!servers.is_array()) return std::nullopt;
  // Compared as integers, so the text "3" matches an entry that holds the number 3.
  const auto number = foundation::integerValue(foundation::Value(srcServerID));
  for (const auto& entry : servers) {
    if (foundation::integerValue(entry, "src_id") == number) return foundation::stringValue(entry, "cdn");
  }
  return std::nullopt;
}
