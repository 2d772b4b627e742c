// The script parser: what a good script yields, and the message (with its line) for broken ones.
#include "parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compile_error.h"

namespace {

using win32_rc::parse_script;

// Style bits present in every control's expected style, on top of its type style and written
// flags. The shorthand test's COMBOBOX with no flags yields exactly this value.
constexpr uint32_t kChildVisible = 0x50000000;

// Joins count copies of text. It is used to build long texts, notably from a four-byte UTF-8
// sequence, so that the byte length and the UTF-16 length differ.
std::string repeat(const std::string& text, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += text;
  return out;
}

constexpr const char* kGoodScript = R"(// All statement kinds.
STRINGTABLE
BEGIN
  1 " leading space"
  2 "quote \" backslash \\ line\nend\ttab"
  3 "Grün 😀"
  0x10 ""
END

BITMAP 7 "pictures/logo.xpm"

DIALOG 112 0, -2, 287, 91
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION |
      DS_MODALFRAME | DS_SETFOREGROUND
CAPTION "Print Spool Status"
FONT 9, "MS Sans Serif"
BEGIN
  LTEXT "Left", 1041, 10, 6, 60, 8, SS_CENTERIMAGE | WS_GROUP
  CTEXT "Centre", 1042, 1, 2, 3, 4
  RTEXT "Right", 1043, 1, 2, 3, 4, 0x100
  PICTURE 7, -1, 6, 70, 64, 16
  PICTURE 7, -1, 218, 13, 55, 62, SS_CENTERIMAGE
  CONTROL "", 1002, "ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 59, 166, 167, 83
END

VERSIONINFO 1
FILEVERSION 10, 1, 44, 100
PRODUCTVERSION 12, 0, 0, 0
FILETYPE VFT_DLL
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "CompanyName", "ZARVO"
      VALUE "Empty", ""
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0409, 0x04B0, 0x0407, 1252
  END
END
)";

