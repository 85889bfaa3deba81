// A font: the pinned family (see FontConfiguration) at a point size and weight.
//
// Fonts are small values. The system font comes by size and weight; named
// fonts ("Helvetica-Bold", "PingFangSC-Regular", "STHeitiSC-Light") keep their
// name but are drawn with the pinned family at the weight the name suggests.
// Metrics come from the font at 1 unit = 1 point, without hinting or rounding,
// and follow the phone's signs: the descender is negative (below the baseline).
// Fonts may be used from any thread.
#pragma once

#include <string>
#include <string_view>

namespace graphics {

enum class FontWeight { light, regular, medium, semibold, bold };

struct FontMetrics {
  double ascender = 0;    // above the baseline, positive
  double descender = 0;   // below the baseline, negative
  double leading = 0;     // line gap added below the descender
  double lineHeight = 0;  // ascender - descender + leading
  double capHeight = 0;
  double xHeight = 0;
  double underlinePosition = 0;  // distance of the underline's top edge above the baseline (negative: below)
  double underlineThickness = 0;
};

class Font {
 public:
  static constexpr double kDefaultSize = 12;

  // The system font at 12 points.
  Font();
  static Font systemFont(double pointSize, FontWeight weight = FontWeight::regular);
  static Font boldSystemFont(double pointSize);
  // Any name gives a font: the weight is read from the name's style part
  // ("-Bold", "-Medium", "-Semibold", "-Light", ...), regular otherwise.
  static Font named(std::string_view name, double pointSize);

  // The name asked for, or ".SystemFont-<Weight>" for the system font.
  const std::string& fontName() const { return _name; }
  // The family the font is drawn with.
  const std::string& familyName() const;
  double pointSize() const { return _pointSize; }
  FontWeight weight() const { return _weight; }
  bool isBold() const { return _weight == FontWeight::semibold || _weight == FontWeight::bold; }

  Font withSize(double pointSize) const;

  // Metrics are computed once per weight and size and kept for the process.
  const FontMetrics& metrics() const;
  double ascender() const { return metrics().ascender; }
  double descender() const { return metrics().descender; }
  double leading() const { return metrics().leading; }
  double lineHeight() const { return metrics().lineHeight; }
  double capHeight() const { return metrics().capHeight; }
  double xHeight() const { return metrics().xHeight; }

  bool operator==(const Font& other) const;

 private:
  Font(std::string name, double pointSize, FontWeight weight);

  std::string _name;
  double _pointSize = kDefaultSize;
  FontWeight _weight = FontWeight::regular;
};

}  // namespace graphics
