// CString: construction, parts, comparison, concatenation, Format with wide "%s" and LoadString.
#include "mfc_test.h"

namespace {

TEST(CStringText, ConstructionAssignmentAndBasics) {
  // Both a default CString and one made from a null pointer are empty; CString(L'x', 3) repeats
  // one character and CString(text, 2) takes the first two.
  const CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_STREQ(static_cast<LPCTSTR>(empty), L"");
  const CString fromNull(static_cast<LPCTSTR>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
  CString text(L"Photo");
  EXPECT_EQ(text.GetLength(), 5);
  EXPECT_EQ(text.GetAt(1), L'h');
  EXPECT_EQ(text[4], L'o');
  text = L"Film";
  EXPECT_EQ(text, L"Film");
  text.Empty();
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(CString(L'x', 3), L"xxx");
  EXPECT_EQ(CString(L"abcdef", 2), L"ab");
}

TEST(CStringText, PartsAreClampedIntoTheText) {
  const CString text(L"Plain Paper");
  struct Case {
    CString got;
    const wchar_t* expected;
  };
  // Parts are held inside the text: a negative count gives "", a count past the end gives the
  // rest, Mid(-2, 3) starts at 0 and gives "Pla", and Mid(9, 50) gives the last two characters,
  // "er".
  const Case cases[] = {
      {text.Left(5), L"Plain"},   {text.Left(0), L""},          {text.Left(-3), L""},     {text.Left(99), L"Plain Paper"},
      {text.Mid(6), L"Paper"},    {text.Mid(6, 2), L"Pa"},      {text.Mid(-2, 3), L"Pla"}, {text.Mid(20), L""},
      {text.Mid(9, 50), L"er"},   {text.Right(5), L"Paper"},    {text.Right(-1), L""},    {text.Right(40), L"Plain Paper"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.expected;
  // The search starts at index 1, so it passes the "P" at 0 and finds the one at 6.
  EXPECT_EQ(text.Find(L'P', 1), 6);
  EXPECT_EQ(text.Find(L"Pap"), 6);
  EXPECT_EQ(text.Find(L'z'), -1);
}

TEST(CStringText, ComparisonsAndConcatenation) {
  const CString photo(L"Photo");
  // Compare goes by character code: 'P' is below 'p', so "Photo" sorts first, and "Photo" is above
  // its prefix "Phot". Without case, "photos" is longer and sorts after it.
  EXPECT_EQ(photo.Compare(L"Photo"), 0);
  EXPECT_LT(photo.Compare(L"photo"), 0);
  EXPECT_GT(photo.Compare(L"Phot"), 0);
  EXPECT_EQ(photo.CompareNoCase(L"PHOTO"), 0);
  EXPECT_LT(photo.CompareNoCase(L"photos"), 0);
  EXPECT_GT(photo.CompareNoCase(L"PHASE"), 0);
  EXPECT_TRUE(photo == CString(L"Photo"));
  EXPECT_TRUE(L"Photo" == photo);
  EXPECT_TRUE(photo != L"Film");
  // CString, wide literals and single characters join in either order.
  CString sum = photo + L" " + CString(L"Paper") + L'!';
  EXPECT_EQ(sum, L"Photo Paper!");
  sum += L"?";
  sum += CString(L"#");
  sum += L'.';
  EXPECT_EQ(sum, L"Photo Paper!?#.");
  EXPECT_EQ(L"<" + photo, L"<Photo");
}

TEST(CStringText, FormatTakesPercentSAsAWideText) {
  struct Case {
    CString got;
    const wchar_t* expected;
  };
  auto format = [](auto... arguments) {
    CString text(L"stale");
    text.Format(arguments...);
    return text;
  };
  // "%s" takes a wide text and "%hs" a narrow one. 2.25 is exact in binary, so "%.1f" meets a tie
  // and rounds to the even digit, "2.2".
  const Case cases[] = {
      {format(L"%d", -120), L"-120"},
      {format(L" - by %s", L"Zarvo"), L" - by Zarvo"},
      {format(L"%s=%c", L"\u00e9t\u00e9", L'\u00fc'), L"\u00e9t\u00e9=\u00fc"},
      {format(L"[%5s|%-4s]", L"ab", L"c"), L"[   ab|c   ]"},
      {format(L"%hs", "narrow"), L"narrow"},
      {format(L"100%% %u", 7u), L"100% 7"},
      {format(L"%.1f", 2.25), L"2.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.expected;
  const std::wstring wide(5000, L'w');
  // 5000 characters are more than the first buffer holds, and the whole text still comes back.
  EXPECT_EQ(format(L"%s", wide.c_str()).GetLength(), 5000);  // beyond the first buffer, never cut
}

TEST(CStringText, BuffersTakeTheirTextBack) {
  CString text;
  // ReleaseBuffer() with no length takes the text up to its first null, "abc"; ReleaseBuffer(1)
  // keeps only the first character of the two set aside.
  wchar_t* buffer = text.GetBuffer(10);
  std::wcscpy(buffer, L"abc");
  text.ReleaseBuffer();
  EXPECT_EQ(text, L"abc");
  buffer = text.GetBufferSetLength(2);
  text.ReleaseBuffer(1);
  EXPECT_EQ(text, L"a");
}

class CStringResources : public MfcTest {};

TEST_F(CStringResources, LoadStringReadsTheCurrentResourceModule) {
  CString text(L"stale");
  // Strings 7 and 8 are in the current resource module and 9 is not, and a failed load leaves the
  // text empty; once the resource handle is kNoModule, string 7 fails as well.
  EXPECT_TRUE(text.LoadString(7));
  EXPECT_EQ(text, L"White");
  CString format;
  ASSERT_TRUE(format.LoadString(8));
  text.Format(format, L"Zarvo");
  EXPECT_EQ(text, L" - by Zarvo");
  EXPECT_FALSE(text.LoadString(9));
  EXPECT_TRUE(text.IsEmpty());
  AfxGetStaticModuleState()->m_hCurrentResourceHandle = kNoModule;
  EXPECT_FALSE(text.LoadString(7));
}

}  // namespace
