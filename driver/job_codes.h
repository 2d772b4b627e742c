// The codes that the print module takes for the stored job settings: each index checked against
// its table, an index outside it standing for its key's default.
#pragma once

#include <cstdint>

#include "properties/custom_data_keys.h"
#include "properties/option_tables.h"

// The code of row `index` of `table`, or of the row of `key`'s default when `index` is no row.
int32_t OptionCodeOrDefault(const OptionEntry* table, int32_t index, Custom_Data_Key key) noexcept;

// Paper suction: index 0 to 4 gives 100, 50, 30, 10, 6; any other index the default's code.
int32_t SuctionCode(int32_t suction_index) noexcept;

// (ink density / 100 + 1) x 1024 truncated: 512 at -50 %, 1024 at 0 %, 1536 at +50 %. A density
// whose factor does not fit 32 bits gives the default density's factor.
int32_t DensityFactor(int32_t ink_density) noexcept;
