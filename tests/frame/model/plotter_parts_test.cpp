// The plug-in's capabilities and configuration: every failure record of their constructors, and
// that nothing made before a failure survives it.
#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

#include <string>
#include <vector>

#include "frame/mfcdll1_app.h"
#include "frame/rasterplcaps.h"
#include "frame/rasterplcfg.h"
#include "host/test_support/per_host.h"
#include "model_test.h"

namespace {

// The origins that the two constructors write into their own failure records.
const wchar_t kCapabilities[] = L"KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities";
const wchar_t kConfiguration[] = L"KT_RASTER_Plotter_Configuration::KT_RASTER_Plotter_Configuration";

// One of the two constructors, with its parts in the order it makes and sets them.
struct Part {
  // factory_method is the factory call that the stub records and can be made to fail; item is the
  // name that the record gives for that part; setter is the method of setter_class whose failure
  // is tested.
  const char* factory_method;
  const wchar_t* item;
  const char* setter;
};

// construct builds one object and destroys it at once; origin and revision are what that
// constructor's own records carry.
struct Parts_Case {
  const char* name;
  void (*construct)();
  const wchar_t* origin;
  const wchar_t* revision;
  const char* setter_class;
  std::vector<Part> parts;
};

// Each parts list is in the order of factory_calls: eight for the capabilities and six for the
// configuration, which has no raster or linetype part.
const Parts_Case kCases[] = {
    {"capabilities",
     [] { KT_RASTER_Plotter_Capabilities capabilities; },
     kCapabilities,
     L"$Workfile: rasterplcaps $ $Revision: 5 $",
     "KT_Std_Plotter_Capabilities",
     {{"KD_Create_Media_Capabilities", L"pMediaCaps", "set_media_capabilities"},
      {"KD_Create_Plotter_IO_Capabilities", L"pIOCaps", "set_io_capabilities"},
      {"KD_Create_Pen_Capabilities", L"pPhysPenCaps", "set_phys_pen_capabilities"},
      {"KD_Create_Raster_Capabilities", L"pRasterCaps", "set_raster_capabilities"},
      {"KD_Create_Linetype_Capabilities", L"pLinetypeCaps", "set_linetype_capabilities"},
      {"KD_Create_ResColorMem_Capabilities", L"pRCMCaps", "set_res_color_mem_capabilities"},
      {"KD_Create_InitTerm_Capabilities", L"pInitTermCaps", "set_init_term_capabilities"},
      {"KD_Create_Custom_Capabilities", L"pCustomCaps", "set_custom_capabilities"}}},
    {"configuration",
     [] { KT_RASTER_Plotter_Configuration configuration; },
     kConfiguration,
     L"$Workfile: rasterplcfg $ $Revision: 5 $",
     "KT_Std_Plotter_Configuration",
     {{"KD_Create_Media_Configuration", L"pMediaCfg", "set_media_configuration"},
      {"KD_Create_Plotter_IO_Configuration", L"pIOCfg", "set_io_configuration"},
      {"KD_Create_Pen_Configuration", L"pPhysPenCfg", "set_phys_pen_configuration"},
      {"KD_Create_ResColorMem_Configuration", L"pRCMCfg", "set_res_color_mem_configuration"},
      {"KD_Create_InitTerm_Configuration", L"pInitTermCfg", "set_init_term_configuration"},
      {"KD_Create_Custom_Configurations", L"pCustomCfg", "set_custom_configuration"}}},
};

// Lets gtest name the case in failure output.
void PrintTo(const Parts_Case& test, std::ostream* out) { *out << test.name; }

class Plotter_Parts : public Model_Test, public ::testing::WithParamInterface<Parts_Case> {};

TEST_P(Plotter_Parts, MakesEachPartInOrderAndTestsItAtOnce) {
  const Parts_Case& test = GetParam();
  // With no failure armed, each part is requested once, in table order.
  test.construct();
  std::vector<std::string> expected;
  for (const Part& part : test.parts) expected.push_back(part.factory_method);
  EXPECT_EQ(morvaconf_stub::state().factory_calls, expected);
}

TEST_P(Plotter_Parts, APartThatIsNotMadeFailsWithItsItemAndNoLaterPartIsRequested) {
  const Parts_Case& test = GetParam();
  // Before each index the stub state is reset and the factory call at that index is made to fail,
  // so the parts before it succeed.
  for (std::size_t failing = 0; failing < test.parts.size(); ++failing) {
    SCOPED_TRACE(test.parts[failing].factory_method);
    test_state::reset();
    test_state::Failure failure(morvaconf_stub::operation(test.parts[failing].factory_method));

    const auto record = record_of(test.construct);

    ASSERT_TRUE(record);
    EXPECT_EQ(record->thrown, Thrown::as_value);
    // Severity 2, the resource module and message 100 are the same for every part; only the item
    // differs.
    EXPECT_EQ(record->severity, 2);
    EXPECT_EQ(record->module, GetResourceDll());
    EXPECT_EQ(record->message, 100);
    EXPECT_EQ(record->origin, test.origin);
    EXPECT_EQ(record->item, test.parts[failing].item);
    EXPECT_EQ(record->revision, test.revision);
    EXPECT_TRUE(record->trace.empty());
    std::vector<std::string> requested;
    // The expected calls run up to and including the failing one. For example, failing = 2 in the
    // capabilities case means Media, IO and Pen are requested, and Raster onward never is.
    for (std::size_t index = 0; index <= failing; ++index) requested.push_back(test.parts[index].factory_method);
    EXPECT_EQ(morvaconf_stub::state().factory_calls, requested);
  }
}

TEST_P(Plotter_Parts, ARecordFromASetterGainsTheConstructorInItsTrace) {
  const Parts_Case& test = GetParam();
  for (const Part& part : test.parts) {
    // For example "KT_Std_Plotter_Capabilities::set_media_capabilities", the qualified name under
    // which the stub fails the call.
    const std::string setter = std::string(test.setter_class) + "::" + part.setter;
    SCOPED_TRACE(setter);
    test_state::Failure failure(morvaconf_stub::operation(setter));

    const auto record = record_of(test.construct);

    ASSERT_TRUE(record);
    EXPECT_EQ(record->thrown, Thrown::as_value) << "caught by reference and thrown on as it came";
    EXPECT_EQ(record->message, 100);
    // The origin stays the setter's own, and the constructor's name appears once in the trace, so
    // the constructor added itself and threw the same record on.
    EXPECT_EQ(record->origin, std::wstring(setter.begin(), setter.end())) << "the setter's own record";
    EXPECT_EQ(record->trace, std::vector<std::wstring>{test.origin});
  }
}

// Names the two instantiations "capabilities" and "configuration" after the case's name.
INSTANTIATE_TEST_SUITE_P(Constructors, Plotter_Parts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Temporary_Factory = Model_Test;

// Without it the capabilities name themselves as the origin, the configuration its source.
TEST_F(Temporary_Factory, MissingFailsBothWithItemPCF) {
  // The two cases differ in origin: the capabilities use their constructor name, and the
  // configuration's origin varies with the host version through host10_or_later.
  struct Case {
    void (*construct)();
    std::wstring origin;
    const wchar_t* revision;
  };
  const Case cases[] = {
      {[] { KT_RASTER_Plotter_Capabilities capabilities; }, kCapabilities, L"$Workfile: rasterplcaps $ $Revision: 5 $"},
      {[] { KT_RASTER_Plotter_Configuration configuration; }, host10_or_later(L".\\rasterplcfg", L"rasterplcfg").expected(),
       L"$Workfile: rasterplcfg $ $Revision: 5 $"},
  };
  for (const Case& test : cases) {
    test_state::Failure failure(morva_stub::kObjectNew);  // the first host allocation is the factory
    const auto record = record_of(test.construct);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->thrown, Thrown::as_value);
    EXPECT_EQ(record->message, 100);
    EXPECT_EQ(record->origin, test.origin);
    EXPECT_EQ(record->item, L"pCF");
    EXPECT_EQ(record->revision, test.revision);
    // An empty factory_calls list shows that no part was requested once the factory failed.
    EXPECT_TRUE(morvaconf_stub::state().factory_calls.empty());
  }
}

}  // namespace
