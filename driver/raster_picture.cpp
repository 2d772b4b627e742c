// begin_picture: the start of a page, from its abort monitor and document info to the page image,
// the print module's presence, the plotter output's document and the page's job settings.
#include <pixmill/image.h>
#include <windows.h>

#include <cstdint>
#include <limits>

#include "driver/colour_step.h"
#include "driver/current_driver.h"
#include "driver/device_failure.h"
#include "driver/picture_serial.h"
#include "driver/print_module_path.h"
#include "driver/raster.h"

namespace {

constexpr const wchar_t* kOrigin = L"RASTER_Driver::begin_picture";

// What the user is told when the print module is missing.
constexpr const wchar_t* kModuleMissingText = L"ZV_MOD5.DLL has not been installed.";
constexpr const wchar_t* kModuleMissingCaption = L"Serious Trelcad error";

// The side of the page image for a page side in dots: one more. 0, which no image has, when that
// does not fit the imaging library's 32 bits or the page side is negative.
int32_t image_side(int64_t page_side) {
  if (page_side < 0 || page_side >= std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(page_side + 1);
}

// Whether the job's print module loads from driver_module_folder; it is freed at once, the job
// loads it again.
bool print_module_installed() {
  wchar_t path[kPrintModulePathSize];
  if (!print_module_path(kJobModuleFile, path)) return false;
  const HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return false;
  FreeLibrary(module);
  return true;
}

}  // namespace

void RASTER_Driver::begin_picture(KT_Document_Info* info) {
  if (m_plotter_definition == nullptr) ThrowDeviceNullPointer(kOrigin);
  const KT_Smart_Pointer<KT_Shoebox> shoebox = m_plotter_definition->get_shoebox();
  const KT_Smart_Pointer<KT_Trelcad_Shoebox> application =
      shoebox.get() != nullptr ? shoebox->get_application_data() : nullptr;
  m_abort_monitor = application.get() != nullptr ? application->get_abort_monitor() : nullptr;
  current_driver = nullptr;
  m_document_info = info != nullptr ? *info : KT_Document_Info();

  bool grey = false;
  if (m_color_system == KT_ResColorMem::COLOR_PALETTE || m_color_system == KT_ResColorMem::COLOR_RGB) {
    const KT_Smart_Pointer<KT_ResColorMem> entry = selected_entry();
    if (entry.get() == nullptr) ThrowDeviceNullPointer(kOrigin);
    grey = entry->get_grey() < 0;
  }
  const Image_Kinds kinds = colour_step(m_color_system, grey, m_palette, m_substitution);
  m_image_kind = kinds.image_kind;
  m_second_image_kind = kinds.second_image_kind;
  m_image_data_type = kinds.image_data_type;

  m_picture_serial = next_picture_serial(m_picture_serial);

  const int32_t width = image_side(m_page_width);
  const int32_t height = image_side(m_page_height);
  if (m_color_system == KT_ResColorMem::COLOR_PALETTE) {
    m_page_image.create_palette_image(width, height, page_palette(m_palette));
  } else {
    m_page_image.create_image(width, height, m_image_kind, m_second_image_kind, m_image_data_type);
  }
  const Pxm::Image* image = m_page_image.image();
  UINT image_failure = 0;
  if (image == nullptr) {
    image_failure = kDetailImageCreation;
  } else if (!image->has_implementation() || !image->is_valid()) {
    image_failure = kDetailImageInvalid;
  } else if (m_page_image.context() == nullptr) {
    image_failure = kDetailWriteContext;
  }
  if (image_failure != 0) {
    m_page_image.release();
    ThrowDeviceInitFailure(kOrigin, image_failure);
  }

  if (!print_module_installed()) {
    MessageBoxW(nullptr, kModuleMissingText, kModuleMissingCaption, MB_ICONERROR);
    ThrowDeviceInitFailure(kOrigin);
  }

  m_write_failed = 0;
  if (m_plotter_io.get() == nullptr) ThrowDeviceNullPointer(kOrigin);
  m_plotter_io->begin_document(info);
  read_media_source();
  read_paper_size();
  read_color_output();
  read_copies();
  substitution_step(m_color_system, m_palette, m_substitution);
}
