// The parameter blocks of the print-module job: job (with its media part), adjustment, print mode,
// modules and page, filled from the page's job settings and the constant tables.
#include <cmath>
#include <cwchar>
#include <limits>

#include "driver/job_codes.h"
#include "driver/job_configuration.h"
#include "driver/media_sizes.h"
#include "driver/print_modes.h"
#include "driver/print_module_paths.h"
#include "driver/print_output.h"
#include "driver/raster.h"
#include "frame/model_failure.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Only 360 and 720 dpi get page sizes and margins from fill_media_info; at any other resolution it
// sets just the paper, flag and source codes.
constexpr int32_t kDpi360 = 360;
constexpr int32_t kDpi720 = 720;
constexpr int32_t kBidirectionalBit = 0x4;
constexpr uint16_t kMarker = 0xFFFF;
constexpr int32_t kAdjustFixed = 959;

// The print-mode words that the blocks carry.
enum Mode_Word : int {
  // Word 1 has no name here: fill_print_mode_info hands the module the row from word 1 on, past
  // the media code.
  media_code_word = 0,
  word_2 = 2,
  word_3 = 3,
  word_4 = 4,
  word_5 = 5,
  word_6 = 6,
  word_7 = 7,
  word_8 = 8,
  word_9 = 9,
  word_10 = 10,
  word_11 = 11,
};

// A user-defined size in dots that must fit the block's 32 bits; anything else (beyond them, or
// not finite) fails the job, never cut.
int32_t user_size(double dots) {
  // Written as a negated range test so that NaN, for which both comparisons are false, also fails
  // the job.
  if (!(dots >= std::numeric_limits<int32_t>::min() && dots <= std::numeric_limits<int32_t>::max())) {
    ThrowModelError(kMessageFileWriterLoad, L"RASTER_Driver::fill_media_info", kUserDefinedMediaName, Source::raster);
  }
  // The value is in range here, so the cast only drops the fraction: 2834.6 becomes 2834.
  return static_cast<int32_t>(dots);
}

// Millimetres to dots, truncated toward zero.
int32_t millimetres_to_dots(float millimetres, int32_t dpi) {
  // For example, 100 mm at 720 dpi is 100 / 25.4 * 720 = 2834.6, truncated to 2834 dots; at 360
  // dpi it gives 1417.
  return user_size(std::trunc(millimetres / kMillimetresPerInch * dpi));
}

}  // namespace

// Stores m_print_mode_row, which fill_print_mode_info and fill_page_info read for the same page,
// so this runs before them.
void RASTER_Driver::fill_job_info(PrintJobInfo* job) {
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      required_media_configuration(plotter_definition(), L"RASTER_Driver::fill_job_info");
  const KT_Media_Area area = media->get_printable_area();
  // The area counts both of its bounds: x_min 0 and x_max 209 give a width of 210.
  const float media_width = area.x_max - area.x_min + 1.0f;
  const float media_height = area.y_max - area.y_min + 1.0f;
  // Passed on to fill_media_info, where a nonzero flag selects the source's media_flags_yes.
  const int32_t media_flag = media->get_media_settings()->get_rotate() != 0 ? 1 : 0;

  const Ink_Set ink_set = InkSetOf(m_print_settings.cartridge_option);
  // Ink set set0 takes the 4c paper kind; every other set takes the 7c one.
  const int32_t paper_kind =
      ink_set == Ink_Set::set0 ? m_print_settings.paper_kind_4c : m_print_settings.paper_kind_7c;
  m_print_mode_row = PrintModeRowIndex(ink_set, paper_kind, m_dpi);
  // The table depends on whether colour output is on; the row index does not.
  const int32_t* word = PrintModeRowAt(PrintModeTableOf(ink_set, m_color_output != 0), m_print_mode_row).word;

  job->version = PrintJobInfo::kVersion;
  job->mode_word_2 = word[word_2];
  job->mode_word_3 = word[word_3];
  job->mode_word_5 = word[word_5];
  job->mode_word_6 = word[word_6];
  job->mode_word_7 = word[word_7];
  job->mode_word_8 = word[word_8];
  // Fills the paper, printable and margin fields; when the media source is unknown it returns at
  // once and leaves them as the caller set them.
  fill_media_info(media_width, media_height, media_flag, job);
  job->media_code = word[media_code_word];
  job->mode_word_10 = word[word_10];
  job->one_44 = 1;
  const bool bidirectional = active_setting(Per_Resolution_Setting::BothSideProcess) != 0;
  // The bidirectional setting adds its bit on top of whatever word 9 of the row already holds.
  job->mode_word_9 = word[word_9] | (bidirectional ? kBidirectionalBit : 0);
  job->marker_5c = kMarker;
  job->zero_50 = 0;
  job->zero_60 = 0;
  job->borderless = nullptr;
  job->zero_74 = 0;
  job->zero_88 = 0;
  job->zero_8c = 0;
  job->mode_word_4 = word[word_4];
}

