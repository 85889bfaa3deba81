// The photo picker's album drop-down: one 86-point row per album (poster,
// name, count, and a check mark when the album holds selected photos), the
// rest of the view closing the list. At most four rows show at once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace sdk {
class PhotoAsset;
class PhotoAssetsGroup;
}  // namespace sdk
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

class JKAssetsGroupsView;

class JKAssetsGroupsViewDelegate {
 public:
  virtual ~JKAssetsGroupsViewDelegate() = default;
  virtual void assetsGroupsViewDidCancel(JKAssetsGroupsView& /*view*/) {}
  virtual void assetsGroupsViewDidSelectAssetsGroup(JKAssetsGroupsView& /*view*/,
                                                    const std::shared_ptr<sdk::PhotoAssetsGroup>& /*group*/) {}
};

class JKAssetsGroupsView : public ui::View {
 public:
  static constexpr double kRowHeight = 86;
  static constexpr double kMaxTableHeight = 344;

  static std::shared_ptr<JKAssetsGroupsView> create(const ui::Rect& frame);

  std::weak_ptr<JKAssetsGroupsViewDelegate> delegate;
  void setAssetsGroups(const std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>>& groups);
  void setSelectedAssetCount(const std::map<std::string, long>& counts);
  void addAssetSelected(const sdk::PhotoAsset& asset);
  void removeAssetSelected(const sdk::PhotoAsset& asset);
  bool selectAssetsGroup(const sdk::PhotoAssetsGroup& group) const;
  const std::map<std::string, long>& selectedAssetCount() const { return _selectedAssetCount; }
  double tableHeight() const;

 protected:
  explicit JKAssetsGroupsView(const ui::Rect& frame);

 private:
  struct Row {
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<ui::ImageView> check;
  };

  void build();
  // Rows are made once per album list; a change of counts or of the chosen
  // row only updates the marks and the highlight.
  void makeRows();
  void reloadData();
  std::shared_ptr<ui::View> makeStackedPoster(const sdk::PhotoAssetsGroup& group) const;

  std::vector<std::shared_ptr<sdk::PhotoAssetsGroup>> _assetsGroups;
  std::map<std::string, long> _selectedAssetCount;
  std::size_t _selectedRow = 0;
  std::vector<Row> _rows;
  std::shared_ptr<ui::ScrollView> _tableView;
  std::shared_ptr<ui::Button> _touchButton;
};
