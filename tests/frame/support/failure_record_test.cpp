// Failure records: the fields that construction and init set, item and trace limits, copies with
// their own texts, severities, rethrowing without slicing, and an origin that cannot be copied.
#include <morvaconf/kt_exception.h>

#include <cwchar>
#include <new>
#include <string>
#include <type_traits>

#include "host/test_support/array_new_probe.h"
#include "host_object_test.h"

namespace {

// Tests KT_Exception and its KT_Error and KT_Severe_Error subclasses as failure records. The
// module, message id, origin and revision are kept exactly as passed. The item is copied into a
// fixed buffer, and the origin is also converted to a narrow copy that what() returns. Trace
// entries keep the caller's text pointers, up to kTraceSize of them. Host_Object_Test checks after
// each test that no host object or allocation is left, so every test frees what it throws or
// creates. array_new_probe makes one array allocation of a given size fail, to cover an origin
// that cannot be copied.
static_assert(!std::is_copy_assignable_v<KT_Exception>);
static_assert(!std::is_copy_assignable_v<KT_Error>);
static_assert(!std::is_copy_assignable_v<KT_Severe_Error>);

// Only compared as a handle value; it is never used as a real module.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x5000);
constexpr const wchar_t* kOrigin = L"RASTER_Driver::begin_picture";
constexpr const wchar_t* kRevision = L"$Workfile: raster $ $Revision: 37 $";

using FailureRecordTest = Host_Object_Test;

TEST_F(FailureRecordTest, ConstructionKeepsTheFields) {
  const KT_Error record(kModule, 102, kOrigin, L"raster", kRevision);
  EXPECT_EQ(record.get_module(), kModule);
  EXPECT_EQ(record.get_message_id(), 102);
  EXPECT_EQ(record.get_origin(), kOrigin) << "the origin is kept, not copied";
  EXPECT_EQ(record.get_revision(), kRevision);
  EXPECT_STREQ(record.get_item(), L"raster");
  EXPECT_EQ(record.get_trace_count(), 0);
  ASSERT_NE(record.get_narrow_origin(), nullptr);
  EXPECT_STREQ(record.get_narrow_origin(), "RASTER_Driver::begin_picture");
  // what() returns the narrow origin, so both give the same text.
  EXPECT_STREQ(record.what(), record.get_narrow_origin());
}

TEST_F(FailureRecordTest, NarrowOriginIsInTheAnsiCodePage) {
  const KT_Error record(kModule, 100, L"caf\u00e9 \u20ac \u4e00", nullptr, kRevision);
  // The expected bytes are those of a single-byte code page that has one byte each for the
  // accented letter and the euro sign, and falls back to '?' for the character it cannot hold.
  EXPECT_STREQ(record.get_narrow_origin(), "caf\xe9 \x80 ?");
}

TEST_F(FailureRecordTest, WithoutOriginWhatIsEmptyNotNull) {
  const KT_Error record(kModule, 100, nullptr, L"pCF", kRevision);
  EXPECT_EQ(record.get_narrow_origin(), nullptr);
  ASSERT_NE(record.what(), nullptr);
  // A null origin gives no narrow copy, yet what() still returns an empty string, so callers
  // through std::exception never see null.
  EXPECT_STREQ(record.what(), "");
}

TEST_F(FailureRecordTest, ItemIsCutTo259Characters) {
  struct Case {
    std::size_t length;
    std::size_t kept;
  };
  // Lengths around the limit: 259 characters fit whole, 260 and 300 lose everything after the
  // 259th, and the buffer's last slot always stays a terminator.
  for (const Case test : {Case{0, 0}, Case{259, 259}, Case{260, 259}, Case{300, 259}}) {
    SCOPED_TRACE(test.length);
    std::wstring item;
    // The letters cycle from a to z, so a cut at the wrong place shows up as a different string.
    for (std::size_t index = 0; index < test.length; ++index) item += static_cast<wchar_t>(L'a' + index % 26);
    const KT_Error record(kModule, 100, kOrigin, item.c_str(), kRevision);
    EXPECT_EQ(std::wstring(record.get_item()), item.substr(0, test.kept));
    EXPECT_EQ(record.get_item()[KT_Exception::kItemSize - 1], L'\0');
  }
}

TEST_F(FailureRecordTest, NullItemGivesAnEmptyItem) {
  const KT_Error record(kModule, 100, kOrigin, nullptr, kRevision);
  EXPECT_STREQ(record.get_item(), L"");
}

// Static texts as the plug-in passes them: one per trace position.
const std::wstring* trace_names() {
  // Allocated once and never freed, so the pointers stay valid across tests; this matters because
  // a record keeps the pointers it is given.
  static const auto* names = [] {
    auto* texts = new std::wstring[KT_Exception::kTraceSize + 1];
    for (int index = 0; index <= KT_Exception::kTraceSize; ++index) texts[index] = L"caller" + std::to_wstring(index);
    return texts;
  }();
  return names;
}

TEST_F(FailureRecordTest, FullTraceKeepsItsFirst32Names) {
  KT_Error record(kModule, 100, kOrigin, nullptr, kRevision);
  // kTraceSize + 1 names are added; the one past the limit is dropped.
  for (int index = 0; index <= KT_Exception::kTraceSize; ++index) record.add_trace(trace_names()[index].c_str());
  ASSERT_EQ(record.get_trace_count(), KT_Exception::kTraceSize);
  for (int index = 0; index < KT_Exception::kTraceSize; ++index) {
    // Pointer equality shows the trace keeps the caller's text rather than a copy.
    EXPECT_EQ(record.get_trace(index), trace_names()[index].c_str()) << index;
  }
  EXPECT_EQ(record.get_trace(KT_Exception::kTraceSize), nullptr);
  // Positions outside 0 to count − 1 give null.
  EXPECT_EQ(record.get_trace(-1), nullptr);
}

TEST_F(FailureRecordTest, CopyHasEqualFieldsAndTextsOfItsOwn) {
  // Heap-allocated so it can be deleted while the copy lives, which shows the copy's narrow origin
  // and item are buffers of its own.
  auto* original = new KT_Severe_Error(kModule, 102, kOrigin, L"Rasterforge: Image is invalid", kRevision);
  original->add_trace(L"first");
  original->add_trace(L"second");
  const KT_Severe_Error copy(*original);

  EXPECT_EQ(copy.get_module(), kModule);
  EXPECT_EQ(copy.get_message_id(), 102);
  EXPECT_EQ(copy.get_origin(), kOrigin);
  EXPECT_EQ(copy.get_revision(), kRevision);
  // KT_Severe_Error reports 4; KT_Error and KT_Exception report 2.
  EXPECT_EQ(copy.get_severity(), 4);
  EXPECT_NE(copy.get_narrow_origin(), original->get_narrow_origin());
  EXPECT_NE(copy.get_item(), original->get_item());
  ASSERT_EQ(copy.get_trace_count(), 2);
  // Trace names stay shared pointers in the copy, unlike the narrow origin and item.
  EXPECT_EQ(copy.get_trace(0), original->get_trace(0));
  EXPECT_EQ(copy.get_trace(1), original->get_trace(1));

  delete original;
  EXPECT_STREQ(copy.get_narrow_origin(), "RASTER_Driver::begin_picture");
  EXPECT_STREQ(copy.get_item(), L"Rasterforge: Image is invalid");
}

TEST_F(FailureRecordTest, InitAgainReplacesTheOriginAndEmptiesTheTrace) {
  KT_Error record(kModule, 100, kOrigin, L"item", kRevision);
  record.add_trace(L"caller");
  // init resets every field as construction does: a null module stays null, a null item becomes
  // empty, and the trace is emptied.
  record.init(nullptr, 104, L"RASTER_Driver::end_picture", nullptr, L"$Workfile: rasterdraw $ $Revision: 33 $");
  EXPECT_EQ(record.get_module(), nullptr);
  EXPECT_EQ(record.get_message_id(), 104);
  EXPECT_STREQ(record.get_narrow_origin(), "RASTER_Driver::end_picture");
  EXPECT_STREQ(record.get_item(), L"");
  EXPECT_EQ(record.get_trace_count(), 0);
}

TEST_F(FailureRecordTest, SeverityFollowsTheThrownClass) {
  // Catching by base reference shows that the severity follows the dynamic class; −1 would mean
  // nothing was thrown.
  const auto severity_of = [](auto&& throw_record) {
    try {
      throw_record();
    } catch (const KT_Exception& record) {
      return record.get_severity();
    }
    return -1;
  };
  EXPECT_EQ(severity_of([] { throw KT_Error(kModule, 100, kOrigin, nullptr, kRevision); }), 2);
  EXPECT_EQ(severity_of([] { throw KT_Severe_Error(kModule, 102, kOrigin, nullptr, kRevision); }), 4);
  EXPECT_EQ(severity_of([] { throw KT_Exception(kModule, 100, kOrigin, nullptr, kRevision); }), 2);
}

// The same record can be caught as std::exception and as KT_Object.
TEST_F(FailureRecordTest, ThrownRecordIsAStdExceptionAndAHostObject) {
  try {
    throw KT_Error(kModule, 101, kOrigin, nullptr, kRevision);
  } catch (const std::exception& record) {
    EXPECT_STREQ(record.what(), "RASTER_Driver::begin_picture");
  }
  EXPECT_THROW(throw KT_Severe_Error(kModule, 102, kOrigin, nullptr, kRevision), KT_Object);
}

TEST_F(FailureRecordTest, PassedOnRecordKeepsItsClassAndGainsATraceName) {
  const auto pass_on = [] {
    try {
      throw KT_Severe_Error(kModule, 102, kOrigin, L"item", kRevision);
    } catch (KT_Exception& record) {
      record.add_trace(L"KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities");
      // A bare throw rethrows the original object, so the outer catch still sees a KT_Severe_Error
      // carrying the added trace; throwing the caught reference would copy only its KT_Exception
      // part.
      throw;
    }
  };
  try {
    pass_on();
    FAIL() << "nothing thrown";
  } catch (const KT_Severe_Error& record) {
    EXPECT_EQ(record.get_severity(), 4);
    ASSERT_EQ(record.get_trace_count(), 1);
    EXPECT_STREQ(record.get_trace(0), L"KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities");
    EXPECT_STREQ(record.get_item(), L"item");
  }
}

TEST_F(FailureRecordTest, RecordThrownAsAPointerIsAHostAllocation) {
  try {
    try {
      throw new KT_Error(kModule, 103, L"rasterpldef", L"DRC File", kRevision);
    } catch (KT_Exception* record) {
      // A record created with new counts as one live host allocation until the final handler
      // deletes it.
      EXPECT_EQ(allocations_added(), 1);
      record->add_trace(L"KT_RASTER_Plotter_Definition::initMetaCaps");
      throw;
    }
  } catch (KT_Exception* record) {
    EXPECT_EQ(record->get_trace_count(), 1);
    // The last handler owns the pointer; without this delete, TearDown would report a host
    // allocation left unfreed.
    delete record;
  }
}

TEST_F(FailureRecordTest, OriginThatCannotBeCopiedFailsConstructionWithoutLeaks) {
  {
    // The narrow origin takes 2 bytes a character and a terminator.
    array_new_probe::Failure failure(2 * std::wcslen(kOrigin) + 1);
    // For kOrigin's 28 characters the probe fails the 57-byte request, and the constructor throws
    // bad_alloc instead of leaving a half-built record.
    EXPECT_THROW((void)KT_Severe_Error(kModule, 102, kOrigin, nullptr, kRevision), std::bad_alloc);
    EXPECT_TRUE(failure.happened());
  }

  KT_Error record(kModule, 100, kOrigin, nullptr, kRevision);
  array_new_probe::Failure failure(2 * std::wcslen(L"other") + 1);
  // The name "other" has 5 characters, so the failing request is 11 bytes.
  EXPECT_THROW(record.init(kModule, 101, L"other", nullptr, kRevision), std::bad_alloc);
  EXPECT_TRUE(failure.happened());
  // A failed init leaves no narrow origin, and what() falls back to the empty string.
  EXPECT_EQ(record.get_narrow_origin(), nullptr);
  EXPECT_STREQ(record.what(), "");
}

}  // namespace
