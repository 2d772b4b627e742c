// The model reader on good files, and the failure record of every kind of broken file.
#include <string>
#include <vector>

#include "model_fixture.h"

namespace {

using namespace std::string_literals;

// The one good file covers the reader's tolerances at once: a comment line, a tab and a CR LF line
// end on the LX9R line, escaped quotes and backslash in a text, a negative fraction, a mixed list,
// an empty list, an empty node of type alias, a multi-byte UTF-8 text and a last line with no line
// end.
const char kGoodModel[] =
    "# A model file with every kind of statement.\n"
    "DRC 1\n"
    "text maker \"ZARVO\"\n"
    "node DPIA_directory directory {\n"
    "\tnode LX9R model {\r\n"
    "    text descriptor \"Family \\\"A\\\"|Model \\\\ B\"\n"
    "    number resolution -720.25\n"
    "    list area [3, 207.5, \"mm\"]\n"
    "    list none []\n"
    "  }\n"
    "  node LX9S alias {\n"
    "  }\n"
    "}\n"
    "node media directory {\n"
    "  node P0 entry {\n"
    "    text name \"Rolle \xC3\xA4\xE2\x82\xAC\xF0\x9F\x96\xA8\"\n"
    "  }\n"
    "}";  // no line end after the last line

// Sizes come in bytes, two per character including the terminator, so size / 2 + 1 characters
// leave room: "ZARVO" gives 12, a buffer of 7. A path that names nothing has size 0, which leaves
// a one-character buffer holding only the terminator, so the answer is an empty text.
std::wstring text_of(const PM_Object& object, const wchar_t* path, int index = PM_WHOLE_PROPERTY) {
  const int size = object.getPropertySize(path, index);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(size / 2 + 1), L'\0');
  object.GetProperty(path, buffer.data(), size, index);
  return buffer.data();
}

using Model_Reader_Test = Model_Test;

TEST_F(Model_Reader_Test, ReadsEveryKindOfProperty) {
  PM_Object object(nullptr);
  load_content(object, kGoodModel);

  EXPECT_EQ(text_of(object, L"\\maker"), L"ZARVO");
  // The file's escaped quotes and escaped backslash come back bare.
  EXPECT_EQ(text_of(object, L"\\DPIA_directory\\LX9R\\descriptor"), L"Family \"A\"|Model \\ B");
  EXPECT_EQ(text_of(object, L"\\DPIA_directory\\LX9R\\resolution"), L"-720.25");
  // The whole list reads as its items joined by ", ", with the text item unquoted; index 2 picks
  // that text item alone.
  EXPECT_EQ(text_of(object, L"\\DPIA_directory\\LX9R\\area"), L"3, 207.5, mm");
  EXPECT_EQ(text_of(object, L"\\DPIA_directory\\LX9R\\area", 2), L"mm");
  // Checks that the reader decodes the file's multi-byte UTF-8 into these wide characters.
  EXPECT_EQ(text_of(object, L"\\media\\P0\\name"), L"Rolle \u00E4\u20AC\U0001F5A8");

  double number = 0;
  EXPECT_TRUE(object.getNumber(L"\\DPIA_directory\\LX9R\\resolution", PM_WHOLE_PROPERTY, &number));
  EXPECT_EQ(number, -720.25);
  EXPECT_TRUE(object.getNumber(L"\\DPIA_directory\\LX9R\\area", 1, &number));
  EXPECT_EQ(number, 207.5);
  // An empty list counts 0 items, unlike a text property, which answers -1.
  EXPECT_EQ(object.getItemCount(L"\\DPIA_directory\\LX9R\\area"), 3);
  EXPECT_EQ(object.getItemCount(L"\\DPIA_directory\\LX9R\\none"), 0);
}

