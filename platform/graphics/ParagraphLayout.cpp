/*
 * Turns attributed text into positioned lines of glyphs with Pango. The text is split into
 * paragraphs; a builder then takes one paragraph, from its start or a later character, and asks
 * the paragraph cache before laying anything out. On a miss it makes a Pango layout with the
 * attributes translated to byte ranges, noting a style span for each run, and reads the lines
 * back, using the spans to give glyphs their style and attachment. Pango counts in bytes of the
 * laid-out piece, the results in UTF-16 units of the whole text, so cursors convert between the
 * two.
 */
#include "platform/graphics/ParagraphLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/LineContent.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/graphics/PangoThreadState.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/Utf16Cursor.h"

namespace graphics {

namespace {

constexpr double kScale = PANGO_SCALE;
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";

int toUnits(double points) { return static_cast<int>(std::lround(points * kScale)); }

bool isTruncating(LineBreakMode mode) {
  return mode == LineBreakMode::truncateHead || mode == LineBreakMode::truncateTail ||
         mode == LineBreakMode::truncateMiddle;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::truncateHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::truncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    // Also the choice for modes that do not truncate, which truncatedLine may be given.
    default: return PANGO_ELLIPSIZE_END;
  }
}

struct Settings {
  double width = -1;  // points; negative: no wrapping
  PangoWrapMode wrap = PANGO_WRAP_WORD_CHAR;
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
};

// Drawing style of the characters from a byte offset of the laid-out text.
struct StyleSpan {
  std::size_t byte = 0;
  double fontSize = 0;
  RunStyle style;
  std::shared_ptr<const TextAttachment> attachment;
};

// The spans are sorted by byte because they are added in run order; each reaches to the next one's
// start.
class StyleSpans {
 public:
  void add(StyleSpan span) { _spans.push_back(std::move(span)); }
  bool empty() const { return _spans.empty(); }

  // Tries the span found last, since neighbouring glyphs often share it, and otherwise searches
  // for the last span starting at or before byte. With spans at 0, 6 and 12, byte 8 finds 12 as
  // the first one after it and returns index 1. A byte before the first span gives 0, so the list
  // must not be empty when the result is used.
  std::size_t indexAt(std::size_t byte) {
    if (_hint < _spans.size() && _spans[_hint].byte <= byte &&
        (_hint + 1 == _spans.size() || _spans[_hint + 1].byte > byte)) {
      return _hint;
    }
    auto after = std::upper_bound(_spans.begin(), _spans.end(), byte,
                                  [](std::size_t value, const StyleSpan& span) { return value < span.byte; });
    _hint = after == _spans.begin() ? 0 : static_cast<std::size_t>(after - _spans.begin()) - 1;
    return _hint;
  }
  const StyleSpan& operator[](std::size_t index) const { return _spans[index]; }

 private:
  std::vector<StyleSpan> _spans;
  std::size_t _hint = 0;
};

RunStyle runStyle(const TextAttributes& attributes, const Font& font) {
  RunStyle style;
  style.foreground = attributes.effectiveForegroundColor();
  style.strokeColor = attributes.strokeColor.value_or(style.foreground);
  style.strokeWidth = attributes.strokeWidth.value_or(0);
  style.underline = attributes.underlineStyle.value_or(UnderlineStyle::none) != UnderlineStyle::none;
  if (style.underline) {
    const FontMetrics& metrics = font.metrics();
    style.underlinePosition = metrics.underlinePosition;
    style.underlineThickness = metrics.underlineThickness;
  }
  return style;
}

class FontDescriptions {
 public:
  // The pointer stays good as the cache grows: the vector moves the owning pointers, not the
  // descriptions.
  const PangoFontDescription* describe(const Font& font) {
    for (auto& [known, description] : _cache) {
      if (known == font) return description.get();
    }
    _cache.emplace_back(font, PangoThreadState::describe(font));
    return _cache.back().second.get();
  }

 private:
  std::vector<std::pair<Font, FontDescriptionPtr>> _cache;
};

void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
  attribute->start_index = static_cast<guint>(start);
  attribute->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attribute);
}

