// The action script: parsed strictly, queued for the dialogs, and its runs checked.
#include "host/action_script.h"

#include <algorithm>
#include <cwctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <string_view>

#include <commctrl.h>
#include <win32_stub/state.h>

#include "host/text_input.h"

namespace {

using Kind = mfc_stub::User_Action::Kind;

// The template given to the section made for actions that come before any "dialog" line.
constexpr UINT kFirstDialog = 101;

struct Action_Shape {
  std::string_view name;
  Kind kind;
  size_t words;  // the action's own word included
  // The expected form quoted in the message when a line has the wrong number of words.
  const char* usage;
};

// Searched in order by a line's first word; a line must have exactly `words` words.
constexpr Action_Shape kActions[] = {
    {"click", Kind::click, 2, "click ID"},
    {"check", Kind::check, 2, "check ID"},
    {"uncheck", Kind::uncheck, 2, "uncheck ID"},
    {"select", Kind::select, 3, "select ID INDEX"},
    {"type", Kind::type, 3, "type ID TEXT"},
    {"drag", Kind::drag_slider, 3, "drag ID POSITION"},
    {"release", Kind::release_slider, 2, "release ID"},
    {"closeup", Kind::close_up, 2, "closeup ID"},
    {"ok", Kind::ok, 1, "ok"},
    {"cancel", Kind::cancel, 1, "cancel"},
    {"escape", Kind::escape, 1, "escape"},
    {"help", Kind::help_key, 1, "help"},
};

// These actions end the innermost open section, as they close its dialog.
bool closes(Kind kind) { return kind == Kind::ok || kind == Kind::cancel || kind == Kind::escape; }

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// A typed text: printable characters as they stand, "\b" a backspace, "\s" a space, "\\" a
// backslash. Empty, with `error` set, for anything else.
std::wstring typed_text(std::string_view word, std::string& error) {
  std::wstring text;
  for (size_t at = 0; at < word.size(); ++at) {
    const char c = word[at];
    // Space and control characters are refused here, so a space must be written as "\s"; "a\sb"
    // gives L"a b".
    if (c <= ' ' || c > '~') {
      error = "a typed text takes printable ASCII only";
      return L"";
    }
    if (c != '\\') {
      text += static_cast<wchar_t>(c);
      continue;
    }
    // A backslash at the end of the word reads as '\0' and so falls into the message below.
    const char escaped = at + 1 < word.size() ? word[++at] : '\0';
    if (escaped != 'b' && escaped != 's' && escaped != '\\') {
      error = "in a typed text \\ is followed by b (backspace), s (space) or \\, not " + quoted(word);
      return L"";
    }
    text += escaped == 'b' ? L'\b' : escaped == 's' ? L' ' : L'\\';
  }
  return text;
}

// The action of one line's words, or a message about them.
std::optional<mfc_stub::User_Action> read_action(const std::vector<std::string_view>& words, std::string& error) {
  const auto shape =
      std::find_if(std::begin(kActions), std::end(kActions), [&](const Action_Shape& s) { return s.name == words[0]; });
  if (shape == std::end(kActions)) {
    error = "unknown action " + quoted(words[0]);
    return std::nullopt;
  }
  // "select 5" has 2 words where 3 are needed, giving: expected "select ID INDEX".
  if (words.size() != shape->words) {
    error = std::string("expected \"") + shape->usage + "\"";
    return std::nullopt;
  }
  mfc_stub::User_Action action{};
  action.kind = shape->kind;
  int64_t number = 0;
  // In every shape of two or more words the second word is the control id; ok, cancel, escape and
  // help keep id 0.
  if (shape->words >= 2) {
    if (!read_whole_number(words[1], 1, 65535, number)) {
      error = "a control id is a whole number from 1 to 65535, not " + quoted(words[1]);
      return std::nullopt;
    }
    action.id = static_cast<int>(number);
  }
  if (shape->kind == Kind::select) {
    // Only the lower bound is checked here; unreachable compares the index with the combo box's
    // item count when the action is played.
    if (!read_whole_number(words[2], 0, INT32_MAX, number)) {
      error = "an item index is a whole number from 0 up, not " + quoted(words[2]);
      return std::nullopt;
    }
    action.value = static_cast<int>(number);
  } else if (shape->kind == Kind::drag_slider) {
    if (!read_whole_number(words[2], INT32_MIN, INT32_MAX, number)) {
      error = "a slider position is a whole number from -2147483648 to 2147483647, not " + quoted(words[2]);
      return std::nullopt;
    }
    action.value = static_cast<int>(number);
  } else if (shape->kind == Kind::type) {
    action.text = typed_text(words[2], error);
    // typed_text returns an empty text when it fails, having set `error`, so an empty text ends
    // the read.
    if (action.text.empty()) return std::nullopt;
  }
  return action;
}

// The section's own description for messages: "dialog 133 (line 9)".
std::string section_name(const Action_Section& section) {
  return "dialog " + std::to_string(section.template_id) +
         (section.line == 0 ? std::string(" (from the start)") : " (line " + std::to_string(section.line) + ")");
}

// The class of the control an action needs and the name a message gives it; null: the action
// needs none of its own.
struct Control_Kind {
  const wchar_t* class_name;
  const char* name;
};

Control_Kind control_kind(Kind kind) {
  switch (kind) {
    case Kind::click:
    case Kind::check:
    case Kind::uncheck:
    case Kind::ok:
    case Kind::cancel:
      return {L"Button", "button"};
    case Kind::select:
    case Kind::close_up:
      return {L"ComboBox", "combo box"};
    case Kind::type:
      return {L"Edit", "edit box"};
    case Kind::drag_slider:
    case Kind::release_slider:
      return {TRACKBAR_CLASSW, "slider"};
    // Escape and help need no control of their own, as they are keys sent to the dialog.
    default:
      return {nullptr, nullptr};
  }
}

bool same_class(std::wstring_view a, std::wstring_view b) {
  // Class names are compared without regard to case, so "button" matches "Button".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

// Why the user cannot do the action in `dialog`; empty when the user can. OK and Cancel need their
// button only when the dialog has one (else they are the Enter and Escape keys).
std::string unreachable(HWND dialog, UINT template_id, Kind kind, int id, int item) {
  const Control_Kind needed = control_kind(kind);
  if (needed.class_name == nullptr) return "";
  // OK and Cancel carry no id of their own and look for the dialog's IDOK and IDCANCEL.
  const int control_id = kind == Kind::ok ? IDOK : kind == Kind::cancel ? IDCANCEL : id;
  const std::string control = "control " + std::to_string(control_id) + " of dialog " + std::to_string(template_id);
  const HWND window = GetDlgItem(dialog, control_id);
  // A dialog without an OK or Cancel button still takes Enter or Escape.
  if (window == nullptr && (kind == Kind::ok || kind == Kind::cancel)) return "";
  if (window == nullptr) return "dialog " + std::to_string(template_id) + " has no control " + std::to_string(id);
  const std::optional<win32_stub::WindowInfo> info = win32_stub::window_info(window);
  if (!info || !same_class(info->className, needed.class_name)) return control + " is no " + needed.name;
  if (!info->enabled || !info->visible) return control + " is disabled or hidden";
  // Only select uses `item`; an index equal to CB_GETCOUNT is already past the last item.
  if (kind == Kind::select && item >= SendMessageW(window, CB_GETCOUNT, 0, 0)) {
    return control + " has no item " + std::to_string(item);
  }
  return "";
}

}  // namespace

// Sections nest: "dialog N" opens a section on `open`, each action goes to the innermost open
// section, and ok, cancel or escape closes it. For "dialog 133, click 5, dialog 140, ok, ok",
// 140's ok closes 140 and the second ok closes 133.
std::optional<std::vector<Action_Section>> parse_action_script(std::string_view text, std::string& error) {
  if (text.size() > kActionScriptMaxBytes) {
    error = "the action script is larger than " + std::to_string(kActionScriptMaxBytes) + " bytes";
    return std::nullopt;
  }
  std::vector<Action_Section> sections;
  std::vector<size_t> open;  // the sections whose dialogs are open, innermost last
  size_t actions = 0;
  Text_Lines lines(text, kActionScriptMaxLineBytes);
  std::string_view line;
  for (;;) {
    const Text_Lines::Next next = lines.next(line, error);
    if (next == Text_Lines::Next::bad) return std::nullopt;
    if (next == Text_Lines::Next::end) break;
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty()) continue;
    if (words[0] == "dialog") {
      int64_t id = 0;
      if (words.size() != 2 || !read_whole_number(words[1], 1, 65535, id)) {
        error = lines.where() + "expected \"dialog N\" with a template number from 1 to 65535";
        return std::nullopt;
      }
      // Checked before the section is added, so the limit itself is allowed.
      if (sections.size() == kActionScriptMaxSections) {
        error = lines.where() + "a script holds at most " + std::to_string(kActionScriptMaxSections) + " dialogs";
        return std::nullopt;
      }
      open.push_back(sections.size());
      sections.push_back(Action_Section{static_cast<UINT>(id), lines.number(), {}, {}});
      continue;
    }
    // Counted across all sections; "dialog" lines are not counted.
    if (actions == kActionScriptMaxActions) {
      error = lines.where() + "a script holds at most " + std::to_string(kActionScriptMaxActions) + " actions";
      return std::nullopt;
    }
    std::string message;
    std::optional<mfc_stub::User_Action> action = read_action(words, message);
    if (!action) {
      error = lines.where() + message;
      return std::nullopt;
    }
    // Only before the first section; once sections exist and all are closed, the check below
    // refuses the action.
    if (sections.empty()) {
      open.push_back(0);
      sections.push_back(Action_Section{kFirstDialog, 0, {}, {}});
    }
    if (open.empty()) {
      error = lines.where() + "every dialog is closed by now; \"dialog N\" opens one";
      return std::nullopt;
    }
    const Kind kind = action->kind;
    sections[open.back()].actions.push_back(std::move(*action));
    sections[open.back()].lines.push_back(lines.number());
    ++actions;
    if (closes(kind)) open.pop_back();
  }
  // The message names the innermost section still open.
  if (!open.empty()) {
    error = "the actions for " + section_name(sections[open.back()]) + " end without ok, cancel or escape";
    return std::nullopt;
  }
  return sections;
}

