/*
 * Keeps the last store version seen in a small property list and answers the review question from
 * that file, without touching the network. The lookup reply passes through applyLookupReply into
 * the file, and isNotInReviewStatus reads it back later, so an answer given before the reply
 * arrives rests on an earlier run's version.
 */
#include "app/Shell/AppStoreVersionCheck.h"

#include <algorithm>
#include <vector>

#include "app/AppServices/AppShellRequests.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace {

using foundation::Value;

// Splits at the dots and drops trailing zeros, so "1.2.0" and "1.2" both give {1, 2}, and "0.0"
// gives an empty list.
std::vector<long> numbersOf(std::string_view version) {
  std::vector<long> numbers;
  for (const std::string& part : foundation::text::components(version, ".")) {
    numbers.push_back(foundation::integerValue(Value(part)));
  }
  while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
  return numbers;
}

}  // namespace

std::filesystem::path AppStoreVersionCheck::reviewStatusPath() {
  return foundation::Sandbox::documentsDirectory() / "YouKnowThat.plist";
}

void AppStoreVersionCheck::check() {
  AppShellRequests::shared()->lookUpStoreVersion([](const Value& reply) { applyLookupReply(reply); }, nullptr);
}

bool AppStoreVersionCheck::applyLookupReply(const Value& reply) {
  const Value& record = foundation::at(foundation::arrayValue(reply, "results"), 0);
  const std::string version = foundation::stringValue(record, "version");
  // Returning before the write keeps the version stored by an earlier reply.
  if (version.empty()) return false;
  const Value status{{"storeVersion", version}};
  // Remade from the next reply if lost, so not flushed to the disk.
  if (!foundation::PropertyList::writeFile(reviewStatusPath(), status, foundation::PropertyList::Format::XML, 0644,
                                           foundation::FileManager::Durability::cached)) {
    foundation::DebugLog::write(__FILE__, __LINE__, "YouKnowThat.plist could not be written");
    return false;
  }
  return true;
}

std::optional<std::string> AppStoreVersionCheck::storedStoreVersion() {
  auto status = foundation::PropertyList::readFile(reviewStatusPath());
  if (!status) return std::nullopt;
  std::string version = foundation::stringValue(*status, "storeVersion");
  if (version.empty()) return std::nullopt;
  return version;
}

// With 1.9 stored and 1.10 running the comparison gives -1, so the result is false; equal versions
// give true.
bool AppStoreVersionCheck::isNotInReviewStatus() {
  auto storeVersion = storedStoreVersion();
  if (!storeVersion) return false;
  return compareVersions(*storeVersion, foundation::Device::current().bundleShortVersion()) >= 0;
}

int AppStoreVersionCheck::compareVersions(std::string_view left, std::string_view right) {
  const std::vector<long> a = numbersOf(left);
  const std::vector<long> b = numbersOf(right);
  // Runs to the longer list and counts absent parts as 0: "1.2" against "1.2.1" compares 0 with 1
  // at the third place and returns -1.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const long x = i < a.size() ? a[i] : 0;
    const long y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
