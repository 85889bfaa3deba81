// The base class of almost every screen: background "f6f6f6", portrait only,
// the navigation bar shown on each appearance with a custom back item when
// the screen is not the root of its stack, the tab bar hidden when pushed
// (tab roots turn that off), the page view reported under the class name, and
// the shared progress HUD dismissed when the screen goes. Subclasses that
// override the appearance hooks call these first.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

class FatherViewController : public ui::ViewController {
 public:
  static std::shared_ptr<FatherViewController> create(std::string title = {});

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Installs the back item (picture "icon_navi_back", tap runs doBack).
  virtual void createCustomBackItem();
  // Pops this screen, animated.
  virtual void doBack();

  // A 200 x 44 label with the text (system font 17, black or color, centred,
  // shrinking to fit), centred on the screen's width, as the navigation
  // item's title view. The font argument is not used.
  std::shared_ptr<ui::Label> setATitleView(const std::string& title);
  std::shared_ptr<ui::Label> setATitleView(const std::string& title, const std::string& font,
                                           const std::optional<graphics::Color>& color);

  // True for nil, a null value, text that is empty once spaces and tabs are
  // trimmed from both ends (a line break counts as content), "(null)",
  // "null" and "<null>".
  static bool isBlankString(const foundation::Value& value);
  static bool isBlankString(const std::string& text);
  static bool isBlankString(const std::optional<std::string>& text);
  static bool isBlankString(const char* text);
  // The opaque colour of a bare hex text ("1e1e1e").
  static graphics::Color changeColorToRGB(std::string_view hex);
  // Lower-case hexadecimal MD5 of the UTF-8 bytes; nullopt for nil.
  static std::optional<std::string> md5(const std::optional<std::string>& text);
  // The small picture's address: base, the path before its first ".",
  // "_s", "." and the rest ("%@%@.%@").
  static std::string getThumb_sURL(const std::string& base, const std::string& thumbUrl);

  // The name the page view is reported under: the class name.
  virtual std::string pageName() const;

 protected:
  FatherViewController();

 private:
  bool isRootOfNavigation() const;
};