class ParagraphBuilder {
 public:
  // from is held within the paragraph: before its start it counts as the start, and past its end
  // no characters are left to lay out. The style is that of the paragraph's first character even
  // when the lines continue from later on. Text and paragraph are kept by reference and must
  // outlive the builder.
  ParagraphBuilder(const AttributedString& text, const ParagraphSpan& paragraph, std::size_t from)
      : _text(text), _paragraph(paragraph), _state(PangoThreadState::current()) {
    Utf16Cursor cursor(text.string(), paragraph.byteStart, paragraph.utf16Start);
    cursor.advanceToUtf16(std::max(from, paragraph.utf16Start));
    _fromByte = std::min(cursor.byte(), paragraph.byteEnd);
    _fromUtf16 = std::min(cursor.utf16(), paragraph.utf16End);
    _continuation = _fromByte > paragraph.byteStart;
    _style = text.attributesAt(paragraph.utf16Start).effectiveParagraphStyle();
  }

  const ParagraphStyle& style() const { return _style; }
  bool continuation() const { return _continuation; }

  // The lines, laid out by Pango unless laid out alike lately.
  ParagraphLines build(const Settings& settings, double indent, bool isLast) {
    if (!ParagraphCache::isEnabled()) return laidOut(settings, indent, isLast);
    ParagraphCache& cache = ParagraphCache::shared();
    ParagraphKey key = keyOf(settings, indent, isLast);
    if (std::optional<ParagraphLines> kept = cache.find(key)) return std::move(*kept);
    ParagraphLines lines = laidOut(settings, indent, isLast);
    cache.keep(std::move(key), lines);
    return lines;
  }

 private:
  // makeLayout sets _baseFont and fills _spans, which extract reads, so the order is fixed. A
  // builder lays out only once: a second pass would append the spans again and break their order.
  ParagraphLines laidOut(const Settings& settings, double indent, bool isLast) {
    LayoutPtr layout = makeLayout(settings, indent);
    return extract(layout.get(), indent, isLast);
  }

  // Everything makeLayout and extract read.
  ParagraphKey keyOf(const Settings& settings, double indent, bool isLast) const {
    ParagraphKey key;
    key.text = _text.string().substr(_fromByte, _paragraph.byteEnd - _fromByte);
    // Part of the key although the characters may be the same: the kept lines' ranges count from
    // the whole text's start, so the same words at another index need their own entry.
    key.fromUtf16 = _fromUtf16;
    key.nextUtf16 = _paragraph.utf16Next;
    _text.enumerateRuns({_fromUtf16, _paragraph.utf16End - _fromUtf16},
                        [&](const TextAttributes& run, AttributedString::Range range) {
                          key.runs.push_back({{range.location - _fromUtf16, range.length}, run});
                          return true;
                        });
    // With no characters there are no runs, and these attributes alone set the font and so the
    // height of the empty line.
    key.attributesAtStart = _text.attributesAt(_fromUtf16);
    key.style = _style;
    key.width = settings.width;
    key.wrap = static_cast<int>(settings.wrap);
    key.ellipsize = static_cast<int>(settings.ellipsize);
    key.indent = indent;
    key.continuation = _continuation;
    key.isLast = isLast;
    return key;
  }

