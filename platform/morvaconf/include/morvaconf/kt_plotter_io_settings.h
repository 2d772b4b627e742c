// The host's plotter-output parts of the capabilities and configuration: KT_Plotter_IO_Capabilities
// records its two-number settings; KT_Plotter_IO_Configuration carries nothing the plug-in reads.
#pragma once

#include <cstdint>
#include <vector>

#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_int_pair.h"

class MORVA_API KT_Plotter_IO_Capabilities : public KT_Copyable<KT_Plotter_IO_Capabilities> {
 public:
  KT_Plotter_IO_Capabilities() = default;
  // Throws std::bad_alloc when memory runs out.
  KT_Plotter_IO_Capabilities(const KT_Plotter_IO_Capabilities&) = default;
  ~KT_Plotter_IO_Capabilities() override;

  // The two-number setter: records (option, value) after the settings made before. Throws
  // std::bad_alloc when memory runs out.
  void set_option(int32_t option, int32_t value) { m_options.push_back(KT_Int_Pair{option, value}); }
  int get_option_count() const noexcept { return static_cast<int>(m_options.size()); }
  // Setting `index` in the order made; {0, 0} outside 0 to get_option_count() - 1.
  KT_Int_Pair get_option(int index) const noexcept;

 private:
  std::vector<KT_Int_Pair> m_options;
};

class MORVA_API KT_Plotter_IO_Configuration : public KT_Copyable<KT_Plotter_IO_Configuration> {
 public:
  KT_Plotter_IO_Configuration() = default;
  KT_Plotter_IO_Configuration(const KT_Plotter_IO_Configuration&) = default;
  ~KT_Plotter_IO_Configuration() override;
};