TEST(Parser, GoodScriptYieldsEveryResource) {
  // The file name is used only in error messages, and a good script must parse without throwing.
  const win32_rc::Script script = parse_script(kGoodScript, "good.rc");

  // Strings keep script order and escapes are decoded, so the second text holds a real quote,
  // backslash, newline and tab.
  ASSERT_EQ(4u, script.strings.size());
  EXPECT_EQ(u" leading space", script.strings[0].text);
  EXPECT_EQ(u"quote \" backslash \\ line\nend\ttab", script.strings[1].text);
  // Non-ASCII text comes as UTF-8: u-umlaut, and a character outside the basic plane.
  EXPECT_EQ(u"Gr\u00fcn \U0001F600", script.strings[2].text);
  // 0x10 is read as hexadecimal, giving id 16, and an empty text is accepted.
  EXPECT_EQ(16u, script.strings[3].id);
  EXPECT_EQ(u"", script.strings[3].text);
  EXPECT_EQ(7, script.strings[3].line);

  ASSERT_EQ(1u, script.bitmaps.size());
  EXPECT_EQ(7u, script.bitmaps[0].id);
  EXPECT_EQ("pictures/logo.xpm", script.bitmaps[0].file);
  EXPECT_EQ(10, script.bitmaps[0].line);

  ASSERT_EQ(1u, script.dialogs.size());
  const win32_rc::Dialog& dialog = script.dialogs[0];
  EXPECT_EQ(112u, dialog.id);
  EXPECT_EQ(std::vector<int32_t>({0, -2, 287, 91}), std::vector<int32_t>({dialog.x, dialog.y, dialog.cx, dialog.cy}));
  // The five flags written across the two STYLE lines, ORed together: a flag list continued onto
  // the next line is still one style.
  EXPECT_EQ(0x80000000u | 0x10000000u | 0x00C00000u | 0x80u | 0x200u, dialog.style);
  EXPECT_EQ(u"Print Spool Status", dialog.caption);
  // FONT gives the point size and the face name as separate fields.
  EXPECT_EQ(9u, dialog.font_points);
  EXPECT_EQ(u"MS Sans Serif", dialog.font_face);

  struct ExpectedControl {
    const char16_t* class_name;
    const char16_t* text;
    uint32_t image_id;
    int32_t id;
    uint32_t style;
    int32_t x, y, cx, cy;
    int line;
  };
  // Each row holds class, text, bitmap id, id, style, rectangle and script line. The three text
  // statics differ only in their type style. PICTURE yields a textless Static whose image_id is
  // the bitmap id. CONTROL takes its class verbatim and its flags as written.
  const ExpectedControl expected[] = {
      {u"Static", u"Left", 0, 1041, kChildVisible | 0x200 | 0x20000, 10, 6, 60, 8, 18},
      {u"Static", u"Centre", 0, 1042, kChildVisible | 0x1, 1, 2, 3, 4, 19},
      {u"Static", u"Right", 0, 1043, kChildVisible | 0x2 | 0x100, 1, 2, 3, 4, 20},
      {u"Static", u"", 7, -1, kChildVisible | 0xE, 6, 70, 64, 16, 21},
      {u"Static", u"", 7, -1, kChildVisible | 0xE | 0x200, 218, 13, 55, 62, 22},
      {u"ComboBox", u"", 0, 1002, kChildVisible | 0x3 | 0x00200000 | 0x00010000, 59, 166, 167, 83, 23},
  };
  // Controls keep script order, so index i pairs with row i, and SCOPED_TRACE tags any failure
  // with that index.
  ASSERT_EQ(std::size(expected), dialog.controls.size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const win32_rc::Control& control = dialog.controls[i];
    EXPECT_EQ(expected[i].class_name, control.class_name);
    EXPECT_EQ(expected[i].text, control.text);
    EXPECT_EQ(expected[i].image_id, control.image_id);
    EXPECT_EQ(expected[i].id, control.id);
    EXPECT_EQ(expected[i].style, control.style);
    EXPECT_EQ(std::vector<int32_t>({expected[i].x, expected[i].y, expected[i].cx, expected[i].cy}),
              std::vector<int32_t>({control.x, control.y, control.cx, control.cy}));
    EXPECT_EQ(expected[i].line, control.line);
  }

  ASSERT_EQ(1u, script.versions.size());
  const win32_rc::VersionInfo& version = script.versions[0];
  // Each version is packed as two 32-bit words with the first part high. FILEVERSION 10, 1, 44,
  // 100 gives 10 << 16 | 1 = 0x000A0001 and 44 << 16 | 100 = 0x002C0064.
  EXPECT_EQ(0x000A0001u, version.file_version_ms);
  EXPECT_EQ(0x002C0064u, version.file_version_ls);
  EXPECT_EQ(0x000C0000u, version.product_version_ms);
  EXPECT_EQ(0u, version.product_version_ls);
  // FILETYPE VFT_DLL is stored as the number 2.
  EXPECT_EQ(2u, version.file_type);
  // Each language, code page pair becomes one word with the code page in the high half. So 0x0409,
  // 0x04B0 gives 0x04B00409, and 0x0407, 1252 (0x04E4) gives 0x04E40407.
  EXPECT_EQ(std::vector<uint32_t>({0x04B00409, 0x04E40407}), version.translations);
  ASSERT_EQ(1u, version.tables.size());
  // The key written as "040904b0" is read as hexadecimal whatever the letter case.
  EXPECT_EQ(0x040904B0u, version.tables[0].key);
  const std::vector<std::pair<std::u16string, std::u16string>> pairs{{u"CompanyName", u"ZARVO"}, {u"Empty", u""}};
  // Pairs keep script order, and an empty value is allowed.
  EXPECT_EQ(pairs, version.tables[0].pairs);
}