TEST_F(Model_Reader_Test, NumbersAreAnsweredOnlyForNumbers) {
  PM_Object object(nullptr);
  load_content(object, kGoodModel);
  // The marker 42 must survive every refused getNumber below, so a refusal never writes through
  // the pointer.
  double number = 42;
  EXPECT_FALSE(object.getNumber(L"\\DPIA_directory\\LX9R\\area", 2, &number));  // a text item
  EXPECT_FALSE(object.getNumber(L"\\DPIA_directory\\LX9R\\area", 3, &number));  // past the end
  EXPECT_FALSE(object.getNumber(L"\\DPIA_directory\\LX9R\\area", PM_WHOLE_PROPERTY, &number));
  EXPECT_FALSE(object.getNumber(L"\\DPIA_directory\\LX9R\\resolution", 0, &number));  // no list
  EXPECT_FALSE(object.getNumber(L"\\maker", PM_WHOLE_PROPERTY, &number));
  EXPECT_EQ(number, 42);
  EXPECT_EQ(object.getItemCount(L"\\maker"), -1);
}

TEST_F(Model_Reader_Test, PathsNameNothingUnlessExact) {
  PM_Object object(nullptr);
  load_content(object, kGoodModel);
  // Lookup is exact and case-sensitive: a path without the leading backslash, a trailing or
  // doubled backslash, a forward slash, a node's own path, the root alone, an empty path and a
  // null pointer all give size 0.
  for (const wchar_t* path : {L"maker", L"\\Maker", L"\\maker\\", L"\\\\maker", L"\\DPIA_directory\\\\LX9R\\descriptor",
                              L"/maker", L"\\DPIA_directory\\LX9R", L"\\", L"", static_cast<const wchar_t*>(nullptr)}) {
    EXPECT_EQ(object.getPropertySize(path, PM_WHOLE_PROPERTY), 0) << (path != nullptr ? path : L"(null)");
  }
  // A backslash and 1100 letters, 1101 characters; a path this long answers 0 too.
  const std::wstring overlong = L"\\" + std::wstring(1100, L'a');
  EXPECT_EQ(object.getPropertySize(overlong.c_str(), PM_WHOLE_PROPERTY), 0);
}

TEST_F(Model_Reader_Test, RootMakesANodeTheRootOfEveryPath) {
  PM_Object object(nullptr);
  // With a root, paths start at that node: \resolution reaches LX9R's property, while \maker,
  // above the root, is out of reach.
  ASSERT_FALSE(load(object, write(kGoodModel), PM_FILE_TYPE_DRC, L"\\DPIA_directory\\LX9R").has_value());
  EXPECT_EQ(text_of(object, L"\\resolution"), L"-720.25");
  EXPECT_EQ(object.getPropertySize(L"\\maker", PM_WHOLE_PROPERTY), 0);
}

TEST_F(Model_Reader_Test, LoadRecordsItsCallsAndAFailedLoadLeavesNothing) {
  PM_Object object(nullptr);
  const std::wstring good = write(kGoodModel);
  ASSERT_FALSE(load(object, good).has_value());
  // The failed load discards what the good load held, so both the property and the top-level
  // iterator are gone.
  ASSERT_TRUE(load(object, write("DRC 1\n}\n", "broken.DRC")).has_value());
  EXPECT_EQ(object.getPropertySize(L"\\maker", PM_WHOLE_PROPERTY), 0);
  EXPECT_EQ(object.newIterator(L"\\", 1), nullptr);

  // The stub records each load call in order, the failed one included; the default
  // PM_FILE_TYPE_DRC is recorded as 5.
  const std::vector<morvamdl_stub::Load_Call>& loads = morvamdl_stub::state().loads;
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].path, good);
  EXPECT_EQ(loads[0].file_type, 5);
  EXPECT_EQ(loads[0].root, L"\\");
}

TEST_F(Model_Reader_Test, KeepsItsErrorHandlerAndCountsLiveObjects) {
  // Compared with the count before, so the test holds whatever the count starts at.
  const long before = morvamdl_stub::state().live_objects;
  // An arbitrary address that the test only compares; the object must hand it back unchanged.
  auto* handler = reinterpret_cast<KT_Error_Handler*>(0x1234);
  {
    PM_Object object(handler);
    EXPECT_EQ(object.get_error_handler(), handler);
    EXPECT_EQ(morvamdl_stub::state().live_objects, before + 1);
  }
  // Leaving the scope destroys the object, and the count falls back.
  EXPECT_EQ(morvamdl_stub::state().live_objects, before);
}