  LayoutPtr makeLayout(const Settings& settings, double indent) {
    const std::string& all = _text.string();
    std::string_view content(all.data() + _fromByte, _paragraph.byteEnd - _fromByte);
    LayoutPtr layout = _state.newLayout();
    pango_layout_set_text(layout.get(), content.data(), static_cast<int>(content.size()));

    const TextAttributes& atStart = _text.attributesAt(_fromUtf16);
    _baseFont = atStart.effectiveFont();
    pango_layout_set_font_description(layout.get(), _descriptions.describe(_baseFont));

    AttrListPtr attributes(pango_attr_list_new());
    // Keeps Pango from adding hyphens where it breaks inside a word.
    insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE), 0, content.size());
    Utf16Cursor cursor(all, _fromByte, _fromUtf16);
    _text.enumerateRuns(
        {_fromUtf16, _paragraph.utf16End - _fromUtf16}, [&](const TextAttributes& run, AttributedString::Range range) {
          cursor.advanceToUtf16(range.location);
          const std::size_t start = cursor.byte() - _fromByte;
          cursor.advanceToUtf16(range.end());
          const std::size_t end = cursor.byte() - _fromByte;
          if (end <= start) return true;
          Font font = run.effectiveFont();
          insert(attributes.get(), pango_attr_font_desc_new(_descriptions.describe(font)), start, end);
          if (run.kern && *run.kern != 0) {
            insert(attributes.get(), pango_attr_letter_spacing_new(toUnits(*run.kern)), start, end);
          }
          if (run.attachment) {
            const TextAttachment& attachment = *run.attachment;
            // Pango's y grows downwards from the baseline, so the ascent is negated. A 20 by 20
            // point attachment with ascent 15 starts at -15360 and is 20480 high, which leaves 5
            // points below the baseline.
            PangoRectangle rect{0, toUnits(-attachment.ascent()), toUnits(attachment.size().width),
                                toUnits(attachment.size().height)};
            // Each attachment character gets a shape of its own; other characters of the run keep
            // their glyphs. Stepping by whole UTF-8 sequences keeps the ranges on character
            // boundaries.
            for (std::size_t byte = start; byte < end;) {
              std::size_t length = Utf16Cursor::sequenceLength(static_cast<unsigned char>(content[byte]));
              if (content.substr(byte).starts_with(TextAttachment::kCharacter)) {
                insert(attributes.get(), pango_attr_shape_new(&rect, &rect), byte, byte + length);
              }
              byte += length;
            }
          }
          _spans.add({start, font.pointSize(), runStyle(run, font), run.attachment});
          return true;
        });
    pango_layout_set_attributes(layout.get(), attributes.get());

    const bool bounded = settings.width > 0;
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (bounded && _style.alignment == TextAlignment::center) alignment = PANGO_ALIGN_CENTER;
    if (bounded && _style.alignment == TextAlignment::right) alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout.get(), alignment);
    pango_layout_set_justify(layout.get(), bounded && _style.alignment == TextAlignment::justified);
    pango_layout_set_indent(layout.get(), toUnits(indent));
    if (bounded) {
      pango_layout_set_width(layout.get(), toUnits(settings.width));
      pango_layout_set_wrap(layout.get(), settings.wrap);
    }
    if (settings.ellipsize != PANGO_ELLIPSIZE_NONE) {
      pango_layout_set_ellipsize(layout.get(), settings.ellipsize);
      pango_layout_set_height(layout.get(), -1);  // one line
    }
    return layout;
  }

  // Copies a line's glyphs out of Pango, splitting an item where the style span changes, so that a
  // GlyphRun has one font and one style. pen adds up the advances from the line's left edge in the
  // order Pango lists the runs, which is visual order.
  std::shared_ptr<const LineContent> lineContent(PangoLayoutLine* line, Utf16Cursor& cursor) {
    auto content = std::make_shared<LineContent>();
    const std::string& all = _text.string();
    double pen = 0;
    for (GSList* node = line->runs; node; node = node->next) {
      auto* glyphItem = static_cast<PangoGlyphItem*>(node->data);
      PangoItem* item = glyphItem->item;
      PangoGlyphString* glyphs = glyphItem->glyphs;
      const int fontId = item->analysis.font ? _state.fontId(item->analysis.font) : -1;
      _state.noteLaidOut(fontId, item->analysis.language);
      GlyphRun* run = nullptr;
      std::size_t runSpan = 0;
      for (int g = 0; g < glyphs->num_glyphs; ++g) {
        // log_clusters counts from the item's start and item->offset from the laid-out text's
        // start: an item at 12 and a cluster at 3 give byte 15.
        const std::size_t byte = static_cast<std::size_t>(item->offset + glyphs->log_clusters[g]);
        const std::size_t span = _spans.empty() ? 0 : _spans.indexAt(byte);
        if (!run || span != runSpan) {
          GlyphRun next;
          next.fontId = fontId;
          next.x = pen;
          if (!_spans.empty()) {
            next.fontSize = _spans[span].fontSize;
            next.style = _spans[span].style;
          } else {
            next.fontSize = _baseFont.pointSize();
          }
          next.glyphs.reserve(static_cast<std::size_t>(glyphs->num_glyphs - g));
          next.clusters.reserve(static_cast<std::size_t>(glyphs->num_glyphs - g));
          content->runs.push_back(std::move(next));
          run = &content->runs.back();
          runSpan = span;
        }
        const PangoGlyphInfo& glyph = glyphs->glyphs[g];
        run->glyphs.push_back(glyph);
        run->clusters.push_back(glyphs->log_clusters[g]);
        const double advance = glyph.geometry.width / kScale;
        // Checked at a cluster's first glyph, so a character drawn with several glyphs is recorded
        // once.
        if (!_spans.empty() && _spans[span].attachment && glyph.attr.is_cluster_start &&
            std::string_view(all).substr(_fromByte + byte).starts_with(TextAttachment::kCharacter)) {
          const TextAttachment& attachment = *_spans[span].attachment;
          // Starts again from the first laid-out character when the wanted byte lies behind the
          // cursor, as right-to-left runs list later characters first.
          if (cursor.byte() > _fromByte + byte) cursor = Utf16Cursor(all, _fromByte, _fromUtf16);
          cursor.advanceToByte(_fromByte + byte);
          content->attachments.push_back(
              {cursor.utf16(),
               {pen, -attachment.ascent(), attachment.size().width, attachment.size().height},
               _spans[span].attachment});
        }
        run->width += advance;
        pen += advance;
      }
    }
    return content;
  }

  ParagraphLines extract(PangoLayout* layout, double indent, bool isLast) {
    ParagraphLines result;
    result.style = _style;
    const double leading = _baseFont.leading();
    const bool ellipsized = pango_layout_is_ellipsized(layout);
    Utf16Cursor lineCursor(_text.string(), _fromByte, _fromUtf16);
    Utf16Cursor attachmentCursor(_text.string(), _fromByte, _fromUtf16);
    LayoutIterPtr iter(pango_layout_get_iter(layout));
    // Line tops are added up here instead of taken from Pango, because the font's leading and the
    // style's line spacing come in between.
    double top = 0;
    // Pango gives at least one line even for empty text, so the body runs before the first test,
    // and lines.back() below and lines.front() in truncatedLine have an element to refer to.
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter.get());
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
      const int baseline = pango_layout_iter_get_baseline(iter.get());
      TextLine textLine;
      lineCursor.advanceToByte(_fromByte + static_cast<std::size_t>(line->start_index));
      textLine.range.location = lineCursor.utf16();
      textLine.ascent = (baseline - logical.y) / kScale;
      textLine.descent = (logical.y + logical.height - baseline) / kScale;
      const double height = textLine.ascent + textLine.descent + leading;
      textLine.rect = {logical.x / kScale, top, logical.width / kScale, height};
      textLine.baseline = top + textLine.ascent;
      textLine.spacingAfter = _style.lineSpacing;
      if (result.lines.empty() && !_continuation) {
        textLine.startsParagraph = true;
        textLine.headIndent = indent;
      }
      textLine.truncated = ellipsized;
      textLine.content = lineContent(line, attachmentCursor);
      top += height + textLine.spacingAfter;
      result.lines.push_back(std::move(textLine));
    } while (pango_layout_iter_next_line(iter.get()));

    // A line reaches to the next line's start and the last one to the next paragraph, so break
    // characters and spaces at a wrap belong to the line before them. In "ab cd" plus a newline,
    // wrapped before "cd", the starts 0 and 3 give lengths 3 and 3.
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
      TextLine& line = result.lines[i];
      const std::size_t end = i + 1 < result.lines.size() ? result.lines[i + 1].range.location : _paragraph.utf16Next;
      line.range.length = end - line.range.location;
    }
    TextLine& last = result.lines.back();
    last.endsParagraph = true;
    // Replaces the plain line spacing set in the loop; the last paragraph has nothing below it to
    // keep apart from, so it gets 0.
    last.spacingAfter = isLast ? 0 : _style.lineSpacing + _style.paragraphSpacing;
    return result;
  }

  const AttributedString& _text;
  const ParagraphSpan& _paragraph;
  PangoThreadState& _state;
  std::size_t _fromByte = 0;
  std::size_t _fromUtf16 = 0;
  bool _continuation = false;
  ParagraphStyle _style;
  Font _baseFont;
  FontDescriptions _descriptions;
  StyleSpans _spans;
};

}  // namespace

