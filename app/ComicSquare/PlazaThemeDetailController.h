// The page of one plaza theme: the waterfall of its works with paging, a
// search of works inside the theme, and in the navigation bar a button that
// opens the theme's comic or novel, a follow button and the image editor
// button with this theme as the place to publish.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Value.h"

class CFCollectionView;
class CFCollectionViewLayout;
class PlazaFollowButton;

class PlazaThemeDetailController : public FatherViewController, public KPNetErrorRefreshing {
 public:
  // While the image editor is not in the app.
  static constexpr const char* kEditorNotAvailableText = "漫画编辑器即将上线，敬请期待";
  static constexpr double kEditorNotAvailableSeconds = 1.5;

  static std::shared_ptr<PlazaThemeDetailController> create();

  const std::string& theme_id() const { return _theme_id; }
  void setTheme_id(std::string themeID) { _theme_id = std::move(themeID); }
  const std::optional<std::string>& theme_name() const { return _theme_name; }
  void setTheme_name(std::string name) { _theme_name = std::move(name); }
  void setTheme_thumb(std::string thumb) { _theme_thumb = std::move(thumb); }
  void setDelAttentionBlock(std::function<void()> block) { _delAttentionBlock = std::move(block); }

  std::shared_ptr<CFCollectionView> waterfallView() const { return _waterfallView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void netErrorRefreshRequest() override;
  void seeComicButtonClick();
  void editorsButtonClick();

 protected:
  PlazaThemeDetailController();

 private:
  void createNavigationBar();
  // The title in the bar, with the room its items leave.
  void showTitle(const std::string& title);
  void createWaterfallView();
  void setReadButtonTypeWithBookType();
  void downLoadPlazaThemeWaterfallData();
  void downLoadPlazaThemeWaterfallMoreData();
  void endPulls(bool header, bool footer);

  std::string _theme_id;
  std::optional<std::string> _theme_name;
  std::optional<std::string> _theme_thumb;
  std::function<void()> _delAttentionBlock;
  std::string _end = "0";
  std::string _bookid;
  std::string _book_type;
  foundation::Value _cdnArray = foundation::Value::array();
  std::shared_ptr<CFCollectionView> _waterfallView;
  std::shared_ptr<CFCollectionViewLayout> _layout;
  std::shared_ptr<PlazaFollowButton> _follow;
  std::weak_ptr<ui::Button> _readButton;
  std::weak_ptr<ui::View> _readSeparator;
};
