// RASTER_Driver: the device object that the host creates through KD_Create_Plotter_Device at plot
// time and drives through its virtual operations; its members and the exported constructor.
#pragma once

#include <cstdint>

#include <morva/kt_palette.h>
#include <morva/kt_string.h>
#include <morvaconf/kt_plotter_device_data.h>
#include <morvaconf/kt_plotter_io.h>
#include <morvaconf/kt_shoebox.h>

#include "driver/colour_substitution.h"
#include "driver/custom_settings.h"
#include "driver/picture_serial.h"
#include "driver/print_blocks.h"
#include "driver/raster_buffer.h"
#include "frame/plugin_export.h"
#include "properties/custom_data_keys.h"

// The printable area in dots: x minimum, x maximum, y minimum, y maximum.
struct Printable_Bounds {
  float x_min = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
  float y_max = 0.0f;

  bool operator==(const Printable_Bounds&) const = default;
};

class RASTER_Driver : public KT_Plotter_Device_Data {
 public:
  // Empty output object, document info and page; serial 1; image kinds 3, 3, 3; colour system 0;
  // settings at the keys' defaults. The renderer options that renderer_options answers get
  // buffer depth 8, pixel aspect 1.0, window origin (0, 0) and window size (32767, 32767); the
  // renderer's standard actions are off and actions 87, 13, 89, 91 and 114 are bound to their
  // hooks. Throws std::bad_alloc when the palette's entries cannot be allocated.
  RASTER_Driver();
  // Deletes the own definition, then releases the page image and deletes the palette, the
  // document info, the output object and the host base part.
  ~RASTER_Driver() override;
  RASTER_Driver(const RASTER_Driver&) = delete;
  RASTER_Driver& operator=(const RASTER_Driver&) = delete;

  // The virtual operations in the host's table order (the host's own bodies serve the others).

  // Answers 0.
  int32_t default_query() override;
  // The renderer options of the device (the base's second KT_Renderer_Options).
  KT_Renderer_Options& renderer_options() override;
  const KT_Renderer_Options& renderer_options() const override;
  KT_Option_Table& option_table() override;
  // Page size, printable bounds, resolution, dot hook, renderer options and the active settings
  // from the own definition's selected media and resolution/colour/memory entry; answers 0.
  // Throws KT_Error 101 (origin "RASTER_Driver::establish_configuration", item "raster") when the
  // media size, its description, the resolution/colour/memory capabilities or configuration, the
  // selected entry or its chosen resolution is missing; a failure before the media units are set
  // leaves every member as it was.
  int32_t establish_configuration() override;
  // Opens a page: takes the page's abort monitor, clears current_driver, copies `info`, runs the
  // colour step, steps the picture serial, makes the page image of (page width + 1) x (page
  // height + 1) pixels in the colour system's format, all zero, checks that the print module is
  // installed, clears the write-failed latch, begins the document on the plotter output with
  // `info` (null: an empty document info is copied), reads the job settings and runs the
  // substitution step. Throws KT_Severe_Error 102 (origin "RASTER_Driver::begin_picture") with
  // detail 116 for a colour system other than 0 to 2 (no image made); 107 when no image is made
  // (also for a page whose sides are not positive or too large), 108 when it is invalid and 109
  // when it has no context (the page image released); and an empty item when the print module does
  // not load from driver_module_folder, after telling the user in a message box (the page image
  // stays). Throws KT_Error 101 (same origin, item "raster") when the device has no definition or
  // plotter output object or, for colour systems 0 and 1, no selected resolution/colour/memory
  // entry. Nothing done before a failure is undone.
  void begin_picture(KT_Document_Info* info) override;
  // Prints the page image through the print module ZV_MOD5 from driver_module_folder, two rows a
  // band, with the status window; further copies are replayed from the copy spool, or made by
  // running the module again when the spool holds no whole stream. Nothing is printed when the
  // abort monitor has cancelled the plot; a cancellation during the rows ends the job normally and
  // makes no further copies. Throws KT_Error 104 (origin "RASTER_Driver::end_picture") with the
  // item "m_plotter_io" when the plotter output begins no page; "Row_Source" when the page image
  // gives no row reader or its row buffer; "line buffer" when the page's sizes or the line buffer
  // do not fit; "ZV_MOD5.DLL" when the module does not load and the name of an entry point the job
  // calls that it lacks; the module's error text when InitJob, InitPage or BandOut fail; and
  // "zarvo.cpy" when the spool cannot be read back whole. On every path, a failure thrown by the
  // plotter output from within the module's output callback too, the module is unloaded, the row
  // reader, buffers, spool and status window are released, a begun page is ended, the abort
  // monitor forgotten and the page image released.
  void end_picture() override;
  // Does nothing; the argument is not read.
  void update(int32_t what) override;
  // Does nothing.
  void empty_hook() override;
  // Replaces the own definition by a new KT_RASTER_Plotter_Definition holding copies of
  // `definition`'s meta capabilities, capabilities and configuration and its shoebox; reads the
  // custom settings; rebuilds driver_module_folder; hands the new definition to the plotter output
  // object and initialises the palette. Throws KT_Error 101 (origin
  // "RASTER_Driver::set_error_handler", item "raster") for no memory for the definition (the
  // device then has none), a null `definition` or a part of it that yields no copy (copies made
  // are freed and nothing is installed), a host program path that gives no driver module folder,
  // and a device without a plotter output object. The definition's constructor's records and
  // those of spd_initialize_palette pass on.
  void set_plotter_definition(KT_Plotter_Definition* definition) override;
  // Keeps `handler` and makes the plotter output object through a host standard factory. Throws
  // KT_Error 100 (origin "raster") with item "pCF" when the factory cannot be made and
  // "m_plotter_io" when it makes no output object (the handler has been replaced in both cases;
  // after the second the output object is empty).
  void set_error_handler(KT_Smart_Pointer<KT_Error_Handler> handler) override;
  // A new KT_RASTER_Plotter_Definition reporting to the device's error handler; the caller owns
  // it. Throws KT_Error 101 (origin "RASTER_Driver::get_plotter_definition", item "raster") when
  // memory runs out; the definition's constructor's records pass on.
  KT_Plotter_Definition* get_plotter_definition() override;

