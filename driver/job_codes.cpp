// Stored job settings to the print module's codes.
#include "driver/job_codes.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr int32_t kSuctionCodes[] = {100, 50, 30, 10, 6};

double density_factor(int32_t ink_density) { return (ink_density / 100.0 + 1.0) * 1024.0; }

}  // namespace

int32_t OptionCodeOrDefault(const OptionEntry* table, int32_t index, Custom_Data_Key key) noexcept {
  int32_t code = 0;
  if (!OptionCodeAt(table, index, &code)) OptionCodeAt(table, CustomDataKeyDefault(key), &code);
  return code;
}

int32_t SuctionCode(int32_t suction_index) noexcept {
  if (suction_index < 0 || suction_index >= static_cast<int32_t>(std::size(kSuctionCodes))) {
    suction_index = CustomDataKeyDefault(Custom_Data_Key::VacuumIndex_360);
  }
  return kSuctionCodes[suction_index];
}

int32_t DensityFactor(int32_t ink_density) noexcept {
  double factor = std::trunc(density_factor(ink_density));
  // Beyond 32 bits the conversion would be undefined: the module gets the nominal density instead.
  if (factor > std::numeric_limits<int32_t>::max() || factor < std::numeric_limits<int32_t>::min()) {
    factor = std::trunc(density_factor(CustomDataKeyDefault(Custom_Data_Key::InkDensity_360)));
  }
  return static_cast<int32_t>(factor);
}