// A file that load refuses: its content, the record's message, line and a fragment of its reason.
struct Broken_File {
  // Also names the parameterised case, so each label must be unique and usable as a test name.
  const char* label;
  std::string content;
  // 2 for every content fault in the table, 1 for the oversized file.
  int message;
  // 0 where no line applies, as for an empty or oversized file.
  int line;
  const char* reason;
};

// gtest prints a parameter through PrintTo; printing only the label keeps the megabyte of TooLarge
// content out of failure output.
void PrintTo(const Broken_File& file, std::ostream* out) { *out << file.label; }

std::string repeated(const std::string& line, std::size_t count) {
  std::string text;
  for (std::size_t index = 0; index < count; ++index) text += line;
  return text;
}

std::string nested_nodes(std::size_t depth) {
  std::string text = "DRC 1\n";
  for (std::size_t level = 0; level < depth; ++level) text += "node n" + std::to_string(level) + " directory {\n";
  return text + repeated("}\n", depth);
}

std::string numbered(const std::string& prefix, const std::string& suffix, std::size_t count) {
  std::string text = "DRC 1\n";
  for (std::size_t index = 0; index < count; ++index) text += prefix + std::to_string(index) + suffix;
  return text;
}

// A header and comment lines that make a file of exactly `size` bytes (at least 8).
std::string padded_to(std::size_t size) {
  // Sizes are unsigned, so below 8 the last subtraction would wrap. Loop lines are 1024 bytes and
  // the remainder becomes one line of at most 1024, below the line limit; padded_to(8) is the
  // header plus "#\n".
  std::string text = "DRC 1\n";
  while (size - text.size() > 1024) text += "#" + std::string(1022, 'x') + "\n";
  return text + "#" + std::string(size - text.size() - 2, 'x') + "\n";
}

std::string long_list(std::size_t items) {
  std::string text = "DRC 1\nlist l [1";
  for (std::size_t index = 1; index < items; ++index) text += ", 1";
  return text + "]\n";
}