std::optional<std::vector<Action_Section>> read_action_script(const std::filesystem::path& file, std::string& error) {
  std::string text;
  const Text_File_Read read = read_text_file(file, kActionScriptMaxBytes, "action script", text, error);
  // A missing file gets this message; read_text_file's other failures keep the message it set.
  if (read == Text_File_Read::missing) error = "cannot open the action script " + file.string();
  if (read != Text_File_Read::read) return std::nullopt;
  std::optional<std::vector<Action_Section>> sections = parse_action_script(text, error);
  if (!sections) error = file.string() + ", " + error;
  return sections;
}

// Before each action an inspect step checks that the user could do it. The first failure is kept
// in the shared string, and every later step then clicks Cancel so that the dialog closes. The
// caller reads the string after the dialogs have run.
std::shared_ptr<const std::string> queue_action_sections(const std::vector<Action_Section>& sections) {
  auto failure = std::make_shared<std::string>();
  for (const Action_Section& section : sections) {
    std::vector<mfc_stub::User_Action> guarded;
    for (size_t index = 0; index < section.actions.size(); ++index) {
      const mfc_stub::User_Action& action = section.actions[index];
      const std::string where = "line " + std::to_string(section.lines[index]) + ": ";
      const UINT template_id = section.template_id;
      guarded.push_back(mfc_stub::inspect(
          [failure, where, template_id, kind = action.kind, id = action.id, item = action.value](HWND dialog) {
            if (failure->empty()) {
              const std::string why = unreachable(dialog, template_id, kind, id, item);
              if (!why.empty()) *failure = where + why;
            }
            // Escape, as the user who cannot go on.
            if (!failure->empty()) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
          }));
      guarded.push_back(action);
    }
    // Queued per template, in section order, so two sections of one template play on its first and
    // second opening.
    mfc_stub::queue_actions(section.template_id, std::move(guarded));
  }
  return failure;
}

