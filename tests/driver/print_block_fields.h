// Field-by-field comparison of the print-module parameter blocks for the tests: the first text
// names every field that differs from what the test expects.
#pragma once

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>

#include "driver/print_blocks.h"

namespace print_block_fields {

// Builds per-field difference reports for the four print-module parameter blocks, so that a
// failing test names each wrong field together with its actual and expected value. Each
// block_difference overload expands LX9R_FIELD once per field. Each expansion calls compare, which
// tests the two values with same and, only on a mismatch, prints both with put on one line. An
// empty string means every listed field matched.
template <class T>
void put(std::ostream& out, const T& value) {
  // Arrays print element by element inside brackets, because streaming the array itself would
  // stream its decayed pointer.
  if constexpr (std::is_array_v<T>) {
    out << '[';
    for (const auto& v : value) out << v << ' ';
    out << ']';
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    // The widening makes the value print as an unsigned number.
    out << static_cast<unsigned>(value);
  } else if constexpr (std::is_pointer_v<T>) {
    // Pointers print as addresses, so a char pointer is never streamed as text.
    out << reinterpret_cast<const void*>(value);
  } else {
    out << value;
  }
}

template <class T>
bool same(const T& a, const T& b) {
  // Arrays compare element by element, because == on two arrays would compare their addresses.
  if constexpr (std::is_array_v<T>) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  } else {
    return a == b;
  }
}

template <class T>
void compare(std::ostream& out, const char* name, const T& actual, const T& expected) {
  if (same(actual, expected)) return;
  out << name << ": ";
  put(out, actual);
  out << ", expected ";
  put(out, expected);
  out << "\n";
}

}  // namespace print_block_fields

// The macro only works in a scope that defines out, actual and expected; #name turns the field
// name into the report label.
#define LX9R_FIELD(name) print_block_fields::compare(out, #name, actual.name, expected.name);

// Every field that differs, one a line; empty when the blocks are equal.
inline std::string block_difference(const PrintJobInfo& actual, const PrintJobInfo& expected) {
  std::ostringstream out;
  // Fields that the expected block leaves at their defaults are compared as well, so any stray
  // write shows up as a line.
  LX9R_FIELD(version) LX9R_FIELD(reserved_02) LX9R_FIELD(mode_word_2) LX9R_FIELD(mode_word_3)
  LX9R_FIELD(mode_word_5) LX9R_FIELD(mode_word_6) LX9R_FIELD(mode_word_7) LX9R_FIELD(mode_word_8)
  LX9R_FIELD(paper_width) LX9R_FIELD(paper_height) LX9R_FIELD(printable_width) LX9R_FIELD(printable_height)
  LX9R_FIELD(printable_width_again) LX9R_FIELD(printable_height_again) LX9R_FIELD(zero_34) LX9R_FIELD(margin)
  LX9R_FIELD(media_code) LX9R_FIELD(mode_word_10) LX9R_FIELD(one_44) LX9R_FIELD(mode_word_9)
  LX9R_FIELD(media_flags) LX9R_FIELD(zero_50) LX9R_FIELD(media_source_code) LX9R_FIELD(paper_code)
  LX9R_FIELD(marker_5c) LX9R_FIELD(reserved_5e) LX9R_FIELD(zero_60) LX9R_FIELD(mode_word_4)
  LX9R_FIELD(borderless) LX9R_FIELD(borderless_margin) LX9R_FIELD(zero_74) LX9R_FIELD(adjust) LX9R_FIELD(mode)
  LX9R_FIELD(zero_88) LX9R_FIELD(zero_8c)
  return out.str();
}

inline std::string block_difference(const PrintAdjustInfo& actual, const PrintAdjustInfo& expected) {
  std::ostringstream out;
  LX9R_FIELD(version) LX9R_FIELD(reserved_02) LX9R_FIELD(fixed_959) LX9R_FIELD(density_factor)
  LX9R_FIELD(feed_offset) LX9R_FIELD(drying_time) LX9R_FIELD(thickness) LX9R_FIELD(suction_code)
  LX9R_FIELD(cut_code) LX9R_FIELD(reserved_18) LX9R_FIELD(platen_gap_code) LX9R_FIELD(eject_roller_code)
  LX9R_FIELD(zero_1e)
  return out.str();
}

inline std::string block_difference(const PrintPageInfo& actual, const PrintPageInfo& expected) {
  std::ostringstream out;
  LX9R_FIELD(version) LX9R_FIELD(reserved_02) LX9R_FIELD(color_mode) LX9R_FIELD(zero_08) LX9R_FIELD(one_0c)
  LX9R_FIELD(zeros_10) LX9R_FIELD(gamma_code) LX9R_FIELD(zeros_2c)
  return out.str();
}

inline std::string block_difference(const PrintModeInfo& actual, const PrintModeInfo& expected) {
  std::ostringstream out;
  LX9R_FIELD(version) LX9R_FIELD(reserved_02) LX9R_FIELD(padding_04) LX9R_FIELD(mode_words) LX9R_FIELD(one_10)
  LX9R_FIELD(zeros) LX9R_FIELD(padding_2c)
  return out.str();
}

#undef LX9R_FIELD
