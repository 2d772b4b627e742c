// Texts that go into failure records: detail texts from the resource library, source names with
// the host-10 prefix, and the sources' revision texts.
#include "frame/failure_texts.h"

#include <string>

#include <morvaconf/kt_exception.h>

#include "frame/host_version.h"
#include "frame/mfcdll1_app.h"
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
  const wchar_t* name;
};

const Source_Case kSourceCases[] = {
    {Source::raster, L"raster"},           {Source::rasterdraw, L"rasterdraw"},
    {Source::rasterplcaps, L"rasterplcaps"}, {Source::rasterplcfg, L"rasterplcfg"},
    {Source::rasterpldef, L"rasterpldef"},
};

TEST(SourceTexts, OriginIsTheSourceNameWithThePrefixOfThisBuild) {
  for (const Source_Case& test : kSourceCases) {
    EXPECT_EQ(std::wstring(SourceOrigin(test.source)), std::wstring(source_name_prefix(kBuildHost)) + test.name);
    EXPECT_EQ(SourceOrigin(test.source), SourceOrigin(test.source)) << "records keep the pointer";
  }
}

TEST(SourceTexts, RevisionNamesItsOwnSource) {
  for (const Source_Case& test : kSourceCases) {
    const std::wstring revision = SourceRevision(test.source);
    EXPECT_EQ(revision.rfind(L"$Workfile: " + std::wstring(test.name) + L" $ $Revision: ", 0), 0u) << revision;
    EXPECT_EQ(revision.back(), L'$');
  }
}

}  // namespace
