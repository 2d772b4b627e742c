// Resources of a loaded module: find_resource and LoadStringW.
#include <win32_image.h>
#include <windows.h>

#include <string>

#include "module_test.h"
#include "test_module_image.h"

namespace {

// SetUp loads module_, and every test reads resources from that handle. The ASSERT there ends the
// test if the load fails.
class StringResourceTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    module = load(module_);
    ASSERT_NE(module, nullptr);
  }

  HMODULE module = nullptr;
};

// A string id, the buffer size in characters including the terminator, and the text expected to be
// copied.
struct StringCase {
  UINT id;
  int bufferMax;
  const wchar_t* expected;
};

// Whole strings, strings cut to the buffer, and what a 16-bit unit outside a pair becomes.
constexpr StringCase kStrings[] = {
    {test_image::kGreetingId, 4096, L"Hello, world"},
    {test_image::kGreetingId, 13, L"Hello, world"},
    {test_image::kGreetingId, 12, L"Hello, worl"},
    {test_image::kGreetingId, 2, L"H"},
    {test_image::kGreetingId, 1, L""},
    {test_image::kWideId, 4096, L"Gr\u00FC\u00DFe \U0001F600"},
    {test_image::kWideId, 7, L"Gr\u00FC\u00DFe "},
    {test_image::kLoneSurrogateId, 4096, L"a\uFFFDb"},
};

// Traced: a buffer of 12 takes 11 characters and a terminator, "Hello, worl". A buffer of 1 takes
// only the terminator. The lone surrogate comes out as U+FFFD between 'a' and 'b'.
TEST_F(StringResourceTest, CopiesStringsCutToTheBuffer) {
  for (const StringCase& s : kStrings) {
    SCOPED_TRACE(testing::Message() << "string " << s.id << " into " << s.bufferMax);
    // Two '#' slots past bufferMax must survive, which proves nothing is written past the stated
    // size.
    std::wstring buffer(static_cast<size_t>(s.bufferMax) + 2, L'#');
    const int copied = LoadStringW(module, s.id, buffer.data(), s.bufferMax);
    // The answer counts the copied characters without the terminator.
    EXPECT_EQ(copied, static_cast<int>(std::wstring(s.expected).size()));
    EXPECT_STREQ(buffer.c_str(), s.expected);
    EXPECT_EQ(buffer.substr(static_cast<size_t>(s.bufferMax)), L"##") << "written past the buffer";
  }
}

TEST_F(StringResourceTest, AMissingStringIsEmpty) {
  wchar_t buffer[8] = L"#######";
  // A missing id answers 0, still writes a terminator at the start, and sets
  // ERROR_RESOURCE_NAME_NOT_FOUND.
  EXPECT_EQ(LoadStringW(module, 99, buffer, 8), 0);
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
}

TEST_F(StringResourceTest, NoBufferGetsNothing) {
  wchar_t buffer[2] = {L'#', L'#'};
  EXPECT_EQ(LoadStringW(module, test_image::kGreetingId, buffer, 0), 0);
  // A zero or negative size and a null buffer all answer 0 and leave the buffer unwritten.
  EXPECT_EQ(LoadStringW(module, test_image::kGreetingId, buffer, -5), 0);
  EXPECT_EQ(buffer[0], L'#');
  EXPECT_EQ(LoadStringW(module, test_image::kGreetingId, nullptr, 8), 0);
}

TEST_F(StringResourceTest, FindsPayloadsByTypeAndId) {
  const win32_image::Resource greeting = win32_image::find_resource(module, RT_STRING, test_image::kGreetingId);
  ASSERT_NE(greeting.data, nullptr);
  // The payload holds UTF-16 units, 2 bytes each, low byte first, so its first byte is 'H'.
  EXPECT_EQ(greeting.size, test_image::kGreeting.size() * 2);
  EXPECT_EQ(greeting.data[0], 'H');

  struct Missing {
    uint32_t type, id;
    DWORD error;
  };
  // A known type with an unknown id reports the name as missing. A type the module lacks reports
  // the type as missing, whatever the id.
  const Missing missing[] = {{RT_STRING, 99, ERROR_RESOURCE_NAME_NOT_FOUND},
                             {RT_BITMAP, test_image::kGreetingId, ERROR_RESOURCE_TYPE_NOT_FOUND},
                             {RT_DIALOG, 112, ERROR_RESOURCE_TYPE_NOT_FOUND}};
  for (const Missing& m : missing) {
    const win32_image::Resource found = win32_image::find_resource(module, m.type, m.id);
    EXPECT_EQ(found.data, nullptr);
    EXPECT_EQ(found.size, 0u);
    EXPECT_EQ(GetLastError(), m.error);
  }
}

}  // namespace