// Each shorthand control gives its window class and type style, and adds only the flags written.
TEST(Parser, ShorthandControlsGiveTheirClassAndTypeStyle) {
  // Every line uses either 1, 2, 3, 4 or 5, 6, 7, 8 for x, y, cx, cy, so the loop checks the
  // rectangle from the expected x alone.
  const auto script = parse_script(R"(DIALOG 5 0, 0, 10, 10
BEGIN
  GROUPBOX "Group", -1, 1, 2, 3, 4
  PUSHBUTTON "Push", 7, 1, 2, 3, 4, WS_TABSTOP
  DEFPUSHBUTTON "Default", 1, 1, 2, 3, 4
  AUTOCHECKBOX "Check", 8, 1, 2, 3, 4, WS_TABSTOP
  AUTORADIOBUTTON "Radio", 9, 1, 2, 3, 4, WS_GROUP | WS_TABSTOP
  COMBOBOX 10, 5, 6, 7, 8, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL
  COMBOBOX 11, 5, 6, 7, 8
  EDITTEXT 12, 5, 6, 7, 8, WS_BORDER | ES_AUTOHSCROLL
  LTEXT "Sunken", 13, 1, 2, 3, 4, SS_SUNKEN
  CONTROL "", 14, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 1, 2, 3, 4
END
)",
                                   "t.rc");
  struct Expected {
    const char16_t* class_name;
    const char16_t* text;
    int32_t id;
    uint32_t style;
    int32_t x;  // y, cx and cy follow x: 1, 2, 3, 4 or 5, 6, 7, 8
  };
  // Style is kChildVisible plus the type style the keyword implies plus the flags written.
  // COMBOBOX 11, with no flags, shows that COMBOBOX adds nothing of its own. COMBOBOX and EDITTEXT
  // carry no text, and GROUPBOX uses id -1.
  const Expected expected[] = {
      {u"Button", u"Group", -1, kChildVisible | 0x7, 1},
      {u"Button", u"Push", 7, kChildVisible | 0x0 | 0x00010000, 1},
      {u"Button", u"Default", 1, kChildVisible | 0x1, 1},
      {u"Button", u"Check", 8, kChildVisible | 0x3 | 0x00010000, 1},
      {u"Button", u"Radio", 9, kChildVisible | 0x9 | 0x00020000 | 0x00010000, 1},
      {u"ComboBox", u"", 10, kChildVisible | 0x3 | 0x10 | 0x200 | 0x00200000, 5},
      {u"ComboBox", u"", 11, kChildVisible, 5},
      {u"Edit", u"", 12, kChildVisible | 0x00800000 | 0x80, 5},
      {u"Static", u"Sunken", 13, kChildVisible | 0x1000, 1},
      {u"msctls_trackbar32", u"", 14, kChildVisible | 0x1 | 0x00010000, 1},
  };
  ASSERT_EQ(1u, script.dialogs.size());
  const std::vector<win32_rc::Control>& controls = script.dialogs[0].controls;
  ASSERT_EQ(std::size(expected), controls.size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].class_name, controls[i].class_name);
    EXPECT_EQ(expected[i].text, controls[i].text);
    EXPECT_EQ(expected[i].id, controls[i].id);
    EXPECT_EQ(expected[i].style, controls[i].style);
    const int32_t x = expected[i].x;
    EXPECT_EQ(std::vector<int32_t>({x, x + 1, x + 2, x + 3}),
              std::vector<int32_t>({controls[i].x, controls[i].y, controls[i].cx, controls[i].cy}));
  }
}

TEST(Parser, CountsLinesAcrossCrLfAndComments) {
  const auto script =
      parse_script("// one\r\n\r\nSTRINGTABLE // three\r\nBEGIN\r\n 5 \"x\" // five\r\nEND\r\n", "crlf.rc");
  ASSERT_EQ(1u, script.strings.size());
  EXPECT_EQ(5, script.strings[0].line);
  EXPECT_EQ(u"x", script.strings[0].text);
}

TEST(Parser, TextLimitCountsUtf16UnitsNotBytes) {
  // Each four-byte sequence is one character outside the basic plane, two UTF-16 units. That gives
  // 2047 * 4 + 1 = 8189 bytes but 2047 * 2 + 1 = 4095 units, exactly the limit. With 2048 such
  // characters the broken-script list expects a failure.
  const std::string text = repeat("\xF0\x9F\x98\x80", 2047) + "x";  // 8189 bytes, 4095 units
  const auto script = parse_script("STRINGTABLE\nBEGIN\n 1 \"" + text + "\"\nEND\n", "long.rc");
  ASSERT_EQ(1u, script.strings.size());
  EXPECT_EQ(4095u, script.strings[0].text.size());
}

TEST(Parser, EmptyScriptHasNoResources) {
  // Whitespace plus a comment gives four empty lists rather than an error.
  const auto script = parse_script("  // nothing\n", "empty.rc");
  EXPECT_TRUE(script.strings.empty() && script.bitmaps.empty() && script.dialogs.empty() && script.versions.empty());
}

