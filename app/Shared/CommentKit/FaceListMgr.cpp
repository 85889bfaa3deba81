/*
 * Resolves "[name]" tokens against two fixed name lists and derives a face's picture file and size
 * from where the name was found. Token lookups go through findFace, which yields the set and the
 * index; GetFaceByIndex goes the other way, from position to token.
 */
#include "app/Shared/CommentKit/FaceListMgr.h"

#include "platform/foundation/StringFormat.h"

namespace {

constexpr int kBrimelFaceListSize = 50;
constexpr int kLoliFaceListSize = 75;

}  // namespace

// The function-local static is built on first use, and the language makes that initialization
// thread-safe.
FaceListMgr& FaceListMgr::shareInstance() {
  static FaceListMgr instance;
  return instance;
}

// Position is data: a name's index is the number in its picture file. Inserting or reordering
// names would pair the later ones with other pictures, so new names belong at the end.
FaceListMgr::FaceListMgr()
    : _brimelFaceListArray{"Zibb子-大哭", "Zibb子-大笑", "Zibb子-弹",     "Zibb子-愤怒", "Zibb子-害羞",
                           "Zibb子-汗",   "Zibb子-黑线", "Zibb子-奸笑",   "Zibb子-开心", "Zibb子-喷",
                           "Zibb子-瀑布汗", "Zibb子-憔悴", "Zibb子-烧焦", "Zibb子-生气", "Zibb子-耍酷",
                           "Zibb子-睡觉", "Zibb子-吐血", "Zibb子-委屈",   "Zibb子-呜哇", "Zibb子-无语",
                           "Zibb子-想要", "Zibb子-心花怒放", "Zibb子-疑问", "Zibb子-晕", "Zibb子-眨眼",
                           "Zibb子-震惊"},
      _loliFaceListArray{"Zibb娘-催更",   "Zibb娘-好顶赞", "Zibb娘-作者短小", "Zibb娘-高产", "Zibb娘-啪",
                         "Zibb娘-啊啊",   "Zibb娘-点蜡",   "Zibb娘-关灯",     "Zibb娘-哭",   "Zibb娘-老师",
                         "Zibb娘-流鼻血", "Zibb娘-懵逼",   "Zibb娘-摸鱼",     "Zibb娘-纳尼", "Zibb娘-手榴弹",
                         "Zibb娘-谁在装逼", "Zibb娘-晚安", "Zibb娘-心",       "Zibb娘-幺幺零", "Zibb娘-药丸",
                         "Zibb娘-疑问",   "Zibb娘-orz"} {}

bool FaceListMgr::findFace(std::string_view word, int& type, std::size_t& index) const {
  // The length test comes first because front() and back() are undefined on an empty view. "[]"
  // passes but matches no name.
  if (word.size() < 2 || word.front() != '[' || word.back() != ']') return false;
  const std::string_view name = word.substr(1, word.size() - 2);
  // The order must follow kBrimelFaceType (0) and kLoliFaceType (1), since the loop counter is
  // returned as the type.
  const std::vector<std::string>* sets[] = {&_brimelFaceListArray, &_loliFaceListArray};
  for (int set = 0; set < 2; ++set) {
    const auto& names = *sets[set];
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        type = set;
        index = i;
        return true;
      }
    }
  }
  return false;
}

std::string FaceListMgr::GetFaceByWord(std::string_view word) const {
  int type = 0;
  std::size_t index = 0;
  // Callers use the empty result as their test for "not a face".
  if (!findFace(word, type, index)) return {};
  const char* format = type == kBrimelFaceType ? "BrimelFace_%d.webp" : "LoliFace_%d.webp";
  // "[Zibb娘-orz]" is at index 21 of the second set and gives "LoliFace_21.webp".
  return foundation::StringFormat::format(format, {static_cast<long long>(index)});
}

int FaceListMgr::GetFaceSizewithWord(std::string_view word) const {
  int type = 0;
  std::size_t index = 0;
  return findFace(word, type, index) ? GetFaceSizebyType(type) : 0;
}

int FaceListMgr::GetFaceSizebyType(int type) const {
  if (type == kBrimelFaceType) return kBrimelFaceListSize;
  if (type == kLoliFaceType) return kLoliFaceListSize;
  return 0;
}

std::string FaceListMgr::GetFaceByIndex(long index, int type) const {
  const std::vector<std::string>* names = type == kBrimelFaceType ? &_brimelFaceListArray
                                          : type == kLoliFaceType ? &_loliFaceListArray
                                                                  : nullptr;
  // The sign is checked before the cast, which would turn a negative index into a huge one.
  if (!names || index < 0 || static_cast<std::size_t>(index) >= names->size()) return {};
  return "[" + (*names)[static_cast<std::size_t>(index)] + "]";
}
