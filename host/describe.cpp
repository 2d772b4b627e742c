// Prints a plotter definition the way the host's configuration pages show it.
#include "host/describe.h"

#include <cwchar>
#include <set>
#include <string>

namespace {

// Any colour system other than the three named ones prints as "unknown".
const wchar_t* color_system_name(int32_t system) {
  switch (system) {
    case KT_ResColorMem::COLOR_PALETTE: return L"palette";
    case KT_ResColorMem::COLOR_RGB: return L"RGB";
    case KT_ResColorMem::COLOR_BITONAL: return L"bitonal";
    default: return L"unknown";
  }
}

// Model and family may each be null. Their lines, and the locale and platform lines that come from
// the model, are then left out, while the driver and maker lines are printed either way.
void describe_meta(const KT_Meta_Capabilities& meta, std::FILE* out) {
  KT_Smart_Pointer<KT_Model> model = meta.get_model();
  KT_Smart_Pointer<KT_Family> family = meta.get_family();
  if (model != nullptr) {
    std::fwprintf(out, L"Model: %ls\n", model->get_descriptor());
    std::fwprintf(out, L"Model info: %ls\n", model->get_info());
  }
  if (family != nullptr) {
    std::fwprintf(out, L"Family: %ls\n", family->get_descriptor());
    std::fwprintf(out, L"Family info: %ls\n", family->get_info());
  }
  std::fwprintf(out, L"Driver: %ls\n", meta.get_driver_path());
  std::fwprintf(out, L"Driver version: %ls\n", meta.get_driver_version());
  std::fwprintf(out, L"Maker: %ls\n", meta.get_maker_text());
  if (model != nullptr) {
    std::fwprintf(out, L"Locale: %ls\n", model->get_locale());
    std::fwprintf(out, L"Platform: %ls\n", model->get_platform());
  }
}

// Media sizes grouped by their source, sources in order of their names.
void describe_media(const KT_Media_Capabilities& media, std::FILE* out) {
  // The set removes duplicate sources and orders them by name. The media list is then walked once
  // per source, printing only that source's sizes.
  std::set<std::wstring> sources;
  for (int i = 0; i < media.get_media_size_count(); ++i) sources.insert(media.get_media_size(i)->get_source());
  for (const std::wstring& source : sources) {
    std::fwprintf(out, L"Media source %ls:\n", source.c_str());
    for (int i = 0; i < media.get_media_size_count(); ++i) {
      KT_Smart_Pointer<KT_Media_Size> size = media.get_media_size(i);
      if (source != size->get_source()) continue;
      KT_Media_Area area = size->get_printable_area();
      std::fwprintf(out, L"  %-40ls printable %.2f-%.2f x %.2f-%.2f mm\n", size->get_name(), area.x_min,
                    area.x_max, area.y_min, area.y_max);
    }
  }
}

void describe_resolutions(const KT_ResColorMem_Capabilities& entries, std::FILE* out) {
  for (int i = 0; i < entries.get_entry_count(); ++i) {
    KT_Smart_Pointer<KT_ResColorMem> entry = entries.get_entry(i);
    // A negative grey value prints as "grey" and any other as "colour", on the same line as the
    // resolutions that follow.
    std::fwprintf(out, L"Resolution entry %d: %ls, %ls", i, color_system_name(entry->get_color_system()),
                  entry->get_grey() < 0 ? L"grey" : L"colour");
    KT_Resolution resolution;
    // get_resolution answering false ends the list. The first resolution follows a comma and the
    // later ones semicolons, as in "Resolution entry 0: RGB, colour, 300x300 dpi; 600x600 dpi".
    for (int r = 0; entry->get_resolution(r, &resolution); ++r) {
      std::fwprintf(out, L"%ls %gx%g dpi", r == 0 ? L"," : L";", resolution.x, resolution.y);
    }
    std::fputwc(L'\n', out);
  }
}

}  // namespace

// Meta lines and help are printed when present. Without plotter capabilities nothing follows the
// help, and media and resolutions are each skipped when their capabilities are null.
void describe_printer(KT_Plotter_Definition& definition, std::FILE* out) {
  if (KT_Smart_Pointer<KT_Meta_Capabilities> meta = definition.get_meta_capabilities(); meta != nullptr) {
    describe_meta(*meta, out);
  }
  KT_String file, page;
  if (definition.get_driver_hints_helpfile(file, page)) {
    std::fwprintf(out, L"Help: %ls, page %ls\n", file.text(), page.text());
  }
  KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  if (capabilities == nullptr) return;
  if (KT_Smart_Pointer<KT_Media_Capabilities> media = capabilities->get_media_capabilities(); media != nullptr) {
    describe_media(*media, out);
  }
  if (KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities->get_res_color_mem_capabilities();
      entries != nullptr) {
    describe_resolutions(*entries, out);
  }
}
