// The plaza waterfall: a collection of work tiles in two columns that is its
// own data source, delegate and the waterfall layout's height source. Above
// the tiles it shows the theme header (hidden) or the plaza home header with
// the home's adverts, themes and stars. A tap on a tile opens the work's
// detail page and keeps the tile in step with it (praise, share, deletion).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/General/Utility/RowHeightCache.h"
#include "app/General/Views/CFCollectionViewLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"

class PlazaCollectionHeader;
class PlazaCollectionThemeHeader;
class PlazaModelAdvertise;
class PlazaModelDashenList;
class PlazaModelTheme;
class PlazaModelThemeList;

class CFCollectionView : public ui::CollectionView,
                         public ui::CollectionViewDataSource,
                         public MyCollectionViewLayoutDelegete {
 public:
  enum HeaderType : unsigned { homeHeader = 0, themeHeader = 1 };
  static constexpr const char* kThemeHeaderIdentifier = "themeHeader";
  static constexpr const char* kHomeHeaderIdentifier = "homeHeader";

  // Registers the tile and the header of the type, and wires the collection
  // to itself and to the layout.
  static std::shared_ptr<CFCollectionView> create(const ui::Rect& frame,
                                                  const std::shared_ptr<CFCollectionViewLayout>& layout,
                                                  HeaderType headerType);

  std::vector<std::shared_ptr<PlazaModelTheme>>& dataArray() { return _dataArray; }
  void setDataArray(std::vector<std::shared_ptr<PlazaModelTheme>> works) {
    _dataArray = std::move(works);
    _measuredHeights.clear();
  }
  HeaderType headerType() const { return _headerType; }
  const std::string& theme_id() const { return _theme_id; }
  void setTheme_id(std::string themeID) { _theme_id = std::move(themeID); }

  // The home lists, handed to the home header now and whenever one is
  // dequeued later.
  void setAdvertArray(std::vector<std::shared_ptr<PlazaModelAdvertise>> adverts);
  void setThemeArray(std::vector<std::shared_ptr<PlazaModelThemeList>> themes);
  void setStarArray(std::vector<std::shared_ptr<PlazaModelDashenList>> stars);
  // A home list that did not come: its strip says so with a retry (a row
  // of PlazaCollectionHeader); no words take the failure away.
  void setRowFailure(int row, std::optional<std::string> words, std::function<void()> retry);
  std::shared_ptr<PlazaCollectionHeader> plazaHeaderView() const { return _plazaHeaderView; }
  std::shared_ptr<PlazaCollectionThemeHeader> plazaThemeHeader() const { return _plazaThemeHeader; }

  // Opens the theme-works search of the collection's theme.
  void searchButtonClick();
  // Opens a user's personal home page.
  void headImageClick(const std::string& userid);

  using ui::CollectionView::cellForItemAtIndexPath;
  using ui::CollectionView::numberOfItemsInSection;
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                                const std::string& kind,
                                                                                const ui::IndexPath& indexPath) override;
  double heightForItemAtIndexPath(ui::CollectionView& collectionView, CFCollectionViewLayout& layout,
                                  const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  CFCollectionView(const ui::Rect& frame, HeaderType headerType);

 private:
  void setUp();
  std::size_t indexOfWork(const std::shared_ptr<PlazaModelTheme>& work) const;

  // A tile's height, measured once for its text, its cover's size and the
  // column width: the layout asks for every tile whenever a page is added.
  std::vector<std::shared_ptr<PlazaModelTheme>> _dataArray;
  RowHeightCache _measuredHeights;
  HeaderType _headerType;
  std::string _theme_id;
  std::vector<std::shared_ptr<PlazaModelAdvertise>> _advertArray;
  std::vector<std::shared_ptr<PlazaModelThemeList>> _themeArray;
  std::vector<std::shared_ptr<PlazaModelDashenList>> _starArray;
  struct RowFailure {
    std::string words;
    std::function<void()> retry;
  };
  std::map<int, RowFailure> _rowFailures;
  std::shared_ptr<PlazaCollectionHeader> _plazaHeaderView;
  std::shared_ptr<PlazaCollectionThemeHeader> _plazaThemeHeader;
};
