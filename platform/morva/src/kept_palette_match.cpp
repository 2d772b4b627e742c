// The matchers kept between images: a short list, the one used last first, shared by every thread
// that draws.
#include "kept_palette_match.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Kept {
  // Room for every matcher kept, so that giving one back allocates nothing.
  Kept() { matches.reserve(Kept_Palette_Match::kKept); }
  std::mutex lock;
  std::vector<std::unique_ptr<Palette_Match>> matches;  // the one used last first
};

Kept& kept() {
  static Kept matches;
  return matches;
}

}  // namespace

Kept_Palette_Match::Kept_Palette_Match(const uint8_t* palette, int entries, int skip) {
  Kept& k = kept();
  {
    const std::lock_guard<std::mutex> hold(k.lock);
    auto found = std::find_if(k.matches.begin(), k.matches.end(),
                              [&](const std::unique_ptr<Palette_Match>& m) { return m->uses(palette, entries, skip); });
    if (found == k.matches.end() && k.matches.size() >= kKept) found = k.matches.end() - 1;
    if (found != k.matches.end()) {
      m_match = std::move(*found);
      k.matches.erase(found);
    }
  }
  if (m_match == nullptr) m_match = std::make_unique<Palette_Match>();
  m_match->use(palette, entries, skip);
}

Kept_Palette_Match::~Kept_Palette_Match() {
  Kept& k = kept();
  const std::lock_guard<std::mutex> hold(k.lock);
  if (k.matches.size() >= kKept) k.matches.pop_back();
  k.matches.insert(k.matches.begin(), std::move(m_match));
}