  // The device's own operations.

  // Colour system, palette, colour table and image hook of the selected resolution/colour/memory
  // entry. Throws KT_Severe_Error 102 (origin "RASTER_Driver::spd_initialize_palette") with detail
  // 115 when the colour cube does not install and 116 for a colour system other than 0 to 2, and
  // KT_Error 101 (same origin, item "raster") when there is no selected entry.
  virtual void spd_initialize_palette();
  // 1 when the page's abort monitor reports the plot cancelled, else 0.
  virtual int32_t abort_requested();
  // Makes `device` the process-wide current driver (null: none).
  virtual void set_current_driver(RASTER_Driver* device);
  // Writes `size` bytes of `data` to the plotter output object. Answers 1 when this call found a
  // short write (the abort monitor is told and the write-failed latch set), else 0; nothing is
  // written while the latch is set. A device without an output object writes nothing: a short write.
  virtual int32_t write_print_data(const void* data, int32_t size);
  // The job settings of the page, read from the own definition's configuration. Each throws
  // KT_Error 101 (origin "RASTER_Driver::<operation>", item "raster") when the device has no
  // definition or the configuration lacks the part it reads.
  // Colour output: 1 for a colour depth of 4 or 256, else 0.
  virtual void read_color_output();
  // Media source: 0 to 3 for the source names "P0" to "P3" (whole, case-sensitive), else 0.
  virtual void read_media_source();
  // Paper index: the row of the media source's table whose host media name begins the media size
  // name (the last such row), or "UserDefined" for a name beginning "User-" or "UserDefined". Kept
  // when Device_ID is not 0 or nothing matches.
  virtual void read_paper_size();
  // Copies: the media configuration's, unchecked.
  virtual void read_copies();
  // The parameter blocks of the print-module job, filled into blocks the caller made (every field
  // starts at zero). Stored indices outside their tables (paper kinds, gamma, quality, cut method,
  // suction, platen gap, eject roller, a paper index outside the media source's table) stand for
  // their key's default row; a paper index has row 0 as its default.
  // The job block (not its adjustment, print-mode and borderless pointers, which the job sets) and
  // the print-mode row; calls fill_media_info. Throws as the readers do.
  virtual void fill_job_info(PrintJobInfo* job);
  // The job block's sizes, margins, media flags, media source code and paper code; nothing for a
  // media source outside 0 to 3, and no sizes or margins at resolutions other than 360 and 720.
  // Throws KT_Error 101 (origin "RASTER_Driver::fill_media_info") when user-defined sizes do not
  // fit 32 bits.
  virtual void fill_media_info(float media_width, float media_height, int32_t media_flag, PrintJobInfo* job);
  virtual void fill_adjust_info(PrintAdjustInfo* adjust);
  // Needs the print-mode row of fill_job_info.
  virtual void fill_print_mode_info(PrintModeInfo* mode);
  // Rewrites print_module_paths and names them, with print_module_output_callback. Throws KT_Error
  // 104 (origin "RASTER_Driver::fill_module_info", item the module's file name) when a path cannot
  // be written whole in driver_module_folder; print_module_paths then stay as they were.
  virtual void fill_module_info(PrintModuleInfo* module);
  // Needs the print-mode row of fill_job_info.
  virtual void fill_page_info(PrintPageInfo* page);