// Limits are probed from both sides: OverlongLine's line is one byte longer than LineAtTheLimit's,
// which is read through to a stray close on the next line, proving reading went on. NulByte needs
// the s suffix, since a char pointer would end the string at the NUL. An unclosed node is reported
// at the line that opened it, and a duplicate name at its second use.
const Broken_File kBrokenFiles[] = {
    {"Empty", "", 2, 0, "no header"},
    {"OnlyComments", "# nothing\n\n", 2, 2, "no header"},
    {"WrongFormatName", "XML 1\n", 2, 1, "header"},
    {"LaterVersion", "DRC 2\n", 2, 1, "version"},
    {"ByteOrderMark", "\xEF\xBB\xBF" "DRC 1\n", 2, 1, "header"},
    {"TruncatedInAText", "DRC 1\nnode a directory {\n  text t \"abc", 2, 3, "text not closed"},
    {"TruncatedInAUtf8Sequence", "DRC 1\ntext t \"\xC3", 2, 2, "UTF-8"},
    {"TruncatedBetweenLines", "DRC 1\nnode a directory {\n  node b entry {\n  }\n", 2, 2, "not closed"},
    {"OverlongLine", "DRC 1\n#" + std::string(4096, 'x') + "\n", 2, 2, "4096 bytes"},
    {"LineAtTheLimit", "DRC 1\n#" + std::string(4095, 'x') + "\n}\n", 2, 3, "without an open node"},
    {"UnknownNodeType", "DRC 1\nnode a folder {\n}\n", 2, 2, "unknown node type"},
    {"UnknownStatement", "DRC 1\ncolour c 1\n", 2, 2, "unknown statement"},
    {"NodeWithoutBrace", "DRC 1\nnode a directory\n", 2, 2, "node NAME TYPE {"},
    {"CloseWithText", "DRC 1\nnode a entry {\n} x\n", 2, 3, "stands alone"},
    {"StrayClose", "DRC 1\n}\n", 2, 2, "without an open node"},
    {"NumberOverflow", "DRC 1\nnumber n 1234567890\n", 2, 2, "9 digits"},
    {"FractionOverflow", "DRC 1\nnumber n 1.1234567\n", 2, 2, "9 digits"},
    {"NumberNotANumber", "DRC 1\nnumber n 1e5\n", 2, 2, "9 digits"},
    {"NumberQuoted", "DRC 1\nnumber n \"5\"\n", 2, 2, "is a number"},
    {"TextUnquoted", "DRC 1\ntext t five\n", 2, 2, "quoted"},
    {"TwoValues", "DRC 1\ntext t \"a\" \"b\"\n", 2, 2, "one value"},
    {"TextOverflow", "DRC 1\ntext t \"" + std::string(1025, 'a') + "\"\n", 2, 2, "1024 characters"},
    {"UnknownEscape", "DRC 1\ntext t \"a\\nb\"\n", 2, 2, "escape"},
    {"ListOverflow", long_list(65), 2, 2, "64 items"},
    {"ListTrailingComma", "DRC 1\nlist l [1, 2,]\n", 2, 2, "ends with an item"},
    {"ListWithoutComma", "DRC 1\nlist l [1 2]\n", 2, 2, "separated by ','"},
    {"ListNotClosed", "DRC 1\nlist l [1, 2\n", 2, 2, "list NAME ["},
    {"ListBareWord", "DRC 1\nlist l [a]\n", 2, 2, "9 digits"},
    {"DepthOverflow", nested_nodes(9), 2, 10, "deeper than 8"},
    {"NodeCountOverflow", numbered("node n", " entry {\n}\n", 4097), 2, 2 + 2 * 4096, "4096 nodes"},
    {"PropertyCountOverflow", numbered("number p", " 1\n", 16385), 2, 2 + 16384, "16384 properties"},
    {"NameOverflow", "DRC 1\nnumber " + std::string(65, 'n') + " 1\n", 2, 2, "1 to 64"},
    {"NameWithSlash", "DRC 1\nnumber a/b 1\n", 2, 2, "letters, digits"},
    {"DuplicateName", "DRC 1\nnode a entry {\n}\nnumber a 1\n", 2, 4, "twice"},
    {"InvalidUtf8", "DRC 1\ntext t \"\xFF\"\n", 2, 2, "UTF-8"},
    {"OverlongUtf8", "DRC 1\ntext t \"\xC0\xAF\"\n", 2, 2, "UTF-8"},
    {"Surrogate", "DRC 1\ntext t \"\xED\xA0\x80\"\n", 2, 2, "UTF-8"},
    {"NulByte", "DRC 1\ntext t \"a\0b\"\n"s, 2, 2, "control character"},
    {"StrayCarriageReturn", "DRC 1\ntext t \"a\rb\"\n", 2, 2, "control character"},
    {"TooLarge", padded_to((1u << 20) + 1), 1, 0, "larger than 1 MiB"},
};

// Each table entry runs as its own test with fresh fixture state.
class Broken_File_Test : public Model_Test, public ::testing::WithParamInterface<Broken_File> {};

TEST_P(Broken_File_Test, ThrowsARecordNamingFileLineAndReason) {
  const Broken_File& broken = GetParam();
  PM_Object object(nullptr);
  // Written as broken.DRC so that the prefix below can name the file.
  const std::optional<Load_Failure> failure = load(object, write(broken.content, "broken.DRC"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message, broken.message);
  EXPECT_EQ(failure->origin, L"PM_Object::load");
  const std::wstring prefix = L"broken.DRC:" + std::to_wstring(broken.line) + L": ";
  // rfind from position 0 matches only at the start, so the item must begin with file, line and ":
  // ".
  EXPECT_EQ(failure->item.rfind(prefix, 0), 0u) << std::string(failure->item.begin(), failure->item.end());
  const std::string reason = broken.reason;
  // The reasons are ASCII, so widening them byte by byte gives the text to search for.
  EXPECT_NE(failure->item.find(std::wstring(reason.begin(), reason.end())), std::wstring::npos)
      << std::string(failure->item.begin(), failure->item.end());
}

// The generator names each case by its label.
INSTANTIATE_TEST_SUITE_P(Table, Broken_File_Test, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<Broken_File>& info) { return info.param.label; });

