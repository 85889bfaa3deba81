// The photo browser of the post composer: its pages are the post's photos,
// it keeps a working copy of the selection (no maximum), and finishing hands
// the resulting list back. Closing drops the working copy.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/PhotoPicker/JKPhotoBrowser.h"

class KPPhotoBrowser;

class KPPhotoBrowserDelegate : public JKPhotoBrowserDelegate {
 public:
  virtual void photoBrowserDidFinishNewArray(KPPhotoBrowser& /*browser*/, const JKPhotoBrowser::Assets& /*assets*/) {}
};

class KPPhotoBrowser : public JKPhotoBrowser {
 public:
  static std::shared_ptr<KPPhotoBrowser> create(const ui::Rect& frame);

  std::weak_ptr<KPPhotoBrowserDelegate> kpDelegate;
  void setSelectedAssetArray(const Assets& assets);
  const Assets& selectedAssetArray() const { return _selectedAssetArray; }

  void finishedClick() override;
  void photoDidChecked() override;
  void updateFinishBtnStatus() override;
  bool assetIsSelected(const std::string& identity) const override;
  void addAssetsObject(const std::string& identity);
  void removeAssetsObject(const std::string& identity);

 protected:
  using JKPhotoBrowser::JKPhotoBrowser;

 private:
  Assets _selectedAssetArray;
};
