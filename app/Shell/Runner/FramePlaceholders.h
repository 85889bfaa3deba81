// What the frames of a run showed in place of pictures: picture views on
// screen still waiting for their picture and showing its placeholder (or
// nothing, without one) when a frame was drawn, or whose picture the frame
// left out while the workers prepare it (graphics::ShownPictures). A
// picture a frame already showed that shows as a placeholder again (a row
// scrolled back, a view given it anew; for a picture left out, that very
// picture drawn before) is a placeholder the user notices; one never shown
// yet is counted apart.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

class FramePlaceholders {
 public:
  struct Counts {
    std::size_t frames = 0;
    // Frames showing a placeholder for a picture an earlier frame showed.
    std::size_t again = 0;
    // Frames showing a placeholder for a picture no frame showed yet.
    std::size_t first = 0;
  };

  // Looks at what the frame just drawn shows. Kept a call of its own, so a
  // profiler can leave it out of the frame's cost.
  void countFrame();
  // The counts since the last take.
  Counts take();
  // "placeholders: N frames showed a picture again as a placeholder, M one
  // not shown yet (of F frames)".
  static std::string describe(const Counts& counts);

 private:
  Counts _counts;
  // The pictures (URLs) frames showed.
  std::unordered_set<std::string> _shown;
};
