// The host's KT_String: storage, copy and concatenate, and Format with the host's reading of
// "%s" and "%c" as wide.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <morva/kt_string.h>

namespace {

// A null pointer builds the same empty string as the default constructor, and text() points at an
// empty wide string rather than null.
TEST(KtString, NewStringIsEmptyAndTextIsNeverNull) {
  KT_String empty;
  KT_String from_null(static_cast<const wchar_t*>(nullptr));
  ASSERT_NE(empty.text(), nullptr);
  EXPECT_STREQ(empty.text(), L"");
  EXPECT_STREQ(from_null.text(), L"");
}

TEST(KtString, CopiesAreIndependent) {
  KT_String original(L"plotter");
  KT_String constructed(original);
  KT_String assigned;
  assigned = original;
  // Changing the original after both copies shows that each copy holds its own storage.
  original = L"changed";

  EXPECT_STREQ(constructed.text(), L"plotter");
  EXPECT_STREQ(assigned.text(), L"plotter");
  EXPECT_STREQ(original.text(), L"changed");
  // copy(nullptr) empties the string, as construction from null does.
  original.copy(static_cast<const wchar_t*>(nullptr));
  EXPECT_STREQ(original.text(), L"");
}

TEST(KtString, ConcatenateAppendsAndAcceptsItself) {
  KT_String text(L"ab");
  text.concatenate(L"cd");
  text.concatenate(static_cast<const wchar_t*>(nullptr));
  // Appending the string to itself must read "abcd" before growing it, giving "abcdabcd"; the null
  // append before it changes nothing.
  text.concatenate(text);
  EXPECT_STREQ(text.text(), L"abcdabcd");

  KT_String from_empty;
  from_empty.concatenate(KT_String(L"x"));
  EXPECT_STREQ(from_empty.text(), L"x");
}

TEST(KtString, WholeObjectsUseTheStringAllocator) {
  KT_String* text = new KT_String(L"heap");
  EXPECT_STREQ(text->text(), L"heap");
  delete text;
}

// Each case gives a name for SCOPED_TRACE, a Format call on a string that held "old", and the
// whole expected text.
struct Format_Case {
  const char* name;
  std::function<int(KT_String&)> format;
  std::wstring expected;
};

// "%s" and "%c" take wide arguments here, and "%ls" and "%lc" do too, so both spellings print the
// same.
const Format_Case kFormatCases[] = {
    {"wide text", [](KT_String& s) { return s.Format(L" - by %s", L"ZARVO"); }, L" - by ZARVO"},
    {"number", [](KT_String& s) { return s.Format(L"<gamma>%d</gamma>", -15); }, L"<gamma>-15</gamma>"},
    {"wide character", [](KT_String& s) { return s.Format(L"[%c]", L'\u00e9'); }, L"[\u00e9]"},
    {"percent", [](KT_String& s) { return s.Format(L"100%% %s", L"ink"); }, L"100% ink"},
    {"width and precision on text",
     [](KT_String& s) { return s.Format(L"|%-5s|%.2s|%*s|", L"ab", L"xyz", 3, L"q"); }, L"|ab   |xy|  q|"},
    {"explicit wide length kept", [](KT_String& s) { return s.Format(L"%ls%lc", L"ab", L'c'); }, L"abc"},
    {"several conversions",
     [](KT_String& s) { return s.Format(L"%s\\%s.%s %05.1f %x", L"dir", L"file", L"ext", 2.5, 255); },
     L"dir\\file.ext 002.5 ff"},
    {"empty format", [](KT_String& s) { return s.Format(L""); }, L""},
};

TEST(KtStringFormat, ReadsTextAndCharactersAsWide) {
  for (const Format_Case& test : kFormatCases) {
    SCOPED_TRACE(test.name);
    KT_String text(L"old");
    // The return value must equal the expected length, and the text must match it whole, so Format
    // replaces the old text rather than appending to it.
    EXPECT_EQ(test.format(text), static_cast<int>(test.expected.size()));
    EXPECT_EQ(std::wstring(text.text()), test.expected);
  }
}

// Two 5000-character pieces plus "<", "|" and ">" come to 10003 characters, all written and
// returned as the count.
TEST(KtStringFormat, LongResultIsWrittenWhole) {
  const std::wstring piece(5000, L'a');
  KT_String text;
  EXPECT_EQ(text.Format(L"<%s|%s>", piece.c_str(), piece.c_str()), 10003);
  EXPECT_EQ(std::wstring(text.text()), L"<" + piece + L"|" + piece + L">");
}

// The arguments point into the text being replaced; the expected result shows the old text is read
// in full before it is overwritten.
TEST(KtStringFormat, MayReadItsOwnText) {
  KT_String text(L"page");
  text.Format(L"%s %d of %s", text.text(), 1, text.text());
  EXPECT_STREQ(text.text(), L"page 1 of page");
}

// A width of kFormatLimit + 1 makes the result one character over the limit, so Format answers -1
// and the old text is lost; at exactly kFormatLimit the result still fits.
TEST(KtStringFormat, ResultBeyondTheLimitFailsAndEmpties) {
  KT_String text(L"old");
  EXPECT_EQ(text.Format(L"%*d", static_cast<int>(KT_String::kFormatLimit) + 1, 7), -1);
  EXPECT_STREQ(text.text(), L"");
}

TEST(KtStringFormat, ResultAtTheLimitFits) {
  KT_String text;
  EXPECT_EQ(text.Format(L"%*d", static_cast<int>(KT_String::kFormatLimit), 7),
            static_cast<int>(KT_String::kFormatLimit));
}

// A null format fails the same way: it answers -1 and the text is emptied.
TEST(KtStringFormat, NullFormatFailsAndEmpties) {
  KT_String text(L"old");
  EXPECT_EQ(text.Format(nullptr), -1);
  EXPECT_STREQ(text.text(), L"");
}

}  // namespace
