// Tag search in the advanced definitions file: plain byte strings, first open tag, first close tag
// after it, outputs untouched when not found.
#include "properties/settings_tags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sentinel written into both outputs before each call: a failed search must leave them at 777,
// which shows the functions write nothing unless they return 0.
constexpr size_t kUntouched = 777;

// Start is the first byte after the open tag and end is the index of the close tag, so the content
// is [start, end): in "a<x>bc</x>d" the open tag sits at 1, giving 1+3 = 4, and "</x>" sits at 6.
// The zero-byte rows show that the search stops at the first zero byte.
TEST(SettingsTags, FindTheFirstOpenTagAndTheFirstCloseTagAfterIt) {
  struct Case {
    const char* name;
    std::string text;
    int result;
    size_t start;
    size_t end;
  } cases[] = {
      {"plain", "a<x>bc</x>d", 0, 4, 6},
      {"empty content", "<x></x>", 0, 3, 3},
      {"across lines, nesting ignored", "<x>\n<x>b\n</x></x>", 0, 3, 9},
      {"no open tag", "abc</x>", -1, kUntouched, kUntouched},
      {"no close tag", "<x>abc", -1, kUntouched, kUntouched},
      {"close tag only before the open tag", "</x><x>abc", -1, kUntouched, kUntouched},
      {"a zero byte ends the text", std::string("<x>a\0</x>", 9), -1, kUntouched, kUntouched},
      {"content ends before a zero byte", std::string("<x>a</x>\0<y>", 12), 0, 3, 4},
      {"empty text", "", -1, kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    size_t start = kUntouched;
    size_t end = kUntouched;
    EXPECT_EQ(FindTagRange(c.text, "<x>", "</x>", 0, &start, &end), c.result) << c.name;
    EXPECT_EQ(start, c.start) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

TEST(SettingsTags, ExtractCopiesTheContentOrLeavesTheBufferAlone) {
  std::string content = "before";
  size_t start = kUntouched;
  size_t end = kUntouched;
  EXPECT_EQ(ExtractTagText("<gap> 3 </gap>", "<gap>", "</gap>", 0, &start, &end, &content), 0);
  EXPECT_EQ(content, " 3 ");
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(end, 8u);

  content = "before";
  // The second tag is another open tag, so there is no close tag; the call returns -1 and the
  // buffer keeps "before".
  EXPECT_EQ(ExtractTagText("<gap> 3 <gap>", "<gap>", "</gap>", 0, &start, &end, &content), -1);
  EXPECT_EQ(content, "before");
  // Given only the bare name, the empty content between the tags clears the buffer.
  EXPECT_EQ(ExtractNamedTag("<dpi360></dpi360>", "dpi360", &content), 0);
  EXPECT_EQ(content, "");
}

}  // namespace
