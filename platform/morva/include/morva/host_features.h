// Which operations the host library of this build has: host 10.0 lacks the transparency operations.
#pragma once

#if !defined(LX9R_HOST_MAJOR) || !defined(LX9R_HOST_MINOR)
#error "the build defines LX9R_HOST_MAJOR and LX9R_HOST_MINOR (cmake/build_identity.cmake)"
#endif

// 1 when the device base has can_alpha_blend, set_plot_transparency and get_plot_transparency
// (every host but 10.0), else 0.
#define MORVA_HAS_TRANSPARENCY (!(LX9R_HOST_MAJOR == 10 && LX9R_HOST_MINOR == 0))