// A version block tells "no translation list" from an empty one.
TEST(Parser, TranslationListIsAbsentEmptyOrGiven) {
  using List = std::optional<std::vector<uint32_t>>;
  // Only a Translation value creates the list. With no VarFileInfo block, or an empty one, it
  // stays nullopt. A Translation with no numbers gives an empty list, and each pair adds one
  // packed word: 0x040C, 0x04E4 gives 0x04E4040C.
  const struct {
    const char* name;
    std::string blocks;
    List translations;
  } cases[] = {
      {"no VarFileInfo", "", std::nullopt},
      {"VarFileInfo without a value", "BLOCK \"VarFileInfo\"\nBEGIN\nEND\n", std::nullopt},
      {"Translation without pairs", "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translation\"\nEND\n", List(std::in_place)},
      {"one pair", "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translation\", 0x040C, 0x04E4\nEND\n",
       List(std::vector<uint32_t>{0x04E4040C})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the same VERSIONINFO shell, so only the blocks differ.
    const auto script = parse_script("VERSIONINFO 1\nBEGIN\n" + c.blocks + "END\n", "t.rc");
    ASSERT_EQ(1u, script.versions.size());
    EXPECT_EQ(c.translations, script.versions[0].translations);
  }
}

// One failing script: a case name (also turned into the test name), the source, and the exact
// message, which is file name, line, then reason.
struct BrokenScript {
  const char* name;
  std::string source;
  std::string message;
};

const std::string kDialogHead = "DIALOG 5 0, 0, 10, 10\nBEGIN\n";
const std::string kVersionHead = "VERSIONINFO 1\nBEGIN\n";

const BrokenScript kBrokenScripts[] = {
    // Tokens
    {"unknown statement", "\nFOO 1\n", "t.rc:2: expected STRINGTABLE, BITMAP, DIALOG or VERSIONINFO, found 'FOO'"},
    {"unterminated text", "STRINGTABLE\nBEGIN\n 1 \"abc\nEND\n", "t.rc:3: unterminated text"},
    {"unknown escape", "STRINGTABLE\nBEGIN\n 1 \"a\\qb\"\nEND\n",
     "t.rc:3: unknown escape '\\q' (use \\\", \\\\, \\n or \\t)"},
    {"invalid UTF-8", "STRINGTABLE\nBEGIN\n 1 \"\xC3\x28\"\nEND\n", "t.rc:3: text is not valid UTF-8"},
    {"surrogate in UTF-8", "STRINGTABLE\nBEGIN\n 1 \"\xED\xA0\x80\"\nEND\n", "t.rc:3: text is not valid UTF-8"},
    {"control character", "STRINGTABLE\nBEGIN\n 1 \"a\x01\"\nEND\n",
     "t.rc:3: control character in a text (use \\n or \\t)"},
    {"number too large", "STRINGTABLE\nBEGIN\n 0x100000000 \"a\"\nEND\n", "t.rc:3: number out of range"},
    {"bad digit", "BITMAP 12ab \"a.xpm\"\n", "t.rc:1: bad digit 'a' in a number"},
    {"unconfigured placeholder", "VERSIONINFO 1\nFILEVERSION @LX9R_VERSION_NUMBERS@\n",
     "t.rc:2: unexpected character '@'"},
    {"stray byte", "STRINGTABLE\n\xC3\xBC\n", "t.rc:2: unexpected byte 195"},
    // String tables
    {"string id zero", "STRINGTABLE\nBEGIN\n 0 \"a\"\nEND\n", "t.rc:3: a string id must be 1 to 65535, not 0"},
    {"string id too large", "STRINGTABLE\nBEGIN\n 65536 \"a\"\nEND\n",
     "t.rc:3: a string id must be 1 to 65535, not 65536"},
    {"duplicate string", "STRINGTABLE\nBEGIN\n 5 \"a\"\nEND\nSTRINGTABLE\nBEGIN\n\n 5 \"b\"\nEND\n",
     "t.rc:8: duplicate id: string 5 is already defined at line 3"},
    {"text too long", "STRINGTABLE\nBEGIN\n 1 \"" + std::string(4096, 'x') + "\"\nEND\n",
     "t.rc:3: the string's text is too long (4096 UTF-16 units, at most 4095)"},
    {"text too long in UTF-16 units", "STRINGTABLE\nBEGIN\n 1 \"" + repeat("\xF0\x9F\x98\x80", 2048) + "\"\nEND\n",
     "t.rc:3: the string's text is too long (4096 UTF-16 units, at most 4095)"},
    {"string without text", "STRINGTABLE\nBEGIN\n 1\nEND\n", "t.rc:4: expected the string's text, found 'END'"},
    {"string table without END", "STRINGTABLE\nBEGIN\n 1 \"a\"\n",
     "t.rc:4: expected a string id or END, found end of file"},
    // Bitmaps
    {"bitmap without file", "BITMAP 3\n", "t.rc:2: expected the bitmap's file name, found end of file"},
    {"empty bitmap file", "BITMAP 3 \"\"\n", "t.rc:1: empty bitmap file name"},
    {"duplicate bitmap", "BITMAP 3 \"a.xpm\"\nBITMAP 3 \"b.xpm\"\n",
     "t.rc:2: duplicate id: bitmap 3 is already defined at line 1"},
    // Dialogs
    {"dialog missing comma", "DIALOG 5 0, 0 10, 10\n", "t.rc:1: expected ',', found number 10"},
    {"dialog unknown option", "DIALOG 5 0, 0, 10, 10\nMENU 3\n",
     "t.rc:2: expected STYLE, CAPTION, FONT or BEGIN, found 'MENU'"},
    {"unknown flag on a continued line", "DIALOG 5 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_FOO\n",
     "t.rc:3: unknown flag 'WS_FOO'"},
    {"style twice", "DIALOG 5 0, 0, 10, 10\nSTYLE WS_POPUP\nSTYLE WS_CHILD\n", "t.rc:3: STYLE given twice"},
    {"font without face", "DIALOG 5 0, 0, 10, 10\nFONT 9\nBEGIN\nEND\n", "t.rc:3: expected ',', found 'BEGIN'"},
    {"font size zero", "DIALOG 5 0, 0, 10, 10\nFONT 0, \"F\"\n",
     "t.rc:2: the font size in points must be 1 to 255, not 0"},
    {"coordinate out of range", kDialogHead + "LTEXT \"a\", 1, 0, 40000, 1, 1\nEND\n",
     "t.rc:3: y must be -32768 to 32767, not 40000"},
    {"control id out of range", kDialogHead + "LTEXT \"a\", -2, 0, 0, 1, 1\nEND\n",
     "t.rc:3: a control id must be -1 to 65535, not -2"},
    {"flag list ends early", kDialogHead + "LTEXT \"a\", 1, 0, 0, 1, 1, WS_GROUP |\nEND\n",
     "t.rc:4: unknown flag 'END'"},
    {"unknown control", kDialogHead + "LISTBOX 1, 0, 0, 1, 1\nEND\n",
     "t.rc:3: expected LTEXT, CTEXT, RTEXT, GROUPBOX, PUSHBUTTON, DEFPUSHBUTTON, AUTOCHECKBOX, AUTORADIOBUTTON, "
     "COMBOBOX, EDITTEXT, PICTURE, CONTROL or END, found 'LISTBOX'"},
    {"text on a control without one", kDialogHead + "EDITTEXT \"a\", 1, 0, 0, 1, 1\nEND\n",
     "t.rc:3: expected a control id, found text \"a\""},
    {"button without text", kDialogHead + "PUSHBUTTON 1, 0, 0, 1, 1\nEND\n",
     "t.rc:3: expected the control's text, found number 1"},
    {"generic control without flags", kDialogHead + "CONTROL \"\", 1, \"Button\", 0, 0, 1, 1\nEND\n",
     "t.rc:4: expected ',', found 'END'"},
    {"empty class", kDialogHead + "CONTROL \"\", 1, \"\", 0, 0, 0, 1, 1\nEND\n", "t.rc:3: empty control class name"},
    {"duplicate control id", kDialogHead + "LTEXT \"a\", 1041, 0, 0, 1, 1\n\nCTEXT \"b\", 1041, 0, 0, 1, 1\nEND\n",
     "t.rc:5: duplicate id: control 1041 is already used at line 3"},
    {"dialog without END", kDialogHead + "LTEXT \"a\", 1, 0, 0, 1, 1\n", "t.rc:4: DIALOG 5 begun at line 1 has no END"},
    {"picture of unknown bitmap",
     "BITMAP 8 \"a.xpm\"\n" + kDialogHead + "PICTURE 8, -1, 0, 0, 1, 1\nPICTURE 9, -1, 0, 0, 1, 1\nEND\n",
     "t.rc:5: dialog 5 shows bitmap 9, which the script does not define"},
    {"duplicate dialog", kDialogHead + "END\n" + kDialogHead + "END\n",
     "t.rc:4: duplicate id: dialog 5 is already defined at line 1"},
    // Version blocks
    {"version part too large", "VERSIONINFO 1\nFILEVERSION 1, 70000, 0, 0\n",
     "t.rc:2: a version part must be 0 to 65535, not 70000"},
    {"version with three parts", "VERSIONINFO 1\nPRODUCTVERSION 1, 2, 3\nBEGIN\n",
     "t.rc:3: expected ',', found 'BEGIN'"},
    {"unknown file type", "VERSIONINFO 1\nFILETYPE VFT_DRV\n", "t.rc:2: unknown file type 'VFT_DRV'"},
    {"file type twice", "VERSIONINFO 1\nFILETYPE VFT_DLL\nFILETYPE VFT_APP\n", "t.rc:3: FILETYPE given twice"},
    {"unknown block", kVersionHead + "BLOCK \"FileInfo\"\n",
     "t.rc:3: unknown block \"FileInfo\" (expected \"StringFileInfo\" or \"VarFileInfo\")"},
    {"short table key", kVersionHead + "BLOCK \"StringFileInfo\"\nBEGIN\nBLOCK \"0409\"\n",
     "t.rc:5: string table key must be 8 hexadecimal digits, language then code page, such as \"040904B0\""},
    {"table key not hexadecimal", kVersionHead + "BLOCK \"StringFileInfo\"\nBEGIN\nBLOCK \"0409O4B0\"\n",
     "t.rc:5: string table key must be 8 hexadecimal digits, language then code page, such as \"040904B0\""},
    {"value name twice",
     kVersionHead +
         "BLOCK \"StringFileInfo\"\nBEGIN\nBLOCK \"040904B0\"\nBEGIN\nVALUE \"A\", \"1\"\nVALUE \"A\", \"2\"\n",
     "t.rc:8: value name given twice in one string table"},
    {"table key twice",
     kVersionHead + "BLOCK \"StringFileInfo\"\nBEGIN\nBLOCK \"040904B0\"\nBEGIN\nEND\nBLOCK \"040904b0\"\n",
     "t.rc:8: string table key given twice"},
    {"StringFileInfo twice", kVersionHead + "BLOCK \"StringFileInfo\"\nBEGIN\nEND\nBLOCK \"StringFileInfo\"\n",
     "t.rc:6: StringFileInfo given twice"},
    {"wrong translation name", kVersionHead + "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translations\", 0x0409, 0x04B0\n",
     "t.rc:5: expected \"Translation\""},
    {"empty translation list twice",
     kVersionHead + "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translation\"\nVALUE \"Translation\", 1, 2\n",
     "t.rc:6: Translation given twice"},
    {"translation without code page",
     kVersionHead + "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translation\", 0x0409\nEND\n",
     "t.rc:6: expected ',', found 'END'"},
    {"language too large", kVersionHead + "BLOCK \"VarFileInfo\"\nBEGIN\nVALUE \"Translation\", 0x10409, 0x04B0\n",
     "t.rc:5: a language must be 0 to 65535, not 66569"},
    {"version block without END", kVersionHead, "t.rc:3: expected BLOCK or END, found end of file"},
    {"duplicate version block", "VERSIONINFO 1\nBEGIN\nEND\nVERSIONINFO 1\nBEGIN\nEND\n",
     "t.rc:4: duplicate id: version block 1 is already defined at line 1"},
};

// gtest finds this overload by argument-dependent lookup, so a shown parameter prints as its case
// name rather than its whole source.
void PrintTo(const BrokenScript& broken, std::ostream* out) { *out << broken.name; }

class BrokenScriptTest : public testing::TestWithParam<BrokenScript> {};

// The parse must throw CompileError, since returning normally fails the test. Its what() must
// equal the message exactly, file and line included.
TEST_P(BrokenScriptTest, FailsWithFileLineAndReason) {
  try {
    parse_script(GetParam().source, "t.rc");
    FAIL() << "parsed without error";
  } catch (const win32_rc::CompileError& error) {
    EXPECT_EQ(GetParam().message, error.what());
  }
}

// Builds each test name from the case name, turning every character that is not a letter or digit
// into '_', as gtest names allow only those. The cast to unsigned char keeps std::isalnum defined
// for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Parser, BrokenScriptTest, testing::ValuesIn(kBrokenScripts), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
