// The user's actions in the printer's dialogs, read from a small script (host/README.md describes
// it): one action a line, in sections that each belong to one modal run of a dialog template.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <mfc_stub/state.h>

// Bounds of a script: one past them is refused, never cut.
constexpr size_t kActionScriptMaxBytes = size_t{64} << 10;
constexpr size_t kActionScriptMaxLineBytes = 1024;
constexpr size_t kActionScriptMaxActions = 10000;
constexpr size_t kActionScriptMaxSections = 100;

// The actions of one modal run of dialog template `template_id`.
struct Action_Section {
  UINT template_id = 0;
  size_t line = 0;  // its "dialog" line; 0 for dialog 101 when the script starts without one
  std::vector<mfc_stub::User_Action> actions;
  std::vector<size_t> lines;  // the line of each action
};

// Parses a script, written in the order things happen. Actions before the first "dialog N" line
// are for dialog 101. "dialog N" opens a run of dialog N inside the dialog whose actions come
// before it (the action before it opens it); its actions follow, up to the ok, cancel or escape
// that closes it, and the lines after that are for the dialog around it again. None, with `error`
// naming the line ("line 4: ..."), for an unknown action, a missing or extra word, a number out of
// range, a bad escape in a typed text, an action after every dialog is closed, a dialog whose
// actions end without closing it, or a script past the bounds.
std::optional<std::vector<Action_Section>> parse_action_script(std::string_view text, std::string& error);

// Reads and parses the script file `file`; errors name the file and, for its content, the line.
std::optional<std::vector<Action_Section>> read_action_script(const std::filesystem::path& file, std::string& error);

// Queues each section for its template, in the order they open (several sections of one template
// are played one per run, in order). Before each action a look at the dialog makes sure that the
// user can do it: the control is there, of the kind the action needs, enabled and visible, and a
// combo box has the item. When not, that dialog and every dialog still open after it are closed as
// with Escape, and the answer holds a message naming the line ("line 7: control 1004 of dialog 101
// is disabled or hidden"); it stays empty while every action could be done.
std::shared_ptr<const std::string> queue_action_sections(const std::vector<Action_Section>& sections);

// After the runs of the queued sections: what went otherwise than the script says, as a message
// naming the section's line ("the actions for dialog 133 (line 9) were not played: the dialog did
// not open"); empty when every section was played whole by a run of its dialog that ended by one
// of its actions.
std::string check_action_runs(const std::vector<Action_Section>& sections,
                              const std::vector<mfc_stub::Modal_Run>& runs);
