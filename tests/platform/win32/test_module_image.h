// What the test modules carry in their resource section, and so what the tests expect of them.
#pragma once

#include <windows.h>

#include "section_builder.h"

namespace test_image {

// Strings: plain, with a character outside the 16-bit range, with an unpaired surrogate.
inline constexpr UINT kGreetingId = 1;
inline constexpr std::u16string_view kGreeting = u"Hello, world";
inline constexpr UINT kWideId = 2;
inline constexpr std::u16string_view kWide = u"Gr\u00FC\u00DFe \U0001F600";
inline constexpr UINT kLoneSurrogateId = 3;
inline constexpr char16_t kLoneSurrogate[] = {u'a', 0xD800, u'b'};

inline constexpr uint32_t kEnglishKey = 0x040904B0;
inline constexpr uint32_t kFrenchKey = 0x040C04E4;

constexpr section_builder::Version version() {
  return {0x000C0000,
          0x00010002,
          0x000C0000,
          0x00000003,
          VFT_DLL,
          {0x04B00409, 0x04E4040C},
          {{kEnglishKey, {{u"CompanyName", u"ZARVO"}, {u"FileVersion", u"12.0.0.0.0"}, {u"Comments", u""}}},
           {kFrenchKey, {{u"CompanyName", u"ZARVO \u00C9dition"}}}}};
}

constexpr section_builder::Bytes section() {
  using namespace section_builder;
  return section_builder::section({
      {RT_STRING, kGreetingId, string_payload(kGreeting)},
      {RT_STRING, kWideId, string_payload(kWide)},
      {RT_STRING, kLoneSurrogateId, string_payload({kLoneSurrogate, 3})},
      {RT_VERSION, 1, version_payload(version())},
  });
}

}  // namespace test_image