  // Readers for the host program and the tests.
  const KT_Smart_Pointer<KT_Plotter_IO>& plotter_io() const noexcept { return m_plotter_io; }
  uint8_t media_units() const noexcept { return m_media_units; }
  int32_t dpi() const noexcept { return m_dpi; }
  uint32_t background_color() const noexcept { return m_background_color; }
  int32_t color_system() const noexcept { return m_color_system; }
  const KT_Palette& palette() const noexcept { return m_palette; }
  const Printable_Bounds& printable_bounds() const noexcept { return m_printable_bounds; }
  int64_t page_width() const noexcept { return m_page_width; }
  int64_t page_height() const noexcept { return m_page_height; }
  int32_t page_origin_x() const noexcept { return m_page_origin_x; }
  int32_t page_origin_y() const noexcept { return m_page_origin_y; }
  int64_t band_width() const noexcept { return m_band_width; }
  bool write_failed() const noexcept { return m_write_failed != 0; }
  const Print_Settings& print_settings() const noexcept { return m_print_settings; }
  // The active settings, by Per_Resolution_Setting.
  int32_t active_setting(Per_Resolution_Setting setting) const noexcept {
    return m_active_settings[static_cast<int>(setting)];
  }
  const Colour_Substitution& substitution() const noexcept { return m_substitution; }
  int32_t color_output() const noexcept { return m_color_output; }
  int32_t copies() const noexcept { return m_copies; }
  int32_t media_source() const noexcept { return m_media_source; }
  int32_t paper_index() const noexcept { return m_paper_index; }
  int32_t print_mode_row() const noexcept { return m_print_mode_row; }
  // The abort monitor of the page being printed (not owned; null: none).
  void set_abort_monitor(KT_Abort_Monitor* monitor) noexcept { m_abort_monitor = monitor; }
  KT_Abort_Monitor* abort_monitor() const noexcept { return m_abort_monitor; }
  const KT_Document_Info& document_info() const noexcept { return m_document_info; }
  int32_t picture_serial() const noexcept { return m_picture_serial; }
  // Steps the picture serial for an image request (never to 0) and answers the new value.
  int32_t step_picture_serial() noexcept { return m_picture_serial = next_picture_serial(m_picture_serial); }
  // The three image-kind members.
  int32_t image_kind() const noexcept { return m_image_kind; }
  int32_t second_image_kind() const noexcept { return m_second_image_kind; }
  int32_t image_data_type() const noexcept { return m_image_data_type; }
  // The page's pixels: the draw hooks write them, the job reads and releases them.
  Raster_Buffer& page_image() noexcept { return m_page_image; }
  const Raster_Buffer& page_image() const noexcept { return m_page_image; }

 private:
  // The entry of the own definition's resolution/colour/memory capabilities that its configuration
  // selects; empty when a part on the way is missing.
  KT_Smart_Pointer<KT_ResColorMem> selected_entry() const;
  // Palette entry 0 takes the background colour, opaque.
  void set_background_entry();
  // Entries 217 to 255 take the grey ramp 0, 7, 14 ... cut at 255, opaque.
  void set_grey_ramp();
  // Reads the custom settings of the own definition's configuration.
  void read_settings();

  KT_Smart_Pointer<KT_Plotter_IO> m_plotter_io;
  // The shoebox's abort and progress object of the current page; not owned, null between pages.
  KT_Abort_Monitor* m_abort_monitor = nullptr;
  KT_Document_Info m_document_info;
  int32_t m_picture_serial = 1;
  uint8_t m_media_units = 0;  // 1: the selected media is measured in millimetres
  int32_t m_dpi = 0;
  // Red in the low byte, then green, blue, and 0xFF in the top byte.
  uint32_t m_background_color = 0;
  int32_t m_image_kind = 3;
  int32_t m_second_image_kind = 3;
  int32_t m_image_data_type = 3;
  int32_t m_color_system = 0;  // 0 eight-bit palette, 1 RGB, 2 bitonal
  KT_Palette m_palette;
  Printable_Bounds m_printable_bounds;
  // The page's sizes in dots, worked out in 64 bits so that no printable area wraps them; a page
  // too large to hold is refused when its image is made.
  int64_t m_page_width = 0;
  int64_t m_page_height = 0;
  int32_t m_page_origin_x = 0;
  int32_t m_page_origin_y = 0;
  int64_t m_band_width = 0;
  uint8_t m_write_failed = 0;  // set when a write of print data came up short
  Print_Settings m_print_settings;
  // The per-resolution settings of the current resolution, by Per_Resolution_Setting.
  int32_t m_active_settings[kPerResolutionSettingCount] = {};
  Colour_Substitution m_substitution;
  // The page's job settings (read at every page start) and the print-mode row of the last job block.
  int32_t m_color_output = 0;  // 1 colour, 0 monochrome
  int32_t m_copies = 1;
  int32_t m_media_source = 0;  // 0 roll paper, 1 without borders, 2 manual feed, 3 paper tray
  int32_t m_paper_index = 0;  // row of the media source's media-size table; kept from page to page
  int32_t m_print_mode_row = 0;
  // Declared last, so that it is released right after the destructor's body.
  Raster_Buffer m_page_image;
};

// The device constructor the host calls: a new RASTER_Driver allocated with KT_Object's operator
// new, or null (nothing constructed) when that answers none. The host owns the device and deletes
// it through its virtual destructor. Exported under its undecorated name.
extern "C" LX9R_EXPORT KT_Plotter_Device_Data* KD_Create_Plotter_Device();
