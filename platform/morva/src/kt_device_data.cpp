// The host's device base: the default bodies of its virtual operations, and the option table.
#include "morva/kt_device_data.h"

KT_Option_Table::~KT_Option_Table() = default;

KT_Device_Data::~KT_Device_Data() = default;

// The default answers 0.
int32_t KT_Device_Data::default_query() { return 0; }

KT_Renderer_Options& KT_Device_Data::renderer_options() { return m_renderer_options; }

const KT_Renderer_Options& KT_Device_Data::renderer_options() const { return m_renderer_options; }

// Both option hooks do nothing by default.
void KT_Device_Data::optimize_current_options() {}

void KT_Device_Data::optimize_current_renderer_options(KT_Renderer_Data& renderer) {}

KT_Option_Table& KT_Device_Data::option_table() { return m_option_table; }

int32_t KT_Device_Data::establish_configuration() { return 0; }

// Answers whatever establish_configuration answers.
int32_t KT_Device_Data::establish_all() { return establish_configuration(); }

void KT_Device_Data::begin_picture(KT_Document_Info* info) {}

// The _all forms call only their single form.
void KT_Device_Data::begin_picture_all(KT_Document_Info* info) { begin_picture(info); }

void KT_Device_Data::end_picture() {}

void KT_Device_Data::end_picture_all() { end_picture(); }

void KT_Device_Data::update(int32_t what) {}

// The area is not used; update gets 0.
void KT_Device_Data::update_all(const KT_Int_Rectangle& area) { update(0); }

void KT_Device_Data::empty_hook() {}