std::string check_action_runs(const std::vector<Action_Section>& sections,
                              const std::vector<mfc_stub::Modal_Run>& runs) {
  // The k-th run of a template played the k-th section of that template.
  std::map<UINT, std::vector<const mfc_stub::Modal_Run*>> runs_by_template;
  // Runs keep their order within a template, so the k-th entry is the k-th opening.
  for (const mfc_stub::Modal_Run& run : runs) runs_by_template[run.templateId].push_back(&run);
  std::map<UINT, size_t> used;
  for (const Action_Section& section : sections) {
    const std::vector<const mfc_stub::Modal_Run*>& of_template = runs_by_template[section.template_id];
    // `used` counts the sections per template; the loop below compares it with the openings.
    const size_t index = used[section.template_id]++;
    const std::string name = "the actions for " + section_name(section);
    if (index >= of_template.size()) return name + " were not played: the dialog did not open";
    const mfc_stub::Modal_Run& run = *of_template[index];
    // ranDry: the dialog still waited for input after the section's last action.
    if (run.ranDry) return name + " ran out with the dialog open";
    // Each action was queued after its look at the dialog.
    if (run.played < 2 * section.actions.size()) {
      // The played count is halved, as each action was played after its inspect step.
      return name + " were played only in part (" + std::to_string(run.played / 2) + " of " +
             std::to_string(section.actions.size()) + "): the dialog closed earlier";
    }
  }
  for (const auto& [template_id, of_template] : runs_by_template) {
    // Openings beyond the sections of their template had no actions queued for them.
    if (of_template.size() > used[template_id]) {
      return "dialog " + std::to_string(template_id) + " opened more often than the action script provides for";
    }
  }
  return "";
}
