// The fonts text is laid out with.
//
// Every font of the app maps to one pinned CJK-capable family (Noto Sans CJK
// SC). Text layout reads fonts through a private fontconfig configuration that
// holds only that family and a few fallback families for the scripts and
// symbols it lacks (Thai, Arabic, dingbats), made at first use, so line breaks
// and sizes do not depend on the other fonts installed on the machine. A
// character the pinned family has is always drawn with it. When the family is
// not installed, the machine's own configuration is used instead and
// hasPinnedFamily() answers false.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace graphics {

class FontConfiguration {
 public:
  static constexpr std::string_view kPinnedFamily = "Noto Sans CJK SC";
  // Families that draw what the pinned one has no glyph for (installed from
  // fonts-noto-core); any that is missing is skipped. None of them has the
  // object replacement character, so attachments keep the pinned family's
  // line metrics.
  static constexpr std::array<std::string_view, 3> kFallbackFamilies = {"Noto Sans Thai", "Noto Sans Arabic",
                                                                        "Noto Sans Symbols2"};

  // The family every font uses: the pinned one, or the system's "sans-serif".
  static const std::string& familyName();
  static bool hasPinnedFamily();
  // The font files of the configuration, the pinned family's first (empty when
  // falling back).
  static const std::vector<std::filesystem::path>& fontFiles();

  // The fontconfig configuration text layout uses; made on the first call,
  // shared by every thread (fontconfig configurations may be read from
  // several threads). Owned here: callers must not destroy it.
  static FcConfig* config();
};

}  // namespace graphics
