// Parser of VERSIONINFO statements: fixed numbers, string tables and translations.
#include <set>

#include "hex_digit.h"
#include "statement_parsers.h"
#include "style_flags.h"

namespace win32_rc {

namespace {

// The limit of every 16-bit field here: version parts, languages and code pages.
constexpr int64_t kMaxWord = 0xFFFF;

// a, b, c, d as the two 32-bit halves of a version number.
void expect_version_number(TokenStream& tokens, uint32_t& ms, uint32_t& ls) {
  uint32_t parts[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0) tokens.expect(TokenKind::Comma, "','");
    parts[i] = static_cast<uint32_t>(tokens.expect_number("a version part", 0, kMaxWord));
  }
  // Each part is at most 0xFFFF, so the halves never overlap. For example, FILEVERSION 1,2,3,4
  // gives ms 0x00010002 and ls 0x00030004.
  ms = parts[0] << 16 | parts[1];
  ls = parts[2] << 16 | parts[3];
}

// "LLLLCCCC": language and code page as eight hexadecimal digits.
uint32_t expect_table_key(TokenStream& tokens) {
  // The line is taken before the key text is consumed, so a bad key is reported on its own line.
  const int line = tokens.peek().line;
  const std::string key = tokens.expect_utf8_text("a string table key");
  uint32_t value = 0;
  bool valid = key.size() == 8;
  for (char c : key) {
    const int digit = hex_digit(c);
    valid = valid && digit >= 0;
    // The loop runs over every character even after an invalid one. Masking the -1 of a non-hex
    // digit with 0xF keeps the shift defined, and the value is discarded when `valid` is false.
    // For example, "040904B0" gives 0x040904B0.
    value = value << 4 | static_cast<uint32_t>(digit & 0xF);
  }
  if (!valid)
    tokens.fail(line, "string table key must be 8 hexadecimal digits, language then code page, such as \"040904B0\"");
  return value;
}

// BEGIN VALUE "key", "value" ... END, after BLOCK "LLLLCCCC".
VersionTable parse_string_table(TokenStream& tokens, uint32_t key) {
  VersionTable table;
  table.key = key;
  tokens.expect_word("BEGIN");
  // Value names must be unique within this table only; two tables may repeat a name.
  std::set<std::u16string> keys;
  while (!tokens.accept_word("END")) {
    const int line = tokens.peek().line;
    if (!tokens.accept_word("VALUE")) tokens.fail("expected VALUE or END, found " + describe(tokens.peek()));
    std::u16string key = tokens.expect_text("a value name");
    // An empty name is rejected before the comma and value are read.
    if (key.empty()) tokens.fail(line, "empty value name");
    tokens.expect(TokenKind::Comma, "','");
    std::u16string value = tokens.expect_text("a value");
    // The duplicate check comes after the value has been read, yet it uses the line of VALUE.
    // Names are compared exactly, unit by unit, with case counting.
    if (!keys.insert(key).second) tokens.fail(line, "value name given twice in one string table");
    table.pairs.emplace_back(std::move(key), std::move(value));
  }
  return table;
}

// BLOCK "StringFileInfo" BEGIN BLOCK "LLLLCCCC" ... END
void parse_string_file_info(TokenStream& tokens, VersionInfo& version) {
  tokens.expect_word("BEGIN");
  while (!tokens.accept_word("END")) {
    const int line = tokens.peek().line;
    if (!tokens.accept_word("BLOCK")) tokens.fail("expected BLOCK or END, found " + describe(tokens.peek()));
    const uint32_t key = expect_table_key(tokens);
    // Keys are compared against every table already parsed. StringFileInfo is allowed once, so
    // this covers the whole statement.
    for (const VersionTable& other : version.tables) {
      if (other.key == key) tokens.fail(line, "string table key given twice");
    }
    version.tables.push_back(parse_string_table(tokens, key));
  }
}

// BLOCK "VarFileInfo" BEGIN VALUE "Translation"[, language, code page...] END; the value without
// pairs is an empty list.
void parse_var_file_info(TokenStream& tokens, VersionInfo& version) {
  tokens.expect_word("BEGIN");
  while (!tokens.accept_word("END")) {
    const int line = tokens.peek().line;
    if (!tokens.accept_word("VALUE")) tokens.fail("expected VALUE or END, found " + describe(tokens.peek()));
    // The name must be exactly "Translation", with case counting.
    if (tokens.expect_utf8_text("\"Translation\"") != "Translation") tokens.fail(line, "expected \"Translation\"");
    // A second VALUE line is rejected even when the first had no pairs. emplace() makes that first
    // one an engaged, empty list.
    if (version.translations) tokens.fail(line, "Translation given twice");
    version.translations.emplace();
    // Pairs are read for as long as a comma follows. Each pair packs the language in the low 16
    // bits and the code page in the high 16 bits. For example, 0x0409, 1200 gives 0x04B00409.
    while (tokens.peek().kind == TokenKind::Comma) {
      tokens.expect(TokenKind::Comma, "','");
      const auto language = static_cast<uint32_t>(tokens.expect_number("a language", 0, kMaxWord));
      tokens.expect(TokenKind::Comma, "','");
      const auto code_page = static_cast<uint32_t>(tokens.expect_number("a code page", 0, kMaxWord));
      version.translations->push_back(language | code_page << 16);
    }
  }
}

// Options come in any order, each at most once, and BEGIN ends them. None is required; an absent
// option leaves its fields as VersionInfo initialised them.
void parse_options(TokenStream& tokens, VersionInfo& version) {
  bool has_file_version = false, has_product_version = false, has_file_type = false;
  while (true) {
    const int line = tokens.peek().line;
    if (tokens.accept_word("FILEVERSION")) {
      tokens.once(has_file_version, line, "FILEVERSION");
      expect_version_number(tokens, version.file_version_ms, version.file_version_ls);
    } else if (tokens.accept_word("PRODUCTVERSION")) {
      tokens.once(has_product_version, line, "PRODUCTVERSION");
      expect_version_number(tokens, version.product_version_ms, version.product_version_ls);
    } else if (tokens.accept_word("FILETYPE")) {
      tokens.once(has_file_type, line, "FILETYPE");
      const std::string name = tokens.expect_any_word("a file type");
      const auto value = find_file_type(name);
      if (!value) tokens.fail(line, "unknown file type '" + name + "'");
      version.file_type = *value;
    } else if (tokens.accept_word("BEGIN")) {
      return;
    } else {
      tokens.fail("expected FILEVERSION, PRODUCTVERSION, FILETYPE or BEGIN, found " + describe(tokens.peek()));
    }
  }
}

}  // namespace

