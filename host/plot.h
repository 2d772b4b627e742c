// plothost plot: a drawing plotted through the plug-in from end to end, as the host's plot
// subsystem does it, with the printer stream written to a file and an optional preview.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/page.h"
#include "host/plugin_module.h"

struct Plot_Request {
  Page_Request page;                  // --media, --dpi, --entry
  std::filesystem::path config;       // --config: the configuration file; empty: the model's defaults
  std::filesystem::path drawing;      // the drawing file
  std::filesystem::path output;       // -o: where the printer stream goes
  std::filesystem::path preview;      // --preview: a PNG of the first printed page; empty: none
  std::wstring source;                // --source P0 to P3; empty: the first source with the media
  int32_t color_system = -1;          // --colour-system palette|rgb|bitonal (0, 1, 2); -1: --entry
  std::vector<std::pair<std::wstring, std::wstring>> settings;  // --set KEY=VALUE, in order
  int32_t copies = 1;                 // --copies 1 to 999
  int64_t cancel_at_row = -1;         // --cancel-at-row N; -1: not cancelled
};

// Reads the plot argument at argv[index] (the drawing, or an option above with its value, or
// those of page) into `request` and moves `index` onto its last word. A value out of range, a
// second drawing or both --entry and --colour-system are bad, with `error` set.
Page_Argument read_plot_argument(int argc, char** argv, int& index, Plot_Request& request, std::wstring& error);

// Plots the drawing: reads it, makes the definition with the configuration file's settings (when
// given) and over them the media, entry, copies and custom settings chosen, makes and configures the device, and per page calls begin_picture, draws the
// page through the device's action table and calls end_picture. The plot goes to the printer, here
// the plotter output's capture, whose bytes plothost writes to the output file; the copy spool file
// lies in the output's folder. An output that is the same file as an input or as the other
// output is refused before anything is written. The output and the preview each replace what was
// under their names only when both are complete (a pipe or device takes the stream as it comes).
// Progress goes to standard error. Answers 0 when every page was plotted or the plot was cancelled
// as asked; 1 with a message on standard error when the drawing, the plug-in, a setting, the
// output or the preview fails. The plug-in's failure records pass on to the caller.
int plot_drawing(const PluginModule& plugin, const Plot_Request& request);
