// The action script of plothost configure: parsed strictly into the class library's user actions,
// section by dialog, hostile scripts refused naming the line, and the dialogs' runs checked
// against it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/action_script.h"
#include "host/test_support/temp_layout.h"

namespace {

using Kind = mfc_stub::User_Action::Kind;

// A section as one text: "133@4: click 1031, type 1036 '-7', ok".
std::string shown(const Action_Section& section) {
  // Indexed by static_cast<int>(action.kind), so entry n names the enumerator with value n; if
  // Kind is reordered or extended, this table must change to match.
  static const char* const kNames[] = {"click",   "check", "uncheck", "select", "type", "drag",   "release",
                                       "closeup", "ok",    "cancel",  "escape", "help", "inspect"};
  std::ostringstream out;
  // The line is 0 for the section of dialog 101 that starts without a dialog line, so it prints as
  // "101@0".
  out << section.template_id << "@" << section.line << ":";
  for (const mfc_stub::User_Action& action : section.actions) {
    out << " " << kNames[static_cast<int>(action.kind)];
    // An id of 0 marks an action with no control (ok, cancel, escape, help), which prints without
    // one.
    if (action.id != 0) out << " " << action.id;
    // Only select and drag carry a value: the item index or the slider position.
    if (action.kind == Kind::select || action.kind == Kind::drag_slider) out << " " << action.value;
    if (action.kind == Kind::type) {
      out << " '";
      // A backspace prints as <bs>; every other character fits in a char, because a typed text
      // takes printable ASCII only.
      for (wchar_t c : action.text) out << (c == L'\b' ? std::string("<bs>") : std::string(1, static_cast<char>(c)));
      out << "'";
    }
  }
  return out.str();
}

// A refused script fails the calling test with the parser's error and gives an empty list.
std::vector<std::string> parsed(const std::string& text) {
  std::string error;
  const std::optional<std::vector<Action_Section>> sections = parse_action_script(text, error);
  EXPECT_TRUE(sections) << error;
  std::vector<std::string> lines;
  if (sections) {
    for (const Action_Section& section : *sections) lines.push_back(shown(section));
  }
  return lines;
}

TEST(ActionScript, EveryActionInTheDialogItIsFor) {
  EXPECT_EQ(parsed("# the custom properties\n"
                   "click 1001\ncheck 1021\nuncheck 1005\nselect 1002 3\ncloseup 1008\nhelp\n"
                   "\n"
                   "  click 1032   # paper configuration\n"
                   "dialog 133\n"
                   "type 1036 -7\ndrag 1039 20\nrelease 1040\ncancel\n"
                   "click 1032\n"
                   "dialog 133\n"
                   "escape\n"
                   "select 1012 2\n"
                   "ok\n"),
            (std::vector<std::string>{
                "101@0: click 1001 check 1021 uncheck 1005 select 1002 3 closeup 1008 help click 1032 click 1032 "
                "select 1012 2 ok",
                "133@10: type 1036 '-7' drag 1039 20 release 1040 cancel",
                "133@16: escape",
            }));
}

TEST(ActionScript, EachActionKeepsItsLine) {
  std::string error;
  const std::optional<std::vector<Action_Section>> sections =
      parse_action_script("# lines\nclick 1032\ndialog 133\n\nok\nselect 1012 1  # gamma\nok\n", error);
  ASSERT_TRUE(sections) << error;
  ASSERT_EQ(sections->size(), 2u);
  EXPECT_EQ((*sections)[0].lines, (std::vector<size_t>{2, 6, 7}));
  EXPECT_EQ((*sections)[1].lines, (std::vector<size_t>{5}));
}

TEST(ActionScript, ADialogLineMayOpenTheFirstDialogAndNestOthers) {
  EXPECT_EQ(parsed("dialog 101\nclick 1032\ndialog 133\nclick 1031\nok\nok\n"),
            (std::vector<std::string>{"101@1: click 1032 ok", "133@3: click 1031 ok"}));
  EXPECT_EQ(parsed("ok\ndialog 101\ncancel\n"), (std::vector<std::string>{"101@0: ok", "101@2: cancel"}));
}

TEST(ActionScript, TypedTextsTakeBackspacesSpacesAndBackslashes) {
  EXPECT_EQ(parsed("dialog 133\ntype 1036 12\\b\\b+5\ntype 1033 a\\sb\\\\\nok\n"),
            (std::vector<std::string>{"133@1: type 1036 '12<bs><bs>+5' type 1033 'a b\\' ok"}));
}

// A control id runs from 1 to 65535, an item index from 0 to 2147483647, and a slider position
// over the whole signed 32-bit range.
TEST(ActionScript, NumbersAtTheEndsOfTheirRanges) {
  EXPECT_EQ(
      parsed("click 1\nclick 65535\nselect 5 0\nselect 5 2147483647\ndrag 7 -2147483648\ndrag 7 2147483647\nok\n"),
      (std::vector<std::string>{"101@0: click 1 click 65535 select 5 0 select 5 2147483647 drag 7 -2147483648 "
                                "drag 7 2147483647 ok"}));
}

// The script text, with the exact error message it must produce.
struct Hostile_Script {
  std::string text;
  std::string error;
};

TEST(ActionScript, HostileScriptsAreRefusedNamingTheLine) {
  // Errors that belong to a line begin with "line N:"; the script-wide ones (a section left open,
  // the size limit) have no line. The NUL case passes a length so that the string keeps its
  // embedded NUL. The long line is 12 bytes of "click 1001 #" and 1013 x's, 1025 bytes in all, one
  // over the limit. The oversized script is all blank lines, so only the size check can refuse it.
  const Hostile_Script cases[] = {
      {"press 1001\nok\n", "line 1: unknown action \"press\""},
      {"OK\n", "line 1: unknown action \"OK\""},
      {"click\nok\n", "line 1: expected \"click ID\""},
      {"click 1001 1002\nok\n", "line 1: expected \"click ID\""},
      {"select 1002\nok\n", "line 1: expected \"select ID INDEX\""},
      {"type 1036\nok\n", "line 1: expected \"type ID TEXT\""},
      {"type 1036 1 2\nok\n", "line 1: expected \"type ID TEXT\""},
      {"ok now\n", "line 1: expected \"ok\""},
      {"click 0\nok\n", "line 1: a control id is a whole number from 1 to 65535, not \"0\""},
      {"click 65536\nok\n", "line 1: a control id is a whole number from 1 to 65535, not \"65536\""},
      {"click OK\nok\n", "line 1: a control id is a whole number from 1 to 65535, not \"OK\""},
      {"click 99999999999999999999\nok\n",
       "line 1: a control id is a whole number from 1 to 65535, not \"99999999999999999999\""},
      {"select 1002 -1\nok\n", "line 1: an item index is a whole number from 0 up, not \"-1\""},
      {"select 1002 2147483648\nok\n", "line 1: an item index is a whole number from 0 up, not \"2147483648\""},
      {"drag 1034 2147483648\nok\n",
       "line 1: a slider position is a whole number from -2147483648 to 2147483647, not \"2147483648\""},
      {"drag 1034 +5\nok\n", "line 1: a slider position is a whole number from -2147483648 to 2147483647, not \"+5\""},
      {"type 1036 \\x\nok\n", "line 1: in a typed text \\ is followed by b (backspace), s (space) or \\, not \"\\x\""},
      {"type 1036 5\\\nok\n", "line 1: in a typed text \\ is followed by b (backspace), s (space) or \\, not \"5\\\""},
      {"type 1036 \xc3\xa9\nok\n", "line 1: a typed text takes printable ASCII only"},
      {"dialog\nok\n", "line 1: expected \"dialog N\" with a template number from 1 to 65535"},
      {"dialog 0\nok\n", "line 1: expected \"dialog N\" with a template number from 1 to 65535"},
      {"dialog 101 133\nok\n", "line 1: expected \"dialog N\" with a template number from 1 to 65535"},
      {"click 1032\ndialog 133\nok\n", "the actions for dialog 101 (from the start) end without ok, cancel or escape"},
      {"dialog 133\ndialog 101\nok\n", "the actions for dialog 133 (line 1) end without ok, cancel or escape"},
      {"click 1032\ndialog 133\nclick 1031\n", "the actions for dialog 133 (line 2) end without ok, cancel or escape"},
      {"dialog 133\n", "the actions for dialog 133 (line 1) end without ok, cancel or escape"},
      {"ok\nclick 1001\n", "line 2: every dialog is closed by now; \"dialog N\" opens one"},
      {"dialog 101\ncancel\n\nok\n", "line 4: every dialog is closed by now; \"dialog N\" opens one"},
      {std::string("click 1\0\nok\n", 11), "line 1: a NUL byte"},
      {"click 1001 #" + std::string(1013, 'x') + "\nok\n", "line 1: longer than 1024 bytes"},
      {std::string(kActionScriptMaxBytes + 1, '\n'), "the action script is larger than 65536 bytes"},
  };
  // The trace is cut to 60 characters, so the long cases do not flood the output.
  for (const Hostile_Script& hostile : cases) {
    SCOPED_TRACE(hostile.text.substr(0, 60));
    std::string error;
    EXPECT_FALSE(parse_action_script(hostile.text, error));
    EXPECT_EQ(error, hostile.error);
  }
}

// A script of only comments and blank lines is accepted with no sections; the dialog is not
// required to be closed.
TEST(ActionScript, AnEmptyScriptHasNoSections) { EXPECT_EQ(parsed("# nothing to do\n\n"), std::vector<std::string>{}); }

TEST(ActionScript, TheCountsOfActionsAndDialogsAreBounded) {
  std::string actions;
  for (size_t i = 1; i < kActionScriptMaxActions; ++i) actions += "help\n";
  std::string error;
  EXPECT_TRUE(parse_action_script(actions + "ok\n", error)) << error;
  EXPECT_FALSE(parse_action_script(actions + "help\nok\n", error));
  EXPECT_EQ(error, "line 10001: a script holds at most 10000 actions");

  std::string dialogs;
  for (size_t i = 0; i < kActionScriptMaxSections; ++i) dialogs += "dialog 133\nok\n";
  EXPECT_TRUE(parse_action_script(dialogs, error)) << error;
  EXPECT_FALSE(parse_action_script(dialogs + "dialog 101\nok\n", error));
  EXPECT_EQ(error, "line 201: a script holds at most 100 dialogs");
}

// A read from a file puts the file's path before "line N"; a missing file has an error of its own,
// and a last line without a newline is still read.
TEST(ActionScript, AScriptFileNamesItselfInItsErrors) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("user.actions", "click 1001\nok\nclick 1\n");
  std::string error;
  EXPECT_FALSE(read_action_script(file, error));
  EXPECT_EQ(error, file.string() + ", line 3: every dialog is closed by now; \"dialog N\" opens one");
  EXPECT_FALSE(read_action_script(layout.path("none.actions"), error));
  EXPECT_EQ(error, "cannot open the action script " + layout.path("none.actions").string());
  const std::optional<std::vector<Action_Section>> read = read_action_script(layout.write("ok.actions", "ok"), error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(shown(read->front()), "101@0: ok");
}

struct Runs_Case {
  const char* what;
  std::vector<mfc_stub::Modal_Run> runs;
  std::string message;
};

// The runs are listed in the order they end, so nested runs come first. Dialog 101 has three
// actions (click, click, ok), so it plays 6 and each run of 133 plays 2. In the case that ends
// early, 4 of 6 played means 2 of 3 actions.
TEST(ActionScript, TheRunsMustPlayEverySectionWhole) {
  std::string error;
  // Dialog 101 opens dialog 133 twice; the nested runs end first.
  const std::vector<Action_Section> sections =
      *parse_action_script("click 1032\ndialog 133\ncancel\nclick 1032\ndialog 133\nok\nok\n", error);
  // Each action is queued after a look at the dialog: a run plays two for each.
  const Runs_Case cases[] = {
      {"as written", {{133, IDCANCEL, 2, false}, {133, IDOK, 2, false}, {101, IDOK, 6, false}}, ""},
      {"a nested dialog that did not open",
       {{133, IDCANCEL, 2, false}, {101, IDOK, 6, false}},
       "the actions for dialog 133 (line 5) were not played: the dialog did not open"},
      {"no dialog at all", {}, "the actions for dialog 101 (from the start) were not played: the dialog did not open"},
      {"a run that ran dry",
       {{133, IDCANCEL, 2, false}, {133, IDCANCEL, 0, true}, {101, IDOK, 6, false}},
       "the actions for dialog 133 (line 5) ran out with the dialog open"},
      {"a run that ended early",
       {{133, IDCANCEL, 2, false}, {133, IDOK, 2, false}, {101, IDOK, 4, false}},
       "the actions for dialog 101 (from the start) were played only in part (2 of 3): the dialog closed earlier"},
      {"a run more than the script has",
       {{133, IDCANCEL, 2, false}, {133, IDOK, 2, false}, {133, IDCANCEL, 0, true}, {101, IDOK, 6, false}},
       "dialog 133 opened more often than the action script provides for"},
  };
  for (const Runs_Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty message means the runs played every section whole.
    EXPECT_EQ(check_action_runs(sections, c.runs), c.message);
  }
}

}  // namespace
