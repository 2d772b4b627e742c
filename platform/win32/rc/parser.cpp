// Top level of the script parser: statements, string tables, bitmaps, and the checks across them.
#include "parser.h"

#include <map>

#include "statement_parsers.h"

namespace win32_rc {

namespace {

// Remembers the line of each id of one resource kind and rejects a second definition.
class IdRegistry {
 public:
  // Each resource kind has its own registry, so a string and a dialog may share a number. Only a
  // repeat within one kind fails.
  explicit IdRegistry(std::string kind) : kind_(std::move(kind)) {}

  // On a duplicate, emplace keeps the first line, so the message points at the earlier definition.
  void add(const TokenStream& tokens, uint32_t id, int line) {
    const auto [it, inserted] = lines_.emplace(id, line);
    if (!inserted) {
      tokens.fail(line, "duplicate id: " + kind_ + " " + std::to_string(id) + " is already defined at line " +
                            std::to_string(it->second));
    }
  }
  bool contains(uint32_t id) const { return lines_.count(id) != 0; }

 private:
  std::string kind_;
  std::map<uint32_t, int> lines_;
};

// expect_number bounds the id to kMinResourceId..kMaxResourceId, 1 to 65535, so the cast never
// truncates.
uint32_t expect_resource_id(TokenStream& tokens, std::string_view what) {
  return static_cast<uint32_t>(tokens.expect_number(what, kMinResourceId, kMaxResourceId));
}

void parse_string_table(TokenStream& tokens, Script& script, IdRegistry& ids) {
  tokens.expect_word("BEGIN");
  while (!tokens.accept_word("END")) {
    StringEntry entry;
    entry.line = tokens.peek().line;
    // This check comes before expect_resource_id, so a stray token inside the table gets a message
    // that also offers END.
    if (tokens.peek().kind != TokenKind::Number) {
      tokens.fail("expected a string id or END, found " + describe(tokens.peek()));
    }
    entry.id = expect_resource_id(tokens, "a string id");
    entry.text = tokens.expect_text("the string's text");
    // The id is registered only after its text is read, so a duplicate is reported for an entry
    // that is otherwise well formed.
    ids.add(tokens, entry.id, entry.line);
    script.strings.push_back(std::move(entry));
  }
}

// This runs after the whole script is read, so a picture may name a bitmap defined further down.
// An image_id of 0 means no picture and is skipped.
void check_pictures(const TokenStream& tokens, const Script& script, const IdRegistry& bitmaps) {
  for (const Dialog& dialog : script.dialogs) {
    for (const Control& control : dialog.controls) {
      if (control.image_id != 0 && !bitmaps.contains(control.image_id)) {
        tokens.fail(control.line, "dialog " + std::to_string(dialog.id) + " shows bitmap " +
                                      std::to_string(control.image_id) + ", which the script does not define");
      }
    }
  }
}

}  // namespace

Script parse_script(std::string_view source, const std::string& file) {
  TokenStream tokens(tokenize(source, file), file);
  Script script;
  // One registry per kind covers every block of that kind. A string id repeated in a second
  // STRINGTABLE is therefore still a duplicate.
  IdRegistry strings("string"), bitmaps("bitmap"), dialogs("dialog"), versions("version block");
  while (!tokens.at_end()) {
    // The keyword's line is read before accept_word consumes the keyword. It becomes the
    // resource's line and the line of its duplicate message.
    const int line = tokens.peek().line;
    if (tokens.accept_word("STRINGTABLE")) {
      parse_string_table(tokens, script, strings);
    } else if (tokens.accept_word("BITMAP")) {
      BitmapEntry entry;
      entry.line = line;
      entry.id = expect_resource_id(tokens, "a bitmap id");
      entry.file = tokens.expect_utf8_text("the bitmap's file name");
      // Only an empty name is rejected here. The file is not opened.
      if (entry.file.empty()) tokens.fail(line, "empty bitmap file name");
      bitmaps.add(tokens, entry.id, line);
      script.bitmaps.push_back(std::move(entry));
    } else if (tokens.accept_word("DIALOG")) {
      Dialog dialog = parse_dialog(tokens, line);
      dialogs.add(tokens, dialog.id, line);
      script.dialogs.push_back(std::move(dialog));
    } else if (tokens.accept_word("VERSIONINFO")) {
      VersionInfo version = parse_version(tokens, line);
      versions.add(tokens, version.id, line);
      script.versions.push_back(std::move(version));
    } else {
      tokens.fail("expected STRINGTABLE, BITMAP, DIALOG or VERSIONINFO, found " + describe(tokens.peek()));
    }
  }
  // The picture check runs last because it needs every bitmap registered.
  check_pictures(tokens, script, bitmaps);
  return script;
}

}  // namespace win32_rc
