// Every failure of the definition's construction: its record (message, origin, item, revision,
// trace), and nothing left of the definition, its factory, meta capabilities, model or family.
#include "frame/rasterpldef.h"

#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>
#include <morvamdl/pm_object.h>
#include <morvamdl_stub/state.h>

#include <functional>
#include <memory>
#include <string>

#include "host/test_support/array_new_probe.h"
#include "frame/mfcdll1_app.h"
#include "frame/raster_class_factory.h"
#include "host/test_support/per_host.h"
#include "host/test_support/staged.h"
#include "model_test.h"
#include "plugin_stand_in.h"

namespace {

// This is the origin of records raised inside the meta capabilities step.
const wchar_t kInitMetaCaps[] = L"KT_RASTER_Plotter_Definition::initMetaCaps";
// This is the revision text carried by records raised in the definition's own source.
const wchar_t kDefinitionRevision[] = L"$Workfile: rasterpldef $ $Revision: 24 $";

// A model file whose first node is `node` (a "node ... {" line and what follows, closed here).
std::string model_file_with(const std::string& nodes) {
  // The node lines are wrapped in the DPIA_directory node, so each case only writes the nodes
  // inside it.
  return "DRC 1\nnode DPIA_directory directory {\n" + nodes + "}\n";
}

// This is one model node whose descriptor and info each hold two parts split by "|", the shape the
// definition accepts.
const std::string kUsableModel =
    "  node LX9R model {\n"
    "    text descriptor \"ZARVO LX9R Series|ZARVO LX9R\"\n"
    "    text info \"ZARVO printers|LX9R\"\n"
    "  }\n";

// Holds whatever a case arranges until the construction is over.
using Arrangement = std::shared_ptr<void>;

// This builds a function that makes a fresh Guard from copies of the arguments each time a case
// runs. Although it is held as shared_ptr<void>, the guard is still destroyed as a Guard, and that
// undoes its arrangement.
template <class Guard, class... Arguments>
std::function<Arrangement()> arrange(Arguments... arguments) {
  return [=] { return std::make_shared<Guard>(arguments...); };
}

// The factory method `method` answers null.
std::function<Arrangement()> factory_failure(const char* method) {
  return arrange<test_state::Failure>(morvaconf_stub::operation(method));
}

// Every property of the model file has the size `size`.
std::function<Arrangement()> property_size(long size) {
  // The size stub answers `size` for every property read, so zero, negative and odd sizes reach
  // the definition's buffer handling.
  return arrange<test_state::Failure>(std::string(morvamdl_stub::kPropertySize), test_state::from_then_on(1, size));
}

std::function<Arrangement()> model_file(std::string content) {
  // The content is kept by value in the closure, so c_str() points at live text while the
  // Model_File is built.
  return [content] { return std::make_shared<plugin_stand_in::Model_File>(content.c_str()); };
}

// The module state's instance is a handle that names no module.
HINSTANCE unknown_module() {
  // The address of a static is a stable, non-null handle that is not the base of any loaded
  // module, so looking up the driver path fails, as the no_driver_path case expects.
  static int anchor;
  return reinterpret_cast<HINSTANCE>(&anchor);
}

// Each case names an arrangement and the record it should produce: message number, origin, item
// and revision.
struct Failure_Case {
  const char* name;
  std::function<Arrangement()> arrange;
  int message;
  std::wstring origin;
  const wchar_t* item;
  const wchar_t* revision;
};

// The origin text of records raised directly in the definition's source differs between host
// builds.
const std::wstring kSource = host10_or_later(L".\\rasterpldef", L"rasterpldef").expected();

// Failures of the capabilities and configuration parts carry those classes' own origin and
// revision, not the definition's. In first_node_alias an alias node comes first, and it fails even
// though a usable model node follows.
const Failure_Case kFailureCases[] = {
    {"no_factory", arrange<test_state::Failure>(std::string(morva_stub::kObjectNew), test_state::once(2)), 100,
     kSource, L"m_cf", kDefinitionRevision},
    {"no_meta_capabilities", factory_failure("KD_Create_Meta_Capabilities"), 100,
     kInitMetaCaps, L"pmeta_pmodel_pfamily", kDefinitionRevision},
    {"no_model", factory_failure("KD_Create_Model"), 100, kInitMetaCaps,
     L"pmeta_pmodel_pfamily", kDefinitionRevision},
    {"no_family", factory_failure("KD_Create_Family"), 100, kInitMetaCaps,
     L"pmeta_pmodel_pfamily", kDefinitionRevision},
    {"no_module_instance", arrange<plugin_stand_in::Module_Instance>(HINSTANCE{}), 100, kSource, L"procmodule",
     kDefinitionRevision},
    {"no_path_buffer", arrange<array_new_probe::Failure>(std::size_t{64 * sizeof(wchar_t)}), 100, kSource,
     L"buffer", kDefinitionRevision},
    {"no_driver_path", arrange<plugin_stand_in::Module_Instance>(unknown_module()), 103, kInitMetaCaps,
     L"driverPathName", kDefinitionRevision},
    {"no_version_resource", [] { return std::make_shared<plugin_stand_in::Module_File>(std::filesystem::path()); },
     103, kInitMetaCaps, L"driverlocale", kDefinitionRevision},
    {"no_translation_list",
     [] { return std::make_shared<plugin_stand_in::Module_File>(LX9R_LOCALE_NONE_SECTION); }, 103,
     kInitMetaCaps, L"driverlocale", kDefinitionRevision},
    {"no_model_file", [] { return std::make_shared<plugin_stand_in::Model_File>(nullptr); }, 103, kInitMetaCaps,
     L"DRC File", kDefinitionRevision},
    {"no_directory_node", model_file("DRC 1\nnode other directory {\n" + kUsableModel + "}\n"), 100, kSource, L"pIter",
     kDefinitionRevision},
    {"no_iterator", arrange<test_state::Failure>(std::string(morvamdl_stub::kNewIterator), test_state::from_then_on()),
     100, kSource, L"pIter", kDefinitionRevision},
    {"empty_directory", model_file(model_file_with("")), 103, kInitMetaCaps, L"node_name", kDefinitionRevision},
    {"first_node_alias",
     model_file(model_file_with("  node Other alias {\n    text descriptor \"A|B\"\n    text info \"A|B\"\n  }\n" +
                                kUsableModel)),
     103, kInitMetaCaps, L"node_name", kDefinitionRevision},
    {"descriptor_not_compound",
     model_file(model_file_with("  node LX9R model {\n    text descriptor \"ZARVO LX9R\"\n"
                                "    text info \"ZARVO printers|LX9R\"\n  }\n")),
     103, kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"info_with_empty_part",
     model_file(model_file_with("  node LX9R model {\n    text descriptor \"ZARVO LX9R Series|ZARVO LX9R\"\n"
                                "    text info \"ZARVO printers|\"\n  }\n")),
     103, kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"no_info", model_file(model_file_with("  node LX9R model {\n    text descriptor \"ZARVO|LX9R\"\n  }\n")), 103,
     kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"property_size_zero", property_size(0), 103, kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"property_size_negative", property_size(-2), 103, kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"property_buffer_not_allocated",
     [] {
       // A size that nothing else asks for: 2002 bytes give a buffer of 1002 wide characters.
       auto size = property_size(2002)();
       // The probe fails only an array new of exactly this many bytes, which is the buffer made
       // for a property of size 2002, so no other allocation is hit.
       auto failure = std::make_shared<array_new_probe::Failure>(1002 * sizeof(wchar_t));
       // Both guards live in one Arrangement and are undone together when it is released.
       return std::make_shared<std::pair<decltype(size), decltype(failure)>>(size, failure);
     },
     103, kInitMetaCaps, L"descriptor", kDefinitionRevision},
    {"no_capabilities_part", factory_failure("KD_Create_Linetype_Capabilities"), 100,
     L"KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities", L"pLinetypeCaps",
     L"$Workfile: rasterplcaps $ $Revision: 5 $"},
    {"no_configuration_part", factory_failure("KD_Create_Pen_Configuration"), 100,
     L"KT_RASTER_Plotter_Configuration::KT_RASTER_Plotter_Configuration", L"pPhysPenCfg",
     L"$Workfile: rasterplcfg $ $Revision: 5 $"},
    {"no_trelcad_shoebox", factory_failure("KD_Create_Trelcad_Shoebox"), 100, kSource,
     L"trelcad_shoebox", kDefinitionRevision},
    {"no_shoebox", factory_failure("KD_Create_Shoebox"), 100, kSource, L"shoebox",
     kDefinitionRevision},
};

// This lets gtest print each case by its name.
void PrintTo(const Failure_Case& test, std::ostream* out) { *out << test.name; }

class Definition_Failure : public Model_Test, public ::testing::WithParamInterface<Failure_Case> {};

TEST_P(Definition_Failure, ThrowsItsRecordAndLeavesNothing) {
  const Failure_Case& test = GetParam();
  KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  std::optional<Record> record;
  {
    // The arrangement lives only inside this block, so every guard is undone before the holders
    // and leftovers are checked.
    const Arrangement arrangement = test.arrange();
    // A temporary factory makes the definition, as the host would, and record_of keeps whatever
    // record the construction throws.
    record = record_of([&] { KT_RASTER_Plotter_Class_Factory().KD_Create_Plotter_Definition(handler); });
  }

  ASSERT_TRUE(record) << "no failure record";
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->severity, 2);
  // The record names the resource library as its module.
  EXPECT_EQ(record->module, GetResourceDll());
  EXPECT_EQ(record->message, test.message);
  EXPECT_EQ(record->origin, test.origin);
  EXPECT_EQ(record->item, test.item);
  EXPECT_EQ(record->revision, test.revision);
  // A record that the definition raises itself has no trace; the model library's records below
  // gain one entry instead.
  EXPECT_TRUE(record->trace.empty());
  EXPECT_EQ(morvaconf_stub::holders(dynamic_cast<const void*>(handler.get())), 1) << "the handler's holders";
  // The fixture checks that no host object, model file or iterator is left.
}

