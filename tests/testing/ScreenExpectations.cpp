/*
 * Supplies the path from which walkAllowList() loads its findings once.
 */
#include "testing/ScreenExpectations.h"

#include <filesystem>

namespace testsupport {

std::filesystem::path walkAllowListPath() { return BRIMEL_WALK_ALLOW_LIST; }

}  // namespace testsupport