TEST_F(Model_Reader_Test, AFileAtTheSizeLimitLoads) {
  PM_Object object(nullptr);
  // Exactly 1 MiB loads; TooLarge is one byte more.
  load_content(object, padded_to(1u << 20));
}

TEST_F(Model_Reader_Test, TheLimitsThemselvesAreAccepted) {
  PM_Object object(nullptr);
  // Each call loads over the previous model in the same object: eight nested nodes, nine integer
  // and six fraction digits, a 1024-character text, then 64 items, 4096 nodes and a 64-character
  // name, each one short of what the table refuses.
  load_content(object, nested_nodes(8) + "number n -123456789.123456\ntext t \"" + std::string(1024, 'a') + "\"\n");
  load_content(object, long_list(64));
  load_content(object, numbered("node n", " entry {\n}\n", 4096));
  load_content(object, "DRC 1\nnumber " + std::string(64, 'n') + " 1\n");
}

// Requests that load refuses whatever the file holds.
TEST_F(Model_Reader_Test, RefusesOtherFileTypesMissingFilesAndMissingRoots) {
  PM_Object object(nullptr);
  const std::wstring good = write(kGoodModel);
  const struct {
    std::wstring path;
    int type;
    const wchar_t* root;
    int message;
    const wchar_t* item;
  } cases[] = {
      {good, 4, L"\\", 3, L"model.DRC:0: file type other than 5"},
      {good, 5, L"\\no_such_node", 3, L"model.DRC:0: the root names no node"},
      {good, 5, L"DPIA_directory", 3, L"model.DRC:0: the root names no node"},
      {good, 5, nullptr, 3, L"model.DRC:0: the root names no node"},
      {wide(m_folder.path("missing.DRC")), 5, L"\\", 1, L"missing.DRC:0: file not found"},
      {wide(m_folder.root()), 5, L"\\", 1, L":0: "},
  };
  // The same object takes each request in turn. Type 4, a missing root, a root without its leading
  // backslash and a null root give 3; a missing file and the folder itself give 1. The folder's
  // case checks only ":0: ", so it doesn't depend on how a folder's name is shown.
  for (const auto& request : cases) {
    const std::optional<Load_Failure> failure = load(object, request.path, request.type, request.root);
    ASSERT_TRUE(failure.has_value()) << request.item;
    EXPECT_EQ(failure->message, request.message) << request.item;
    EXPECT_NE(failure->item.find(request.item), std::wstring::npos) << request.item;
  }
}

TEST_F(Model_Reader_Test, ANullPathIsAFileThatCannotBeOpened) {
  PM_Object object(nullptr);
  try {
    // Calls load directly, since the fixture's helper takes a std::wstring and cannot pass null;
    // "(no path)" stands where the name would go.
    object.load(nullptr, PM_FILE_TYPE_DRC, L"\\");
    FAIL() << "load of no path succeeded";
  } catch (KT_Exception* failure) {
    EXPECT_EQ(failure->get_message_id(), PM_MESSAGE_FILE_UNREADABLE);
    EXPECT_STREQ(failure->get_item(), L"(no path):0: file not found or not opened");
    delete failure;
  }
}

TEST_F(Model_Reader_Test, ALongFileNameIsCutVisiblySoThatLineAndReasonFit) {
  PM_Object object(nullptr);
  const std::string name = std::string(150, 'f') + ".DRC";
  // 150 f's and ".DRC": the record keeps the first 100 characters and "...", dropping the
  // extension, then the line and reason.
  const std::optional<Load_Failure> failure = load(object, write("DRC 1\n}\n", name));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->item, std::wstring(100, L'f') + L"...:2: '}' without an open node");
}

}  // namespace