// Walks the text once, counting bytes and UTF-16 units side by side. A break belongs to the
// paragraph it ends, past byteEnd but before byteNext, and a break at the very end opens no
// further paragraph: "a\n" gives one paragraph and empty text none.
std::vector<ParagraphSpan> ParagraphLayout::paragraphs(const AttributedString& text) {
  std::vector<ParagraphSpan> result;
  std::string_view all = text.string();
  std::size_t byte = 0;
  std::size_t utf16 = 0;
  ParagraphSpan current;
  auto close = [&](std::size_t breakBytes) {
    current.byteEnd = byte;
    current.utf16End = utf16;
    current.byteNext = byte + breakBytes;
    // Only "\r\n" is two bytes long here, and it is two units; the three-byte separator is one
    // unit, like "\n".
    current.utf16Next = utf16 + (breakBytes == 2 ? 2 : 1);
    result.push_back(current);
    byte = current.byteNext;
    utf16 = current.utf16Next;
    current = ParagraphSpan{byte, 0, 0, utf16, 0, 0};
  };
  while (byte < all.size()) {
    const char c = all[byte];
    if (c == '\n') {
      close(1);
    } else if (c == '\r') {
      close(byte + 1 < all.size() && all[byte + 1] == '\n' ? 2 : 1);
    } else if (all.substr(byte).starts_with(kParagraphSeparator)) {
      close(kParagraphSeparator.size());
    } else {
      const std::size_t length = Utf16Cursor::sequenceLength(static_cast<unsigned char>(c));
      byte += length;
      utf16 += length == 4 ? 2 : 1;
    }
  }
  if (current.byteStart < all.size()) {
    // The end comes from the text's size, as byte can run past it when the last sequence is cut
    // short.
    current.byteEnd = current.byteNext = all.size();
    current.utf16End = current.utf16Next = utf16;
    result.push_back(current);
  }
  return result;
}