// `line` is stored as given. The id is the first token, limited to kMinResourceId to
// kMaxResourceId, and the options follow it up to BEGIN.
VersionInfo parse_version(TokenStream& tokens, int line) {
  VersionInfo version;
  version.line = line;
  version.id = static_cast<uint32_t>(tokens.expect_number("a version block id", kMinResourceId, kMaxResourceId));
  parse_options(tokens, version);
  bool has_strings = false, has_translations = false;
  while (!tokens.accept_word("END")) {
    const int block_line = tokens.peek().line;
    if (!tokens.accept_word("BLOCK")) tokens.fail("expected BLOCK or END, found " + describe(tokens.peek()));
    // Block names are compared exactly, with case counting; each of the two may appear at most
    // once, in either order.
    const std::string name = tokens.expect_utf8_text("a block name");
    if (name == "StringFileInfo") {
      tokens.once(has_strings, block_line, name);
      parse_string_file_info(tokens, version);
    } else if (name == "VarFileInfo") {
      tokens.once(has_translations, block_line, name);
      parse_var_file_info(tokens, version);
    } else {
      tokens.fail(block_line, "unknown block \"" + name + "\" (expected \"StringFileInfo\" or \"VarFileInfo\")");
    }
  }
  return version;
}

}  // namespace win32_rc
