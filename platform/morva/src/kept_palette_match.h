// Kept_Palette_Match: the matcher of a palette, kept from one image to the next. The images and
// image-source strips drawn on a page are matched against the same few palettes (the page's, with
// or without the key), so what one of them worked out serves the ones after it.
#pragma once

#include <cstdint>
#include <memory>

#include "palette_match.h"

class Kept_Palette_Match {
 public:
  // The matchers kept while none is in use: one a palette, entries and skip.
  static constexpr std::size_t kKept = 4;

  // Takes the matcher kept for this palette, entries and skip (as Palette_Match::use takes them),
  // else the one of those kept that was used longest ago, turned to them, or a new one when fewer
  // than kKept are kept. Another thread drawing meanwhile takes another matcher. Throws
  // std::bad_alloc when memory runs out.
  Kept_Palette_Match(const uint8_t* palette, int entries, int skip);
  // Gives the matcher back to be kept, as the one used last.
  ~Kept_Palette_Match();
  Kept_Palette_Match(const Kept_Palette_Match&) = delete;
  Kept_Palette_Match& operator=(const Kept_Palette_Match&) = delete;

  Palette_Match& match() noexcept { return *m_match; }

 private:
  std::unique_ptr<Palette_Match> m_match;
};
