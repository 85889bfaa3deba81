/*
 * Builds multipart forms from parameters and files and compares the resulting bodies byte for
 * byte, since a wrong line break or boundary changes what a server reads. Parts are appended to a
 * form and then serialised by body(). Most tests pass a fixed boundary to make the text
 * predictable; without one, a random boundary is made.
 */
#include "platform/net/MultipartFormData.h"

#include <gtest/gtest.h>

namespace net {
namespace {

using foundation::Value;

TEST(MultipartFormDataTest, WritesPartsInOrderByteForByte) {
  MultipartFormData form("XyZ");
  form.appendParameters(Value{{"userid", "7"}, {"name", "好"}, {"tags", {"a", "b"}}, {"none", nullptr}});
  // The explicit length of 7 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "PNG".
  form.appendFilePart("userhead", "20240101120000.png", "application/octet-stream", std::string("\x89PNG\0\r\n", 7));
  // Parameters come out sorted by key, not as written: name, none, tags[], userid. A list repeats
  // its key with [] for each element, and null still makes a part, with an empty value.
  const std::string expected =
      "--XyZ\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n\xE5\xA5\xBD\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"none\"\r\n\r\n\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"tags[]\"\r\n\r\na\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"tags[]\"\r\n\r\nb\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n7\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"userhead\"; filename=\"20240101120000.png\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n" +
      std::string("\x89PNG\0\r\n", 7) +
      "\r\n"
      "--XyZ--\r\n";
  EXPECT_EQ(form.body(), expected);
  EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=XyZ");
  EXPECT_EQ(form.partCount(), 6u);
}

TEST(MultipartFormDataTest, EmptyFormHasNoBody) {
  MultipartFormData form;
  form.appendParameters(Value::object());
  EXPECT_TRUE(form.empty());
  EXPECT_EQ(form.body(), "");
}

TEST(MultipartFormDataTest, EscapesQuotesAndLineBreaksInNames) {
  MultipartFormData form("b");
  // A quote or line break left as it is would end the name or the header early. The empty content
  // type leaves out the Content-Type line.
  form.appendFilePart("a\"b", "x\r\ny.png", "", "1");
  EXPECT_EQ(form.body(),
            "--b\r\nContent-Disposition: form-data; name=\"a%22b\"; filename=\"x%0D%0Ay.png\"\r\n\r\n1\r\n--b--\r\n");
}

TEST(MultipartFormDataTest, RandomBoundariesDiffer) {
  MultipartFormData first, second;
  EXPECT_NE(first.boundary(), second.boundary());
  EXPECT_EQ(first.boundary().rfind("Boundary+", 0), 0u);
}

TEST(MultipartFormDataTest, AppendFileFailsForMissingFile) {
  MultipartFormData form("b");
  EXPECT_FALSE(form.appendFile("f", "/nonexistent/file.png", "file.png", "image/png"));
  EXPECT_TRUE(form.empty());
}

}  // namespace
}  // namespace net
