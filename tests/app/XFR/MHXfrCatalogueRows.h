// Walks the rows of a request catalogue through the recording handler.
//
// Each case calls one facade method with every value set to the text of its
// own name part ("userid", "worksId", ...), so the expected parameters show
// which argument lands under which key: {"work_id": "worksId"}. Fixed values
// show as themselves ({"ui": "0"} although the caller passed "ui").
//
//   constinit const CatalogueCase kCases[] = {
//       {"JoinCircle", CatalogueUrl::defaultUrl, "app/?c=...", MHXfrMethod::POST,
//        {{"userid", "userid"}, {"cid", "cid"}, ...}, Signature::plain(),
//        [](const std::string& url, S s, F f) {
//          MHXfrCircleManageRequests::joinCircleByUserid("userid", "cid", "ui", "ui_id", url, s, f, true);
//        }},
//   };
//   TEST_F(JoinTest, BuildsTheRequestOfEveryRow) { walkAll(kCases, kComicBase); }
//
// A row holds only constants (texts, a plain function), so a table is
// written into the program as it stands and costs nothing at its start; the
// row's Value is built when its test runs. `constinit` on a table keeps it so.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/XFR/QuickAsy.h"
#include "tests/app/XFR/MHXfrFacadeFixture.h"

namespace catalogue {

using Value = foundation::Value;

// Who decides the URL of a row.
enum class CatalogueUrl { fixed, defaultUrl, caller };

// Whether a row is signed, and with which action word.
struct Signature {
  bool isSigned = false;
  const char* actionWord = "";

  static constexpr Signature none() { return {}; }
  static constexpr Signature plain() { return {true, ""}; }
  static constexpr Signature withAction(const char* word) { return {true, word}; }
};

// The keys a row sends with their values, written {{"userid", "userid"}, ...}.
class Params {
 public:
  struct Param {
    const char* key;
    const char* value;
  };
  static constexpr std::size_t kCapacity = 12;

  constexpr Params() = default;
  // More than kCapacity keys do not make a constant: a `constinit` table
  // does not compile.
  constexpr Params(std::initializer_list<Param> params) {
    for (const Param& param : params) _params[_count++] = param;
  }

  // As the table's braces would make it: an object, the first of two equal
  // keys kept; no keys is nil.
  Value toValue() const {
    Value value;
    for (std::size_t i = 0; i < _count; ++i) {
      if (!value.contains(_params[i].key)) value[_params[i].key] = _params[i].value;
    }
    return value;
  }

 private:
  std::array<Param, kCapacity> _params{};
  std::size_t _count = 0;
};

using Sender = void (*)(const std::string& requestUrl, MHXfrSuccessBlock, MHXfrFailureBlock);

struct CatalogueCase {
  const char* name;
  CatalogueUrl url;
  const char* path;  // after the server's base
  MHXfrMethod method;
  Params params;  // every key that is sent; a computed `sign` aside
  Signature signature;
  Sender send;  // passes showHUD YES
};

// A URL that a screen passes.
inline constexpr const char* kCallerUrl = "http://caller.test/app/?c=Screen&a=own";

class CatalogueFixture : public MHXfrFacadeFixture {
 protected:
  std::vector<MHXfrRecordingHandler::Call>& calls() { return handler->calls; }

  // The one request that was handed over.
  MHXfrRecordingHandler::Call& onlyCall() {
    EXPECT_EQ(calls().size(), 1u);
    if (calls().empty()) calls().emplace_back();
    return calls().back();
  }

  // Sends one case and checks URL, method, keys, values and `sign`.
  void expectRequest(const CatalogueCase& row, const std::string& requestUrl, const std::string& expectedUrl) {
    calls().clear();
    row.send(requestUrl, nullptr, MHXfrFailureBlock::nothingWaits());
    ASSERT_EQ(calls().size(), 1u) << "nothing was handed to the handler";
    const MHXfrRecordingHandler::Call& call = calls().back();
    EXPECT_EQ(call.url, expectedUrl);
    EXPECT_EQ(call.networkType, static_cast<int>(row.method));
    EXPECT_TRUE(call.showHUD);
    EXPECT_FALSE(call.upload);
    EXPECT_EQ(call.delegate, nullptr);

    const Value params = row.params.toValue();
    if (row.signature.isSigned) {
      Value withoutSign = call.params;
      withoutSign.erase("sign");
      EXPECT_EQ(withoutSign, params);
      EXPECT_EQ(foundation::stringValue(call.params, "sign"), QuickAsy::getSign(params, row.signature.actionWord));
    } else {
      // A ready `sign` of the caller is an ordinary value of the row.
      EXPECT_EQ(call.params, params);
    }
  }

  // The checks of a row by who decides its URL.
  // Walks every row under its own name; a failing row does not stop the others.
  void walkAll(std::span<const CatalogueCase> rows, const std::string& base) {
    for (const CatalogueCase& row : rows) {
      SCOPED_TRACE(row.name);
      walk(row, base);
    }
  }

  void walk(const CatalogueCase& row, const std::string& base) {
    const std::string ownUrl = base + row.path;
    switch (row.url) {
      case CatalogueUrl::fixed:
        expectRequest(row, "", ownUrl);
        break;
      case CatalogueUrl::defaultUrl:
        expectRequest(row, "", ownUrl);
        expectRequest(row, kCallerUrl, kCallerUrl);
        break;
      case CatalogueUrl::caller: {
        expectRequest(row, kCallerUrl, kCallerUrl);
        // Without a URL nothing is sent and the failure block hears of it.
        calls().clear();
        int failures = 0;
        row.send("", nullptr, [&failures](const net::NetError&) { ++failures; });
        drain();
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(failures, 1);
        break;
      }
    }
  }
};

// The test of one row of the comic server's requests.
class ComicRowTest : public CatalogueFixture {
 public:
  explicit ComicRowTest(const CatalogueCase& row) : _row(row) {}
  void TestBody() override { walk(_row, kComicBase); }

 private:
  const CatalogueCase& _row;
};

// Registers a ComicRowTest for each row, named as a parameterised test would
// be ("Rows/Suite.Test/Row", the row's name as its parameter). GoogleTest's
// parameter machinery would cost every start of the program ~20K
// instructions a row; registering directly costs a plain test's share.
inline bool registerComicRows(const char* suite, const char* test, std::span<const CatalogueCase> rows,
                              const char* file, int line) {
  for (const CatalogueCase& row : rows) {
    const std::string name = std::string(test) + "/" + row.name;
    ::testing::RegisterTest(suite, name.c_str(), nullptr, row.name, file, line,
                            [&row]() -> CatalogueFixture* { return new ComicRowTest(row); });
  }
  return true;
}

}  // namespace catalogue
