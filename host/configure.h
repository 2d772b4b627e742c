// plothost configure: the printer's own configuration dialog run on plothost's configuration file,
// as the host's printer set-up opens it, with the user's actions read from a script.
#pragma once

#include <filesystem>
#include <string>

#include "host/page.h"
#include "host/plugin_module.h"

struct Configure_Request {
  std::filesystem::path config;   // --config: the configuration file, read when it exists, written on OK
  std::filesystem::path actions;  // --actions: the action script; empty: the dialog is closed with OK
  Page_Request page;              // --media, --dpi, --entry over the file's
  std::wstring source;            // --source over the file's
};

// Reads the configure argument at argv[index] (an option above with its value) into `request` and
// moves `index` onto its value. A value out of range is bad, with `error` set.
Page_Argument read_configure_argument(int argc, char** argv, int& index, Configure_Request& request,
                                      std::wstring& error);

// Makes the definition as plot does, gives its configuration what the configuration file says
// (the model file's defaults where there is no file yet) and the command line's page choices,
// queues the script's actions and runs the plug-in's custom configuration under a window of the
// host. When the dialog ends with OK the configuration is written to the file; on Cancel nothing
// is. Says on standard output whether the configuration changed. Answers 0 then; 1 with a message
// on standard error when the file is the action script, the script, the plug-in, the file or a
// page choice fails, or the dialogs did not play the script as written (nothing is written then).
// The plug-in's failure records pass on to the caller.
int configure_printer(const PluginModule& plugin, const Configure_Request& request);
