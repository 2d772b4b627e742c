// Property sizes and the bounds GetProperty keeps to whatever size the caller describes.
#include <string>
#include <vector>

#include "model_fixture.h"

namespace {

// Lengths used below: descriptor 10 characters, empty 0, dpi 3, and the whole area list "3, two
// words, 207.5" 19.
const char kModel[] =
    "DRC 1\n"
    "node DPIA_directory directory {\n"
    "  node LX9R model {\n"
    "    text descriptor \"ZARVO|LX9R\"\n"
    "    text empty \"\"\n"
    "    number dpi 720\n"
    "    list area [3, \"two words\", 207.5]\n"
    "  }\n"
    "}\n";

// Filler set before each read; a canary left in place shows the call wrote nothing there.
constexpr wchar_t kCanary = L'#';

class Property_Test : public Model_Test {
 protected:
  void SetUp() override {
    // The base reset runs first, so the load happens on cleared stub state and later recorded
    // reads start from empty.
    Model_Test::SetUp();
    load_content(m_object, kModel);
  }

  // Calls GetProperty with `size` on a buffer of `room` characters that holds canaries; answers
  // its result and what it left in the buffer.
  bool read(const wchar_t* path, int size, std::size_t room, std::vector<wchar_t>& buffer, int index = -1) {
    buffer.assign(room, kCanary);
    return m_object.GetProperty(path, buffer.data(), size, index);
  }

  PM_Object m_object{nullptr};
};

TEST_F(Property_Test, SizesCountTwoBytesACharacterWithTheTerminator) {
  const struct {
    const wchar_t* path;
    int index;
    int size;
  } cases[] = {
      {L"\\DPIA_directory\\LX9R\\descriptor", -1, 2 * 11},
      {L"\\DPIA_directory\\LX9R\\empty", -1, 2},
      {L"\\DPIA_directory\\LX9R\\dpi", -1, 2 * 4},
      {L"\\DPIA_directory\\LX9R\\area", -1, 2 * 20},  // "3, two words, 207.5"
      {L"\\DPIA_directory\\LX9R\\area", 1, 2 * 10},
      {L"\\DPIA_directory\\LX9R\\area", 3, 0},
      {L"\\DPIA_directory\\LX9R\\area", -2, 0},
      {L"\\DPIA_directory\\LX9R\\dpi", 0, 0},
      {L"\\DPIA_directory\\LX9R\\info", -1, 0},
  };
  // Characters plus terminator, times two: descriptor 11 gives 22, empty 1 gives 2, item 1 "two
  // words" 10 gives 20; an index past the end, -2, any index on a non-list and a missing name give
  // 0.
  for (const auto& entry : cases) {
    EXPECT_EQ(m_object.getPropertySize(entry.path, entry.index), entry.size) << entry.path << " " << entry.index;
  }
}

TEST_F(Property_Test, TheCallersBufferOfSizeHalfPlusOneHoldsTheValue) {
  const wchar_t* path = L"\\DPIA_directory\\LX9R\\descriptor";
  const int size = m_object.getPropertySize(path, -1);
  std::vector<wchar_t> buffer;
  // 22 bytes gives a 12-character buffer; value and terminator fill 11, and the twelfth stays
  // canary.
  EXPECT_TRUE(read(path, size, static_cast<std::size_t>(size / 2 + 1), buffer));
  EXPECT_STREQ(buffer.data(), L"ZARVO|LX9R");
  EXPECT_EQ(buffer.back(), kCanary);  // the spare character is the caller's
  // The stub records the size as passed, in bytes, not the buffer's length.
  const std::vector<morvamdl_stub::Property_Call>& reads = morvamdl_stub::state().property_reads;
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].path, path);
  EXPECT_EQ(reads[0].size, size);
  EXPECT_EQ(reads[0].index, -1);
}

TEST_F(Property_Test, NeverWritesBeyondSizeHalfCharacters) {
  const wchar_t* path = L"\\DPIA_directory\\LX9R\\descriptor";  // 10 characters
  const struct {
    int size;
    bool whole;
    const wchar_t* text;  // null: nothing written
  } cases[] = {
      {22, true, L"ZARVO|LX9R"}, {23, true, L"ZARVO|LX9R"}, {21, false, L"ZARVO|LX9"},
      {20, false, L"ZARVO|LX9"}, {4, false, L"Z"},          {3, false, L""},
      {2, false, L""},           {1, false, nullptr},        {0, false, nullptr},
      {-2, false, nullptr},
  };
  for (const auto& entry : cases) {
    // A non-positive size describes no room; an odd size rounds down, so 23 describes 11
    // characters like 22.
    const std::size_t described = entry.size > 0 ? static_cast<std::size_t>(entry.size / 2) : 0;
    std::vector<wchar_t> buffer;
    // Four spare canaries past the described room catch any overrun. 21 and 20 describe 10
    // characters, too few for 10 plus terminator, so the text is cut to 9, still terminated, and
    // false; 4 leaves "Z", 3 and 2 only the terminator, 1 and below nothing.
    EXPECT_EQ(read(path, entry.size, described + 4, buffer), entry.whole) << entry.size;
    for (std::size_t at = described; at < buffer.size(); ++at) EXPECT_EQ(buffer[at], kCanary) << entry.size;
    if (entry.text != nullptr) {
      EXPECT_STREQ(buffer.data(), entry.text) << entry.size;
    } else {
      EXPECT_EQ(buffer[0], kCanary) << entry.size;
    }
  }
}

TEST_F(Property_Test, AMissingPropertyOrItemIsAnEmptyTextAndFalse) {
  std::vector<wchar_t> buffer;
  // A missing property still writes an empty text, but only that one character.
  EXPECT_FALSE(read(L"\\DPIA_directory\\LX9R\\info", 20, 10, buffer));
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(buffer[1], kCanary);
  EXPECT_FALSE(read(L"\\DPIA_directory\\LX9R\\area", 20, 10, buffer, 5));
  EXPECT_EQ(buffer[0], L'\0');
  // A null buffer gives false.
  EXPECT_FALSE(m_object.GetProperty(L"\\DPIA_directory\\LX9R\\dpi", nullptr, 20, -1));
}

TEST_F(Property_Test, ListItemsAreReadOneByOne) {
  std::vector<wchar_t> buffer;
  EXPECT_TRUE(read(L"\\DPIA_directory\\LX9R\\area", 2 * 10, 10, buffer, 1));
  EXPECT_STREQ(buffer.data(), L"two words");
  // "207.5" takes 6 characters, 12 bytes, exactly.
  EXPECT_TRUE(read(L"\\DPIA_directory\\LX9R\\area", 2 * 6, 6, buffer, 2));
  EXPECT_STREQ(buffer.data(), L"207.5");
}

TEST_F(Property_Test, AnOverriddenSizeIsAnsweredForEveryPathUntilTheGuardGoes) {
  {
    // While the guard lives, every size call answers -4, even for a path naming nothing; leaving
    // the scope brings back the real 22.
    test_state::Failure size(morvamdl_stub::kPropertySize, test_state::from_then_on(1, -4));
    EXPECT_EQ(m_object.getPropertySize(L"\\DPIA_directory\\LX9R\\descriptor", -1), -4);
    EXPECT_EQ(m_object.getPropertySize(L"\\nothing", -1), -4);
  }
  EXPECT_EQ(m_object.getPropertySize(L"\\DPIA_directory\\LX9R\\descriptor", -1), 22);
}

}  // namespace
