// The host's resolution/colour/memory parts: an entry KT_ResColorMem with its resolutions, the
// capabilities that list entries, the configuration that chooses one, and the configuration's
// current settings (KT_ResColorMem_Settings).
#pragma once

#include <cstdint>
#include <vector>

#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_smart_pointer.h"

// A resolution in dots per inch.
struct KT_Resolution {
  float x = 0.0f;
  float y = 0.0f;

  bool operator==(const KT_Resolution&) const = default;
};

class MORVA_API KT_ResColorMem : public KT_Copyable<KT_ResColorMem> {
 public:
  enum Color_System : int32_t { COLOR_PALETTE = 0, COLOR_RGB = 1, COLOR_BITONAL = 2 };

  KT_ResColorMem() = default;
  // Throws std::bad_alloc when memory runs out.
  KT_ResColorMem(const KT_ResColorMem&) = default;
  ~KT_ResColorMem() override;

  // 0 palette, 1 RGB, 2 bitonal.
  void set_color_system(int32_t system) noexcept { m_color_system = system; }
  int32_t get_color_system() const noexcept { return m_color_system; }
  // Negative: the entry prints in grey.
  void set_grey(int32_t grey) noexcept { m_grey = grey; }
  int32_t get_grey() const noexcept { return m_grey; }
  // Colours (4, 256...; negative for grey).
  void set_color_depth(int32_t depth) noexcept { m_color_depth = depth; }
  int32_t get_color_depth() const noexcept { return m_color_depth; }
  // Adds a resolution after the others. Throws std::bad_alloc when memory runs out.
  void add_resolution(const KT_Resolution& resolution) { m_resolutions.push_back(resolution); }
  int get_resolution_count() const noexcept { return static_cast<int>(m_resolutions.size()); }
  // Resolution `index` (in the order added) in `resolution`; false, `resolution` untouched,
  // outside 0 to get_resolution_count() - 1 or for a null `resolution`.
  bool get_resolution(int index, KT_Resolution* resolution) const noexcept;

 private:
  int32_t m_color_system = COLOR_PALETTE;
  int32_t m_grey = 0;
  int32_t m_color_depth = 0;
  std::vector<KT_Resolution> m_resolutions;
};

class MORVA_API KT_ResColorMem_Capabilities : public KT_Copyable<KT_ResColorMem_Capabilities> {
 public:
  KT_ResColorMem_Capabilities() = default;
  // Copies every entry. Throws std::bad_alloc when memory runs out.
  KT_ResColorMem_Capabilities(const KT_ResColorMem_Capabilities& other);
  ~KT_ResColorMem_Capabilities() override;

  // Keeps a copy of `entry` after the others (null: nothing). Throws KT_Error 100 when the copy
  // cannot be made.
  void add_entry(const KT_ResColorMem* entry);
  int get_entry_count() const noexcept { return static_cast<int>(m_entries.size()); }
  // A new holder of entry `index`; empty outside 0 to get_entry_count() - 1.
  KT_Smart_Pointer<KT_ResColorMem> get_entry(int index) const;

 private:
  std::vector<KT_Smart_Pointer<KT_ResColorMem>> m_entries;
};

// What the configuration's current choice amounts to: its colour depth and resolution.
class MORVA_API KT_ResColorMem_Settings : public KT_Copyable<KT_ResColorMem_Settings> {
 public:
  KT_ResColorMem_Settings() = default;
  KT_ResColorMem_Settings(const KT_ResColorMem_Settings&) = default;
  ~KT_ResColorMem_Settings() override;

  // Colours (4, 256...; negative for grey).
  void set_color_depth(int32_t depth) noexcept { m_color_depth = depth; }
  int32_t get_color_depth() const noexcept { return m_color_depth; }
  void set_resolution(const KT_Resolution& resolution) noexcept { m_resolution = resolution; }
  KT_Resolution get_resolution() const noexcept { return m_resolution; }

 private:
  int32_t m_color_depth = 0;
  KT_Resolution m_resolution;
};

class MORVA_API KT_ResColorMem_Configuration : public KT_Copyable<KT_ResColorMem_Configuration> {
 public:
  KT_ResColorMem_Configuration() = default;
  // Copies the current settings too. Throws std::bad_alloc when memory runs out.
  KT_ResColorMem_Configuration(const KT_ResColorMem_Configuration& other);
  ~KT_ResColorMem_Configuration() override;

  // Index of the chosen entry of the capabilities.
  void set_current_index(int32_t index) noexcept { m_current_index = index; }
  int32_t get_current_index() const noexcept { return m_current_index; }
  // Index of the chosen resolution within that entry.
  void set_resolution_index(int32_t index) noexcept { m_resolution_index = index; }
  int32_t get_resolution_index() const noexcept { return m_resolution_index; }
  // Keeps a copy of `settings` (null: none). Throws KT_Error 100 when the copy cannot be made.
  void set_current_settings(const KT_ResColorMem_Settings* settings);
  // A new holder of the current settings; empty when unset.
  KT_Smart_Pointer<KT_ResColorMem_Settings> get_current_settings() const { return m_settings; }

 private:
  int32_t m_current_index = 0;
  int32_t m_resolution_index = 0;
  KT_Smart_Pointer<KT_ResColorMem_Settings> m_settings;
};
