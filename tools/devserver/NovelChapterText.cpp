/*
 * Builds a chapter from a single seed: the seed fixes a target length, and random picks from the
 * sentence bank fill paragraphs until that length is reached. The title and pictures are then laid
 * around the paragraphs as typed items. No state outlives a call, so equal seeds give equal text.
 * That holds only while the tables and the order of the random draws stay as they are.
 */
#include "tools/devserver/NovelChapterText.h"

#include <array>
#include <string_view>

#include "platform/foundation/Text.h"

namespace devserver {

namespace {

constexpr std::array<std::string_view, 8> kChapterNames = {"林晚", "沈砚",   "苏念", "陆川",
                                                           "顾言", "叶知秋", "许沉", "江月"};
constexpr std::array<std::string_view, 6> kChapterPlaces = {"青石镇", "临安城", "北山书院", "渡口", "旧城巷", "南湖"};

// "{N}" a name, "{M}" another, "{P}" a place.
constexpr std::array<std::string_view, 36> kChapterSentences = {
    "夜色渐深，{P}的灯一盏一盏亮了起来。",
    "{N}合上书，听见窗外的雨声忽大忽小，像是有人在远处轻轻叩门。",
    "“你还记得那年冬天吗？”{M}问，声音低得几乎听不见。",
    "风从河面上吹来，带着潮湿的气息，柳枝轻轻摇晃，仿佛在回应什么。",
    "多年以后，{N}仍然记得那个夜晚——记得那盏昏黄的路灯，记得那句没有说完的话。",
    "街角的小店还开着，老板娘坐在门口，慢慢地剥着一篮毛豆。",
    "{M}把伞靠在墙边，抖了抖肩上的水珠，笑着说今天的雨来得真不是时候。",
    "桌上的茶已经凉了，{N}却一直没有去碰，只是盯着那封信出神。",
    "信上的字迹很淡，有几处被水洇开了，依稀能辨认出“{P}”两个字。",
    "远处传来几声犬吠，随后又归于寂静。",
    "{N}站起身，走到窗前，推开半扇木窗，冷风一下子灌了进来。",
    "“明天一早就走吧。”{M}说，“再晚些，渡口的船就不等人了。”",
    "她没有回答，只是轻轻点了点头。",
    "那一夜谁也没有睡好，屋檐下的雨水滴滴答答，一直响到天明。",
    "天刚蒙蒙亮，{P}的石板路上已经有了挑担赶集的人。",
    "{N}背着一个旧包袱，沿着河岸慢慢往前走，鞋底沾满了湿泥。",
    "路过桥头时，一个卖糖人的老人叫住了她，说她像极了一位故人。",
    "“故人？”{N}停下脚步，有些诧异地望着老人。",
    "老人眯起眼睛，用手比划着，说起二十年前{P}的一场大火。",
    "那场火烧了整整三天三夜，半条街都化成了灰，只剩下一口老井。",
    "{M}后来告诉她，那口井至今还在，只是再也没有人去打水了。",
    "她忽然觉得心里某个地方被轻轻碰了一下，说不清是疼还是暖。",
    "日头渐渐升高，河面上浮起一层薄薄的雾，船家的号子一声接着一声。",
    "{N}在渡口等了很久，直到最后一班船也离了岸。",
    "“你在等谁？”一个熟悉的声音在身后响起。",
    "她回过头，看见{M}站在不远处，手里提着一盏没有点亮的灯笼。",
    "两人相对无言，只有风吹过芦苇的沙沙声。",
    "过了许久，{M}才开口：“我把那本书带来了，你走之前，总该看完最后一章。”",
    "书页已经泛黄，边角卷起，显然被翻阅过无数次。",
    "{N}接过书，指尖触到封面上凹凸的纹路，忽然想起了很多年前的某个午后。",
    "那时候{P}还没有这么多人，院子里的桂花开得正好，满城都是香气。",
    "她们常常坐在台阶上，一人一本书，从日头当空读到夕阳西下。",
    "有些事情，当时只道是寻常，过后才知道再也回不去了。",
    "雨又下了起来，细细密密的，落在河面上，泛起一圈圈涟漪。",
    "{N}把书抱在怀里，对{M}笑了笑，说：“好，我看完再走。”",
    "灯笼终于被点亮了，那一点暖黄的光，在雨幕里显得格外温柔。",
};

// A small, fixed generator: the same sequence everywhere.
class ChapterTextRandom {
 public:
  // The seed passes through one step here and another before the first number comes out. The
  // arithmetic is unsigned, so overflow wraps modulo 2^64 and is well defined.
  explicit ChapterTextRandom(std::uint64_t seed) : _state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  std::uint32_t next() {
    _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 31 bits, because the low bits of such a generator repeat after short periods
    // and below() takes a remainder, which depends on them.
    return static_cast<std::uint32_t>(_state >> 33);
  }
  std::size_t below(std::size_t bound) { return bound == 0 ? 0 : next() % bound; }

