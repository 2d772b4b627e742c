// Conversions between wide text and code page 1252.
#include <windows.h>

#include <string>
#include <string_view>

#include "win32_test.h"

namespace {

using CodePageTest = Win32Test;

// Both names behave as code page 1252 here. All 256 bytes map to wide characters and back
// unchanged. usedDefault starts TRUE, so the FALSE must be written by the call.
TEST_F(CodePageTest, EveryByteSurvivesARoundTripInBothCodePageNames) {
  char bytes[256];
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
  for (const UINT codePage : {UINT{CP_ACP}, UINT{CP_1252}}) {
    wchar_t wide[256];
    ASSERT_EQ(MultiByteToWideChar(codePage, 0, bytes, 256, wide, 256), 256);
    char back[256];
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(codePage, 0, wide, 256, back, 256, nullptr, &usedDefault), 256);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(std::string_view(back, 256), std::string_view(bytes, 256));
  }
}

// A byte and the UTF-16 character it must become, checked in both directions.
struct Mapping {
  unsigned char byte;
  wchar_t wide;
};

// The code page's own characters in 0x80-0x9F, its unassigned bytes, and the Latin-1 ranges.
constexpr Mapping kMappings[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x91, 0x2018}, {0x96, 0x2013},
    {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
    {0x90, 0x0090}, {0x9D, 0x009D}, {0x41, L'A'},   {0x7F, 0x007F}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
    {0xFF, 0x00FF},
};

// Each byte converts alone into one wide character and back into the same byte. The trace prints
// it in hex so a failing entry can be found.
TEST_F(CodePageTest, MapsTheCodePageCharacters) {
  for (const Mapping& m : kMappings) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{m.byte});
    const char byte = static_cast<char>(m.byte);
    wchar_t wide = 0;
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1), 1);
    EXPECT_EQ(wide, m.wide);
    char back = 0;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, &m.wide, 1, &back, 1, nullptr, nullptr), 1);
    EXPECT_EQ(back, byte);
  }
}

TEST_F(CodePageTest, CharactersOutsideTheCodePageBecomeTheDefaultCharacter) {
  struct Case {
    const wchar_t* text;
    const char* defaultChar;
    std::string_view expected;
  };
  // U+0080 and U+0098 are C1 controls that the code page has no byte for.
  const Case cases[] = {
      {L"a\u0100b\u4E2D", nullptr, "a?b?"},
      {L"\u0080\u0098", nullptr, "??"},
      {L"x\U0001F600", "#", "x#"},
  };
  // With length -1 the terminator is converted too, so `written` is the expected length plus one.
  // A null default character gives '?', while "#" is used as given. The emoji, a surrogate pair,
  // becomes a single '#', so "x#" answers 3.
  for (const Case& c : cases) {
    char out[16] = {};
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(CP_1252, 0, c.text, -1, out, sizeof out, c.defaultChar, &usedDefault);
    EXPECT_EQ(written, static_cast<int>(c.expected.size()) + 1);
    EXPECT_EQ(std::string_view(out), c.expected);
    EXPECT_TRUE(usedDefault);
  }
}

TEST_F(CodePageTest, TerminatedInputCountsItsTerminatorAndSizingWritesNothing) {
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u20ACuro", -1, nullptr, 0, nullptr, nullptr), 5);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80uro", -1, nullptr, 0), 5);
  char narrow[5];
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u20ACuro", -1, narrow, 5, nullptr, nullptr), 5);
  EXPECT_STREQ(narrow, "\x80uro");
  wchar_t wide[5];
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80uro", -1, wide, 5), 5);
  EXPECT_STREQ(wide, L"\u20ACuro");
}

// "abcd" with -1 needs 5 bytes but 4 are offered, so the call answers 0 with
// ERROR_INSUFFICIENT_BUFFER and leaves every '#' in place. The wide call fails the same way, with
// 4 characters for 3 slots.
TEST_F(CodePageTest, OutputThatDoesNotFitIsNotWrittenAtAll) {
  char narrow[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abcd", -1, narrow, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(std::string_view(narrow, 4), "####");
  wchar_t wide[3] = {L'#', L'#', L'#'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", 4, wide, 3), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(std::wstring_view(wide, 3), L"###");
}

// Each case changes one argument of an otherwise valid call, including a code page other than
// CP_ACP and CP_1252, and a length of 0. The last error is cleared before each call so that
// ERROR_INVALID_PARAMETER must come from that call.
TEST_F(CodePageTest, RefusesBadArguments) {
  struct Case {
    const char* what;
    UINT codePage;
    bool input;
    int length;
    bool output;
    int outSize;
  };
  const Case cases[] = {
      {"another code page", 65001, true, -1, true, 8},
      {"no input", CP_ACP, false, -1, true, 8},
      {"empty input", CP_ACP, true, 0, true, 8},
      {"negative length", CP_ACP, true, -2, true, 8},
      {"negative output size", CP_ACP, true, -1, true, -1},
      {"no output buffer for a size", CP_ACP, true, -1, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char narrow[8];
    wchar_t wide[8];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(c.codePage, 0, c.input ? L"abc" : nullptr, c.length, c.output ? narrow : nullptr,
                                  c.outSize, nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.input ? "abc" : nullptr, c.length, c.output ? wide : nullptr,
                                  c.outSize),
              0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  }
}

}  // namespace
