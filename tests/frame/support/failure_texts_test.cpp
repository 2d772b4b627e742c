// Texts that go into failure records: detail texts from the resource library, source names with
// the host-10 prefix, and the sources' revision texts.
#include "frame/failure_texts.h"

#include <string>

#include <morvaconf/kt_exception.h>

#include "frame/mfcdll1_app.h"
#include "host/test_support/per_host.h"
#include "host_object_test.h"

namespace {

// The test program carries the strings of failure_texts_test.rc and stands in for the resource
// library while a test runs.
class FailureTextsTest : public Host_Object_Test {
 protected:
  void SetUp() override {
    Host_Object_Test::SetUp();
    theApp.m_hResDll = GetModuleHandleW(nullptr);
  }
  void TearDown() override {
    theApp.m_hResDll = nullptr;
    Host_Object_Test::TearDown();
  }
};

TEST_F(FailureTextsTest, DetailTextComesFromTheResourceLibrary) {
  EXPECT_STREQ(Detail_Text(kDetailImageCreation).text(), L"Rasterforge main image creation failure");
}

TEST_F(FailureTextsTest, MissingDetailTextGivesARecordWithAnEmptyItem) {
  try {
    throw KT_Severe_Error(GetResourceDll(), kMessageDeviceInitialization, L"RASTER_Driver::spd_initialize_palette",
                          Detail_Text(kDetailPaletteInstall).text(), SourceRevision(Source::raster));
  } catch (const KT_Exception& record) {
    EXPECT_EQ(record.get_module(), GetModuleHandleW(nullptr));
    EXPECT_EQ(record.get_message_id(), 102);
    EXPECT_STREQ(record.get_item(), L"");
  }
}

struct Source_Case {
  Source source;
  Per_Host<const wchar_t*> origin;
  const wchar_t* revision;  // the same in every build
};

const Source_Case kSourceCases[] = {
    {Source::raster, host10_or_later(L".\\raster", L"raster"), L"$Workfile: raster $ $Revision: 37 $"},
    {Source::rasterdraw, host10_or_later(L".\\rasterdraw", L"rasterdraw"), L"$Workfile: rasterdraw $ $Revision: 33 $"},
    {Source::rasterplcaps, host10_or_later(L".\\rasterplcaps", L"rasterplcaps"),
     L"$Workfile: rasterplcaps $ $Revision: 5 $"},
    {Source::rasterplcfg, host10_or_later(L".\\rasterplcfg", L"rasterplcfg"), L"$Workfile: rasterplcfg $ $Revision: 5 $"},
    {Source::rasterpldef, host10_or_later(L".\\rasterpldef", L"rasterpldef"),
     L"$Workfile: rasterpldef $ $Revision: 24 $"},
};

TEST(SourceTexts, OriginIsTheSourceNameWithThePrefixOfThisBuild) {
  for (const Source_Case& test : kSourceCases) {
    EXPECT_STREQ(SourceOrigin(test.source), test.origin.expected());
    EXPECT_EQ(SourceOrigin(test.source), SourceOrigin(test.source)) << "records keep the pointer";
  }
}

TEST(SourceTexts, RevisionIsTheSourcesOwn) {
  for (const Source_Case& test : kSourceCases) EXPECT_STREQ(SourceRevision(test.source), test.revision);
}

}  // namespace
