// The definition's meta capabilities: driver version, path and maker text, and the printer's model
// and family, whose texts come from the plug-in's DRC model file.
#include <cstdio>
#include <iterator>
#include <string>

#include <morvaloc.h>

#include "common/host_version.h"
#include "frame/drc_model_texts.h"
#include "frame/drc_path.h"
#include "frame/maker_text.h"
#include "frame/model_failure.h"
#include "frame/owning_pointer.h"
#include "frame/rasterpldef.h"

namespace {

constexpr const wchar_t* kInitMetaCaps = L"KT_RASTER_Plotter_Definition::initMetaCaps";
constexpr const wchar_t* kMaker = L"ZARVO";
constexpr UINT kMakerFormatId = 2;  // " - by %s" in the resource library

// The (5, n) settings the model gets, in this order.
constexpr KT_Int_Pair kModelPairs[] = {{5, 3}, {5, 4}, {5, 7}, {5, 8}};

[[noreturn]] void fail(int message, const wchar_t* item) { ThrowModelError(message, kInitMetaCaps, item, Source::rasterpldef); }

// "platform id,major,minor" of the running system; "0,0,0" when the system does not say.
std::wstring platform_text() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) info = OSVERSIONINFOW{};
  wchar_t text[40];
  std::swprintf(text, std::size(text), L"%d,%d,%d", static_cast<int>(info.dwPlatformId),
                static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion));
  return text;
}

bool file_opens(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"r");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

void KT_RASTER_Plotter_Definition::initMetaCaps() {
  // The three are the definition's until the meta capabilities go to set_meta_capabilities; the
  // family and the model are copied there and deleted here.
  Owning_Pointer<KT_Meta_Capabilities> meta(m_cf->KD_Create_Meta_Capabilities());
  Owning_Pointer<KT_Model> model(m_cf->KD_Create_Model());
  Owning_Pointer<KT_Family> family(m_cf->KD_Create_Family());
  if (meta.get() == nullptr || model.get() == nullptr || family.get() == nullptr) {
    fail(kMessageMemoryAllocation, L"pmeta_pmodel_pfamily");
  }

  meta->set_driver_version(driver_version_text(kBuildHost));
  meta->set_flags(0);

  KT_String path;
  if (!getDriverPathName(path) || path.text()[0] == L'\0') fail(kMessageDriverInitialization, L"driverPathName");
  meta->set_driver_path(path.text());
  meta->set_maker_text(MakerText(Detail_Text(kMakerFormatId).text(), kMaker).c_str());

  family->set_flags(0);
  model->set_flags(0);
  model->set_type(0);
  for (int index = 0; index < KT_Model::kExtraTextCount; ++index) model->set_extra_text(index, L"");
  model->set_platform(platform_text().c_str());

  KT_String locale;
  if (!getDriverLocale(path.text(), locale)) fail(kMessageDriverInitialization, L"driverlocale");
  model->set_locale(locale.text());
  model->set_enabled(1);
  model->set_options(0);
  for (const KT_Int_Pair& pair : kModelPairs) model->add_pair(pair.first, pair.second);

  const std::wstring drc_path = DrcPath(kBuildHost, path.text(), GetLanguage());
  if (!file_opens(drc_path)) fail(kMessageDriverInitialization, L"DRC File");
  ReadDrcModelTexts(get_error_handler().get(), drc_path.c_str(), *family.get(), *model.get());

  meta->set_family(family.get());
  meta->set_model(model.get());
  set_meta_capabilities(meta.release());
}
