/*
 * A browser that works on its own copy of the selection instead of a picker's. The photos given
 * are both the pages and the first selection; ticking changes only the copy, and finishing passes
 * that copy to kpDelegate. The overrides redirect the base class's status and title to this list.
 */
#include "app/Shared/PhotoPicker/KPPhotoBrowser.h"

#include <algorithm>

#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"

std::shared_ptr<KPPhotoBrowser> KPPhotoBrowser::create(const ui::Rect& frame) {
  auto browser = std::shared_ptr<KPPhotoBrowser>(new KPPhotoBrowser(frame));
  browser->build();
  return browser;
}

// The selection is stored first because setAssetsArray() refreshes the check button through
// assetIsSelected() below. The pages stay fixed afterwards: untick one of four and there are still
// four pages, with "完成(3)".
void KPPhotoBrowser::setSelectedAssetArray(const Assets& assets) {
  _selectedAssetArray = assets;
  setAssetsArray(assets);
}

bool KPPhotoBrowser::assetIsSelected(const std::string& identity) const {
  return std::any_of(_selectedAssetArray.begin(), _selectedAssetArray.end(),
                     [&](const auto& asset) { return asset->identity() == identity; });
}

void KPPhotoBrowser::updateFinishBtnStatus() {
  finishedButton()->setTitle("完成(" + std::to_string(_selectedAssetArray.size()) + ")");
}

// A photo ticked again goes to the end: from A, B, C, unticking and reticking A gives B, C, A,
// which is the order handed back.
void KPPhotoBrowser::addAssetsObject(const std::string& identity) {
  const auto& pages = assetsArray();
  const auto found =
      std::find_if(pages.begin(), pages.end(), [&](const auto& asset) { return asset->identity() == identity; });
  if (found != pages.end()) _selectedAssetArray.push_back(*found);
}

void KPPhotoBrowser::removeAssetsObject(const std::string& identity) {
  const auto found = std::find_if(_selectedAssetArray.begin(), _selectedAssetArray.end(),
                                  [&](const auto& asset) { return asset->identity() == identity; });
  if (found != _selectedAssetArray.end()) _selectedAssetArray.erase(found);
}

// The page is checked against the list first, so a tap with no photos does nothing.
void KPPhotoBrowser::photoDidChecked() {
  const auto& pages = assetsArray();
  if (currentPage() < 0 || currentPage() >= static_cast<long>(pages.size())) return;
  const std::string identity = pages[static_cast<std::size_t>(currentPage())]->identity();
  if (checkButton()->isSelected()) {
    removeAssetsObject(identity);
  } else {
    addAssetsObject(identity);
  }
  flipCheck();
}

// Hides even when no delegate is left to take the list.
void KPPhotoBrowser::finishedClick() {
  auto protector = shared_from_this();
  if (auto target = kpDelegate.lock()) target->photoBrowserDidFinishNewArray(*this, _selectedAssetArray);
  hide(true);
}
