// KT_Device_Data: the host's device base over KT_Renderer_Data, with its option table and the
// renderer options that renderer_options answers; KT_Option_Table.
//
// Virtual operations come in the host's slot order; after the destructor and KT_Counted's clone:
// default_query, renderer_options (twice), optimize_current_options,
// optimize_current_renderer_options, option_table, establish_configuration, establish_all,
// begin_picture, begin_picture_all, end_picture, end_picture_all, update, update_all, empty_hook.
// KT_Plotter_Device_Data (morvaconf) continues the table.
#pragma once

#include <cstdint>

#include "morva/kt_geometry.h"
#include "morva/kt_object.h"
#include "morva/kt_renderer_data.h"
#include "morva/kt_renderer_options.h"
#include "morva/kt_string.h"

// The device's table of host options; it holds nothing the plug-in reads.
class MORVA_API KT_Option_Table : public KT_Object {
 public:
  KT_Option_Table() noexcept = default;
  KT_Option_Table(const KT_Option_Table&) = delete;
  KT_Option_Table& operator=(const KT_Option_Table&) = delete;
  ~KT_Option_Table() override;
};

class MORVA_API KT_Device_Data : public KT_Renderer_Data {
 public:
  // Default renderer options and an empty option table.
  KT_Device_Data() noexcept = default;
  // Destroys the option table, then the renderer data.
  ~KT_Device_Data() override;

  // The host's default bodies:
  // Answers 0.
  virtual int32_t default_query();
  // The device's renderer options (not the renderer's current ones).
  virtual KT_Renderer_Options& renderer_options();
  virtual const KT_Renderer_Options& renderer_options() const;
  // Do nothing here.
  virtual void optimize_current_options();
  virtual void optimize_current_renderer_options(KT_Renderer_Data& renderer);
  // The option table.
  virtual KT_Option_Table& option_table();
  // Answers 0.
  virtual int32_t establish_configuration();
  // Calls establish_configuration through the table and answers its result.
  virtual int32_t establish_all();
  // Does nothing here; `info` may be null.
  virtual void begin_picture(KT_Document_Info* info);
  // Calls begin_picture through the table with `info`.
  virtual void begin_picture_all(KT_Document_Info* info);
  // Does nothing here.
  virtual void end_picture();
  // Calls end_picture through the table.
  virtual void end_picture_all();
  // Does nothing here; the argument has no meaning to the host's default.
  virtual void update(int32_t what);
  // Calls update through the table with 0; `area` is not read.
  virtual void update_all(const KT_Int_Rectangle& area);
  // Does nothing.
  virtual void empty_hook();

 protected:
  KT_Renderer_Options m_renderer_options;
  KT_Option_Table m_option_table;
};