 private:
  std::uint64_t _state;
};

// Each sentence takes four draws in a fixed order: pattern, name, second name, place. They are
// made even when the pattern has no marker for them, so adding, dropping or reordering a draw
// changes all the text that follows.
std::string chapterSentence(ChapterTextRandom& random) {
  const std::string_view pattern = kChapterSentences[random.below(kChapterSentences.size())];
  const std::size_t name = random.below(kChapterNames.size());
  // Steps 1 to 7 places on from name around the table of 8, so the two names in a sentence differ.
  // With name 6 and a draw of 3, other is (6 + 1 + 3) % 8 = 2.
  const std::size_t other = (name + 1 + random.below(kChapterNames.size() - 1)) % kChapterNames.size();
  std::string sentence(pattern);
  sentence = foundation::text::replaceOccurrences(sentence, "{N}", kChapterNames[name]);
  sentence = foundation::text::replaceOccurrences(sentence, "{M}", kChapterNames[other]);
  return foundation::text::replaceOccurrences(sentence, "{P}", kChapterPlaces[random.below(kChapterPlaces.size())]);
}

}  // namespace

std::uint64_t NovelChapterText::seedOf(std::string_view chapterID) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : chapterID) {
    // The cast keeps bytes above 127 from being sign-extended, which would set the upper bits of
    // the hash differently where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::size_t NovelChapterText::chapterLength(std::uint64_t seed) {
  // The changed seed gives the length a sequence of its own, apart from the one paragraphs()
  // starts from the plain seed.
  ChapterTextRandom random(seed ^ 0x9e3779b97f4a7c15ULL);
  // The bound is exclusive, so 3001 makes 6000 reachable.
  return 3000 + random.below(3001);
}

std::vector<std::string> NovelChapterText::paragraphs(std::uint64_t seed, std::size_t minCharacters) {
  ChapterTextRandom random(seed);
  std::vector<std::string> result;
  std::size_t length = 0;
  // The length is tested only between paragraphs, so the text may run past the minimum by part of
  // its last paragraph. A minimum of 0 gives no paragraphs.
  while (length < minCharacters) {
    std::string paragraph;
    const std::size_t sentences = 1 + random.below(6);
    for (std::size_t s = 0; s < sentences; ++s) paragraph += chapterSentence(random);
    // Counts UTF-16 units because a Chinese character takes three bytes in UTF-8; counting bytes
    // would end the chapter at about a third of its length.
    length += foundation::text::utf16Length(paragraph);
    result.push_back(std::move(paragraph));
  }
  return result;
}

foundation::Value NovelChapterText::chapterItems(const std::string& title, std::uint64_t seed,
                                                 const std::vector<std::string>& pictures) {
  const auto texts = paragraphs(seed, chapterLength(seed));
  foundation::Value items = foundation::Value::array();
  items.push_back({{"type", 2}, {"value", title}});
  // Picture i (all but the last) follows paragraph (i + 1) * count / pictures.
  const std::size_t inText = pictures.empty() ? 0 : pictures.size() - 1;
  std::size_t nextPicture = 0;
  for (std::size_t index = 0; index < texts.size(); ++index) {
    items.push_back({{"type", 0}, {"value", texts[index]}});
    // With 10 paragraphs and 3 pictures, inText is 2 and the places are 1 * 10 / 3 = 3 and 2 * 10
    // / 3 = 6, so pictures follow the third and sixth paragraphs and the last one is left for the
    // end.
    while (nextPicture < inText && index + 1 == (nextPicture + 1) * texts.size() / (inText + 1)) {
      items.push_back({{"type", 1}, {"value", pictures[nextPicture++]}});
    }
  }
  // A single picture makes inText 0, so it is placed here and nowhere else.
  if (!pictures.empty()) items.push_back({{"type", 1}, {"value", pictures.back()}});
  return items;
}

}  // namespace devserver
