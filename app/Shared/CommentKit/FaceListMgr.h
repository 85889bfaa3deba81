// The faces of the first emoticon system: two sets of names, written in
// comment text as "[name]" tokens, with their picture files and display
// sizes. One shared instance; its lists never change.
//
//   FaceListMgr::shareInstance().GetFaceByWord("[Zibb子-大哭]");  // "BrimelFace_0.webp"
#pragma once

#include <string>
#include <string_view>
#include <vector>

class FaceListMgr {
 public:
  static constexpr int kBrimelFaceType = 0;
  static constexpr int kLoliFaceType = 1;

  static FaceListMgr& shareInstance();

  // The picture file of the face the whole token names, or "".
  std::string GetFaceByWord(std::string_view word) const;
  // 50 for a face of set 0, 75 for one of set 1, 0 otherwise.
  int GetFaceSizewithWord(std::string_view word) const;
  int GetFaceSizebyType(int type) const;
  // The token "[name]" of that index in set type, or "".
  std::string GetFaceByIndex(long index, int type) const;

  const std::vector<std::string>& brimelFaceListArray() const { return _brimelFaceListArray; }
  const std::vector<std::string>& loliFaceListArray() const { return _loliFaceListArray; }

 private:
  FaceListMgr();
  // Set and index of a token's face; false when it names none.
  bool findFace(std::string_view word, int& type, std::size_t& index) const;

  std::vector<std::string> _brimelFaceListArray;
  std::vector<std::string> _loliFaceListArray;
};