INSTANTIATE_TEST_SUITE_P(Construction, Definition_Failure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Model files that do not load: the model library's own record, passed on with the definition's
// name in its trace.
const char* const kBrokenModelFiles[] = {
    "",
    "DRC 2\n",
    "DRC 1\nnode DPIA_directory directory {\n",
    "DRC 1\nnode DPIA_directory directory {\n  text descriptor \"unterminated\n}\n",
    "DRC 1\n}\n",
    "\xff\xfe\x00\x01binary",
};

using Broken_Model_File = Model_Test;

TEST_F(Broken_Model_File, PassesTheLoadersRecordOnWithATraceEntry) {
  for (const char* content : kBrokenModelFiles) {
    SCOPED_TRACE(content);
    // Each content gets a fresh model file, which is in place for this pass only.
    plugin_stand_in::Model_File file(content);
    const auto record = record_of([] { KT_RASTER_Plotter_Class_Factory().KD_Create_Plotter_Definition(error_handler()); });
    ASSERT_TRUE(record);
    // The model library's record is not wrapped again: it is thrown on as the pointer it came as,
    // with initMetaCaps added to its trace.
    EXPECT_EQ(record->thrown, Thrown::as_pointer) << "passed on as the model library threw it";
    EXPECT_EQ(record->origin, L"PM_Object::load");
    EXPECT_EQ(record->message, PM_MESSAGE_FILE_BROKEN);
    EXPECT_EQ(record->trace, std::vector<std::wstring>{kInitMetaCaps});
  }
}

// The steps that a test can call on a definition that was built.
class Definition_Step : public Model_Test {
 protected:
  // Exposes the factory, which only a definition may change.
  class Probe : public KT_RASTER_Plotter_Definition {
   public:
    using KT_RASTER_Plotter_Definition::KT_RASTER_Plotter_Definition;
    // With no factory, initPlotterConfig has nothing to make the configuration with.
    void drop_factory() { m_cf = nullptr; }
  };

  void SetUp() override {
    Model_Test::SetUp();
    // The definition is built directly, not through the factory, so a test can reach the Probe and
    // call single steps.
    definition.reset(new Probe(error_handler()));
  }
  void TearDown() override {
    // It is released before the base TearDown so that the leftover check finds the definition
    // gone.
    definition.reset();
    Model_Test::TearDown();
  }

  std::unique_ptr<Probe> definition;
};

TEST_F(Definition_Step, CapabilitiesThatCannotBeAllocatedFailWithItemPlotterCaps) {
  const KT_Plotter_Capabilities* before = definition->get_plotter_capabilities().get();
  test_state::Failure failure(morva_stub::kObjectNew);
  // initPlotterCaps is run again on a definition that was built, this time with object allocation
  // failing.
  const auto record = record_of([&] { definition->initPlotterCaps(); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, kSource);
  EXPECT_EQ(record->item, L"plotter_caps");
  EXPECT_EQ(definition->get_plotter_capabilities().get(), before) << "the capabilities it had are kept";
}

TEST_F(Definition_Step, ConfigurationWithoutFactoryFailsWithItemPCF) {
  // This failure is told apart from an allocation failure by its item: pCF here, plotter_config
  // when the factory is present.
  definition->drop_factory();
  const auto record = record_of([&] { definition->initPlotterConfig(); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, kSource);
  EXPECT_EQ(record->item, L"pCF");
  EXPECT_EQ(record->revision, kDefinitionRevision);
}

TEST_F(Definition_Step, ConfigurationThatIsNotMadeFailsWithItemPlotterConfig) {
  test_state::Failure failure(morva_stub::kObjectNew);
  const auto record = record_of([&] { definition->initPlotterConfig(); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, kSource);
  EXPECT_EQ(record->item, L"plotter_config");
}

}  // namespace