void RASTER_Driver::fill_media_info(float media_width, float media_height, int32_t media_flag, PrintJobInfo* job) {
  const MediaSourceInfo* source = MediaSourceAt(m_media_source);
  // An unknown media source leaves every media field of the block untouched.
  if (source == nullptr) return;
  // An out-of-range paper index falls back to the source's first size row.
  const int32_t row = m_paper_index >= 0 && m_paper_index < source->size_count ? m_paper_index : 0;
  const MediaSizeEntry& size = source->sizes[row];
  const bool known_dpi = m_dpi == kDpi360 || m_dpi == kDpi720;

  if (known_dpi) {
    // User-defined media are found by their name, not by a code, and take their size from the
    // configured printable area.
    if (std::wcscmp(size.name, kUserDefinedMediaName) == 0) {
      // The configured area: media with borders add the margin around it, media without lose it across.
      const int64_t margin = m_dpi == kDpi360 ? 84 : 168;
      const int32_t width = millimetres_to_dots(media_width, m_dpi);
      const int32_t height = millimetres_to_dots(media_height, m_dpi);
      job->paper_width = user_size(source->borderless ? width - margin : width + margin);
      // Borderless height is the printable height unchanged, so only the bordered sum needs the
      // range check.
      job->paper_height = source->borderless ? height : user_size(height + margin);
      job->printable_width = width;
      job->printable_height = height;
    } else {
      // The table holds 1/360 inch.
      const int32_t scale = m_dpi / kDpi360;
      job->paper_width = size.width * scale;
      job->paper_height = size.height * scale;
      job->printable_width = size.printable_width * scale;
      job->printable_height = size.printable_height * scale;
    }
    job->printable_width_again = job->printable_width;
    job->printable_height_again = job->printable_height;
    // Exactly one of margin and borderless_margin gets this value; the other is 0.
    const int32_t margin = m_dpi == kDpi360 ? 42 : 84;
    job->margin = source->borderless ? 0 : margin;
    job->borderless_margin = source->borderless ? margin : 0;
    job->zero_34 = 0;
  }
  // These three are set for every resolution, also when the size fields above were skipped.
  job->paper_code = size.paper_code;
  job->media_flags = media_flag != 0 ? source->media_flags_yes : source->media_flags;
  job->media_source_code = source->source_code;
}

void RASTER_Driver::fill_adjust_info(PrintAdjustInfo* adjust) {
  adjust->version = PrintAdjustInfo::kVersion;
  adjust->fixed_959 = kAdjustFixed;
  adjust->density_factor = DensityFactor(active_setting(Per_Resolution_Setting::InkDensity));
  // The module takes these three as 16 bits: the low half, a negative feed offset in two's complement.
  adjust->feed_offset = static_cast<uint16_t>(active_setting(Per_Resolution_Setting::FeedOffset));
  adjust->drying_time = static_cast<uint16_t>(active_setting(Per_Resolution_Setting::PathDelayTime));
  adjust->thickness = static_cast<uint16_t>(active_setting(Per_Resolution_Setting::PaperThick));
  adjust->suction_code = static_cast<uint16_t>(SuctionCode(active_setting(Per_Resolution_Setting::VacuumIndex)));
  // Unlike its neighbours, the cut code is stored without a 16-bit cast.
  adjust->cut_code = OptionCodeOrDefault(CutMethodOptions, active_setting(Per_Resolution_Setting::CutAdjustMode),
                                         Custom_Data_Key::CutAdjustMode_360);
  adjust->platen_gap_code = static_cast<uint16_t>(OptionCodeOrDefault(
      PlatenGapOptions, active_setting(Per_Resolution_Setting::PlatenGapMode), Custom_Data_Key::PlatenGapMode_360));
  adjust->eject_roller_code = static_cast<uint16_t>(
      OptionCodeOrDefault(EjectRollerOptions, active_setting(Per_Resolution_Setting::EjectRollerMode),
                          Custom_Data_Key::EjectRollerMode_360));
  adjust->zero_1e = 0;
}

void RASTER_Driver::fill_print_mode_info(PrintModeInfo* mode) {
  // The colour table's row, also for monochrome output.
  const PrintModeTable& table = PrintModeTableOf(InkSetOf(m_print_settings.cartridge_option), true);
  mode->version = PrintModeInfo::kVersion;
  // Points into the table's row rather than copying it, starting after the media code word that
  // the job block carries.
  mode->mode_words = &PrintModeRowAt(table, m_print_mode_row).word[1];
  mode->one_10 = 1;
  for (int32_t& zero : mode->zeros) zero = 0;
}

void RASTER_Driver::fill_module_info(PrintModuleInfo* module) {
  // A non-null result is the text the failure record carries; null lets the lines below read the
  // composed print_module_paths.
  const wchar_t* unnamed = compose_print_module_paths(InkSetOf(m_print_settings.cartridge_option));
  if (unnamed != nullptr) {
    ThrowModelError(kMessageFileWriterLoad, L"RASTER_Driver::fill_module_info", unnamed, Source::raster);
  }
  module->module4_path = print_module_paths.module4;
  module->module3_path = print_module_paths.module3;
  module->ink_set_paths = print_module_paths.ink_set_list;
  module->one_18 = 1;
  module->output = print_module_output_callback;
  module->zero_28 = 0;
}

void RASTER_Driver::fill_page_info(PrintPageInfo* page) {
  const Ink_Set ink_set = InkSetOf(m_print_settings.cartridge_option);
  page->version = PrintPageInfo::kVersion;
  // Colour pages take the configured colour correction; monochrome pages take word 11 of the
  // monochrome table at the row chosen by fill_job_info.
  if (m_color_output != 0) {
    page->color_mode = OptionCodeOrDefault(QualityOptions, m_print_settings.color_correct_mode,
                                           Custom_Data_Key::ColorCorrectMode);
  } else {
    page->color_mode = PrintModeRowAt(PrintModeTableOf(ink_set, false), m_print_mode_row).word[word_11];
  }
  page->zero_08 = 0;
  page->one_0c = 1;
  for (int32_t& zero : page->zeros_10) zero = 0;
  page->gamma_code = OptionCodeOrDefault(GammaOptions, active_setting(Per_Resolution_Setting::GammaMode),
                                         Custom_Data_Key::GammaMode_360);
  for (int32_t& zero : page->zeros_2c) zero = 0;
}
