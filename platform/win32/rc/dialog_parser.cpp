// Parser of DIALOG statements and their controls.
#include <map>
#include <string_view>

#include "statement_parsers.h"
#include "style_flags.h"

namespace win32_rc {

namespace {

// Coordinates and sizes are limited to the signed 16-bit range.
constexpr int64_t kMinCoordinate = -32768;
constexpr int64_t kMaxCoordinate = 32767;
// -1 is an accepted control id meaning "no id". Such controls skip the duplicate check in
// parse_dialog.
constexpr int64_t kNoControlId = -1;

struct Rect {
  int32_t x, y, cx, cy;
};

// x, y, cx, cy; `after_comma` when a comma precedes x as well.
Rect expect_rect(TokenStream& tokens, bool after_comma) {
  Rect rect{};
  // The parallel pointer and name arrays let one loop read the four numbers in order and name the
  // one that is wrong.
  int32_t* fields[] = {&rect.x, &rect.y, &rect.cx, &rect.cy};
  const char* names[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    // parse_dialog passes false because x follows the dialog id directly. Every control passes
    // true because a comma separates its id from x.
    if (i > 0 || after_comma) tokens.expect(TokenKind::Comma, "','");
    *fields[i] = static_cast<int32_t>(tokens.expect_number(names[i], kMinCoordinate, kMaxCoordinate));
  }
  return rect;
}

void place(Control& control, const Rect& rect) {
  control.x = rect.x;
  control.y = rect.y;
  control.cx = rect.cx;
  control.cy = rect.cy;
}

int32_t expect_control_id(TokenStream& tokens) {
  return static_cast<int32_t>(tokens.expect_number("a control id", kNoControlId, kMaxResourceId));
}

// The optional ", flags" that closes a shorthand control.
uint32_t optional_flags(TokenStream& tokens) { return tokens.accept(TokenKind::Comma) ? tokens.expect_flags() : 0; }

// A control statement that stands for one window class and type style: KEYWORD ["text",] id, x, y,
// cx, cy[, flags]. The style is the type style and the flags written, nothing implied: a combo box
// or edit field has no type style of its own, the flags give it.
struct Shorthand {
  std::string_view keyword;
  const char16_t* class_name;
  std::string_view type_style;  // a name of style_flags.cpp, or empty
  bool has_text;
};

// The keywords are all distinct, so at most one entry matches a statement. The table order sets
// the order of words in the "expected ..." message.
constexpr Shorthand kShorthands[] = {
    {"LTEXT", u"Static", "SS_LEFT", true},
    {"CTEXT", u"Static", "SS_CENTER", true},
    {"RTEXT", u"Static", "SS_RIGHT", true},
    {"GROUPBOX", u"Button", "BS_GROUPBOX", true},
    {"PUSHBUTTON", u"Button", "BS_PUSHBUTTON", true},
    {"DEFPUSHBUTTON", u"Button", "BS_DEFPUSHBUTTON", true},
    {"AUTOCHECKBOX", u"Button", "BS_AUTOCHECKBOX", true},
    {"AUTORADIOBUTTON", u"Button", "BS_AUTORADIOBUTTON", true},
    {"COMBOBOX", u"ComboBox", "", false},
    {"EDITTEXT", u"Edit", "", false},
};

Control parse_shorthand(TokenStream& tokens, const Shorthand& shorthand) {
  Control control;
  control.class_name = shorthand.class_name;
  if (shorthand.has_text) {
    control.text = tokens.expect_text("the control's text");
    tokens.expect(TokenKind::Comma, "','");
  }
  control.id = expect_control_id(tokens);
  place(control, expect_rect(tokens, true));
  // An empty type style adds nothing. For example, "LTEXT "Hi", 1, 0, 0, 40, 8" gets
  // kControlBaseStyle | SS_LEFT, while COMBOBOX gets kControlBaseStyle plus only the flags
  // written.
  const uint32_t type_style = shorthand.type_style.empty() ? 0 : *find_style_flag(shorthand.type_style);
  control.style = kControlBaseStyle | type_style | optional_flags(tokens);
  return control;
}

// "A, B, ... or END": the words a control statement may start with.
std::string control_keywords() {
  // Builds the list for the error message, e.g. "LTEXT, CTEXT, ..., EDITTEXT, PICTURE, CONTROL or
  // END".
  std::string words;
  for (const Shorthand& shorthand : kShorthands) words += std::string(shorthand.keyword) + ", ";
  return words + "PICTURE, CONTROL or END";
}

// PICTURE bitmap, id, x, y, cx, cy[, flags]
Control parse_picture(TokenStream& tokens) {
  Control control;
  control.class_name = u"Static";
  // The first number is the bitmap's resource id, which must lie in the resource id range. The
  // control id comes after it.
  control.image_id = static_cast<uint32_t>(tokens.expect_number("a bitmap id", kMinResourceId, kMaxResourceId));
  tokens.expect(TokenKind::Comma, "','");
  control.id = expect_control_id(tokens);
  place(control, expect_rect(tokens, true));
  control.style = kControlBaseStyle | kPictureStyle | optional_flags(tokens);
  return control;
}

// CONTROL text, id, class, flags, x, y, cx, cy
Control parse_generic_control(TokenStream& tokens) {
  Control control;
  control.text = tokens.expect_text("the control's text");
  tokens.expect(TokenKind::Comma, "','");
  control.id = expect_control_id(tokens);
  tokens.expect(TokenKind::Comma, "','");
  // The line is taken before the text is read so that an empty class name is reported at its own
  // line.
  const int class_line = tokens.peek().line;
  control.class_name = tokens.expect_text("the control's class name");
  if (control.class_name.empty()) tokens.fail(class_line, "empty control class name");
  tokens.expect(TokenKind::Comma, "','");
  // Unlike the shorthands, the generic form puts its flags before the rectangle, and they are not
  // optional.
  control.style = kControlBaseStyle | tokens.expect_flags();
  place(control, expect_rect(tokens, true));
  return control;
}

void parse_options(TokenStream& tokens, Dialog& dialog) {
  // Options may come in any order until BEGIN. Each flag is passed to tokens.once with the
  // option's starting line.
  bool has_style = false, has_caption = false, has_font = false;
  while (true) {
    const int line = tokens.peek().line;
    if (tokens.accept_word("STYLE")) {
      tokens.once(has_style, line, "STYLE");
      dialog.style = tokens.expect_flags();
    } else if (tokens.accept_word("CAPTION")) {
      tokens.once(has_caption, line, "CAPTION");
      dialog.caption = tokens.expect_text("the caption");
    } else if (tokens.accept_word("FONT")) {
      tokens.once(has_font, line, "FONT");
      // The point size must be 1 to 255 and is always followed by a comma and the face name.
      dialog.font_points = static_cast<uint32_t>(tokens.expect_number("the font size in points", 1, 255));
      tokens.expect(TokenKind::Comma, "','");
      dialog.font_face = tokens.expect_text("the font face");
    } else if (tokens.accept_word("BEGIN")) {
      return;
    } else {
      tokens.fail("expected STYLE, CAPTION, FONT or BEGIN, found " + describe(tokens.peek()));
    }
  }
}

}  // namespace

Dialog parse_dialog(TokenStream& tokens, int line) {
  Dialog dialog;
  dialog.line = line;
  dialog.id = static_cast<uint32_t>(tokens.expect_number("a dialog id", kMinResourceId, kMaxResourceId));
  const Rect rect = expect_rect(tokens, false);
  dialog.x = rect.x;
  dialog.y = rect.y;
  dialog.cx = rect.cx;
  dialog.cy = rect.cy;
  parse_options(tokens, dialog);

  // Maps each control id to the line where it was first used, so a duplicate can name the earlier
  // line.
  std::map<int32_t, int> control_lines;
  while (!tokens.accept_word("END")) {
    const int control_line = tokens.peek().line;
    Control control;
    const Shorthand* shorthand = nullptr;
    // accept_word consumes the keyword. The !shorthand guard stops any further keyword from being
    // taken once one has matched.
    for (const Shorthand& candidate : kShorthands) {
      if (!shorthand && tokens.accept_word(candidate.keyword)) shorthand = &candidate;
    }
    if (shorthand) {
      control = parse_shorthand(tokens, *shorthand);
    } else if (tokens.accept_word("PICTURE")) {
      control = parse_picture(tokens);
    } else if (tokens.accept_word("CONTROL")) {
      control = parse_generic_control(tokens);
    } else if (tokens.at_end()) {
      tokens.fail("DIALOG " + std::to_string(dialog.id) + " begun at line " + std::to_string(line) + " has no END");
    } else {
      tokens.fail("expected " + control_keywords() + ", found " + describe(tokens.peek()));
    }
    control.line = control_line;
    if (control.id != kNoControlId) {
      const auto [it, inserted] = control_lines.emplace(control.id, control_line);
      if (!inserted) {
        tokens.fail(control_line, "duplicate id: control " + std::to_string(control.id) + " is already used at line " +
                                      std::to_string(it->second));
      }
    }
    // Controls are kept in the order they are written in the script.
    dialog.controls.push_back(std::move(control));
  }
  return dialog;
}

}  // namespace win32_rc
