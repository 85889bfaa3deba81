// The plaza's own pictures: the search magnifiers, the wand, the strip
// badges (flame and crown), the tile counters (share, comments, heart), the
// page badge, the follow marks, the upload warning and the sending bar.
#pragma once

#include <filesystem>

namespace workpictures {

// Draws them into folder (resources/images/plaza); false when one failed.
bool writePlazaPictures(const std::filesystem::path& folder);

}  // namespace workpictures
