// plothost page: the page geometry that the plug-in's device works out for a media size and a
// resolution, as a host sets up a plot.
#pragma once

#include <cstdio>
#include <string>

#include "host/plugin_module.h"

struct Page_Request {
  std::wstring media;  // the media size's name, as the capabilities list it
  float dpi = 720.0f;  // 360 or 720
  int entry = 0;       // the resolution/colour/memory entry
  bool dpi_given = false;    // --dpi was given
  bool entry_given = false;  // --entry was given
};

enum class Page_Argument {
  other,  // not an argument of page
  taken,  // read into the request
  bad,    // an argument of page with a value it cannot take
};

// Reads the page argument at argv[index] ("--media NAME", "--dpi 360|720" or "--entry N") into
// `request` and moves `index` onto its value. A resolution other than 360 or 720 or an entry that
// is no whole number from 0 up is bad, with `error` set.
Page_Argument read_page_argument(int argc, char** argv, int& index, Page_Request& request, std::wstring& error);

// Reads a source name given on the command line, "P0" to "P3", into `source`; false, with `error`
// set, for anything else.
bool read_source_argument(const char* value, std::wstring& source, std::wstring& error);

// Builds the printer's definition through the plug-in's class factory and capabilities loader,
// selects the media size and the entry with its resolution through the host's page setup, creates
// the device through the plug-in's exported constructor, hands it an error handler and the
// definition, establishes its configuration and prints the page geometry to `out`: resolution,
// printable bounds, page size "W x H", "band width N", colour system and the dot hook bound.
// Answers 0; 1 with a message on standard error when the plug-in makes no factory, definition,
// loader or device, the capabilities do not load, or the media or entry cannot be selected. The
// failure records that the plug-in throws pass on to the caller.
int print_page(const PluginModule& plugin, const Page_Request& request, std::FILE* out);