// Turns the style's line break mode into Pango settings. In boundingRect mode a truncating style
// gives one ellipsized line, or a plain layout when there is no usable width, and clip gives an
// unwrapped line. Otherwise both wrap at words, and inside a word that does not fit, as the
// defaults of Settings say. charWrap breaks between characters in either case.
ParagraphLines ParagraphLayout::layout(const AttributedString& text, const ParagraphSpan& paragraph, std::size_t from,
                                       double width, Mode mode, bool isLast) {
  ParagraphBuilder builder(text, paragraph, from);
  const ParagraphStyle& style = builder.style();
  Settings settings;
  const bool bounded = width > 0 && width < kMaxWidth;
  if (bounded) settings.width = width;
  if (mode == Mode::boundingRect && isTruncating(style.lineBreakMode)) {
    if (bounded) settings.ellipsize = ellipsizeMode(style.lineBreakMode);
  } else if (mode == Mode::boundingRect && style.lineBreakMode == LineBreakMode::clip) {
    settings.width = -1;
  } else if (style.lineBreakMode == LineBreakMode::charWrap) {
    settings.wrap = PANGO_WRAP_CHAR;
  }
  const double indent = builder.continuation() ? 0 : style.firstLineHeadIndent;
  return builder.build(settings, indent, isLast);
}

// The line stands for everything left of the paragraph, so its range runs to the next one however
// much the ellipsis hides. Passing isLast as true leaves no spacing after it. truncated is set
// even when the text fitted.
TextLine ParagraphLayout::truncatedLine(const AttributedString& text, const ParagraphSpan& paragraph, std::size_t from,
                                        double width, LineBreakMode mode) {
  ParagraphBuilder builder(text, paragraph, from);
  Settings settings;
  if (width > 0 && width < kMaxWidth) settings.width = width;
  settings.ellipsize = ellipsizeMode(mode);
  const double indent = builder.continuation() ? 0 : builder.style().firstLineHeadIndent;
  ParagraphLines lines = builder.build(settings, indent, true);
  TextLine line = lines.lines.front();
  line.range.length = paragraph.utf16Next - line.range.location;
  line.truncated = true;
  line.endsParagraph = true;
  return line;
}

// Goes straight to Pango, without the builder, the cache or text attributes, and leaves splitting
// at line breaks to Pango, so the text may hold several paragraphs.
int ParagraphLayout::pangoLineCount(std::string_view text, const Font& font, const ParagraphStyle& style,
                                    double width) {
  PangoThreadState& state = PangoThreadState::current();
  LayoutPtr layout = state.newLayout();
  FontDescriptionPtr description = PangoThreadState::describe(font);
  pango_layout_set_font_description(layout.get(), description.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  pango_layout_set_width(layout.get(), toUnits(width));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_justify(layout.get(), style.alignment == TextAlignment::justified);
  pango_layout_set_indent(layout.get(), toUnits(style.firstLineHeadIndent));
  return pango_layout_get_line_count(layout.get());
}

}  // namespace graphics
