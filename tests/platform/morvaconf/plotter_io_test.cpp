// The plotter output: pages go to the file the definition's shoebox names, or to the printer when
// the path names a folder; every accepted byte is counted, the first ones kept up to a limit and
// every piece passed to a consumer; begin_page failures and short writes come from the situation
// or from the test state.
#include <morvaconf/kt_plotter_io.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <morvaconf/kt_plotter_class_factory.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"
#include "host/test_support/temp_layout.h"

namespace {

// Each test drives a plotter output made by the standard class factory and attached to a
// definition with no error handler; the shoebox, and so the output path, stays unset until a test
// sets it.
class PlotterIoTest : public Host_Object_Test {
 public:
  void SetUp() override {
    Host_Object_Test::SetUp();
    m_definition = std::make_unique<KT_Std_Plotter_Definition>(nullptr);
    // The factory is a temporary, and the output it creates is owned by m_io.
    m_io.reset(KT_Std_Plotter_Class_Factory().KD_Create_Plotter_IO(nullptr));
    ASSERT_NE(m_io, nullptr);
    // The output reads its destination from this definition's shoebox when a page begins.
    m_io->set_definition(m_definition.get());
  }
  void TearDown() override {
    // The output goes before the definition it points to.
    m_io.reset();
    m_definition.reset();
    test_state::reset();  // drops a consumer that holds on to the test's locals
    Host_Object_Test::TearDown();
  }

  // Gives the definition a shoebox whose output path is `path`.
  void set_output_path(const std::wstring& path) {
    // Both shoebox parts can be locals because set_shoebox copies them into the definition.
    KT_Trelcad_Shoebox application;
    application.set_output_path(path.c_str());
    KT_Shoebox shoebox;
    shoebox.set_application_shoebox(&application);
    m_definition->set_shoebox(&shoebox);
  }

  // Narrows the size to the int32_t that write takes; the test strings are short enough to fit.
  int32_t write(const std::string& bytes) { return m_io->write(bytes.data(), static_cast<int32_t>(bytes.size())); }

  std::string captured() const {
    // This is only the bytes kept up to the capture limit, not the running total.
    const std::vector<unsigned char>& output = morvaconf_stub::state().io_output.kept;
    return std::string(output.begin(), output.end());
  }

  std::string file_content(const std::string& relative) const {
    // A file that was never created reads as empty, because the stream fails to open and yields no
    // characters.
    std::ifstream file(m_layout.path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  TempLayout m_layout;
  std::unique_ptr<KT_Std_Plotter_Definition> m_definition;
  std::unique_ptr<KT_Plotter_IO> m_io;
};

TEST_F(PlotterIoTest, FolderPathSendsThePageToThePrinter) {
  set_output_path(L"c:\\");
  m_io->begin_document(nullptr);
  ASSERT_TRUE(m_io->begin_page());
  // All six bytes are accepted.
  EXPECT_EQ(write("\x1b@page"), 6);
  m_io->end_page();
  EXPECT_EQ(captured(), "\x1b@page");
  EXPECT_EQ(morvaconf_stub::state().io_documents, 1);
  EXPECT_EQ(morvaconf_stub::state().io_pages_begun, 1);
  EXPECT_EQ(morvaconf_stub::state().io_pages_ended, 1);
}

TEST_F(PlotterIoTest, FileGetsTheDocumentsPagesAndANewDocumentReplacesIt) {
  // The output goes to a file inside the test's temporary layout.
  set_output_path(m_layout.wide("plot.prn"));
  m_io->begin_document(nullptr);
  for (const char* page : {"first;", "second;"}) {
    ASSERT_TRUE(m_io->begin_page());
    EXPECT_EQ(write(page), static_cast<int32_t>(std::string(page).size()));
    m_io->end_page();
  }
  // Both pages of one document land in the same file, in order.
  EXPECT_EQ(file_content("plot.prn"), "first;second;");

  // A second document starts the file afresh, so only its own page remains in it.
  m_io->begin_document(nullptr);
  ASSERT_TRUE(m_io->begin_page());
  write("again");
  m_io->end_page();
  EXPECT_EQ(file_content("plot.prn"), "again");
  // The capture is not reset per document: it keeps every byte accepted since the test began.
  EXPECT_EQ(captured(), "first;second;again");
}

TEST_F(PlotterIoTest, NothingIsWrittenOutsideAPageOrWithoutData) {
  set_output_path(L"c:\\");
  // Before begin_page, nothing is accepted.
  EXPECT_EQ(write("early"), 0);
  ASSERT_TRUE(m_io->begin_page());
  // Even inside a page, null data, a zero size and a negative size are each refused with 0.
  EXPECT_EQ(m_io->write(nullptr, 4), 0);
  EXPECT_EQ(m_io->write("data", 0), 0);
  EXPECT_EQ(m_io->write("data", -1), 0);
  m_io->end_page();
  // The second end_page comes outside a page and is ignored.
  m_io->end_page();
  // After the page ends, writes are refused again.
  EXPECT_EQ(write("late"), 0);
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(morvaconf_stub::state().io_pages_ended, 1) << "an end_page outside a page ends nothing";
}

// A situation in which begin_page cannot reach the output; it answers the guard of an injected
// failure when it needs one.
struct Unreachable_Case {
  // The name becomes the test's name suffix, so it must be a valid test-name identifier.
  const char* name;
  // Sets up the situation on the test and returns a failure guard or null; the caller keeps what
  // it returns alive for the whole test.
  std::function<std::unique_ptr<test_state::Failure>(PlotterIoTest&)> arrange;
};

const Unreachable_Case kUnreachable[] = {
    {"NoDefinition",
     [](PlotterIoTest& test) {
       // The output loses its definition altogether.
       test.m_io->set_definition(nullptr);
       return nullptr;
     }},
    {"NoShoebox", [](PlotterIoTest&) { return nullptr; }},
    {"NoApplicationData",
     [](PlotterIoTest& test) {
       // A shoebox with no application part, so there is no output path.
       KT_Shoebox empty;
       test.m_definition->set_shoebox(&empty);
       return nullptr;
     }},
    {"RelativeFilePath",
     [](PlotterIoTest& test) {
       // A bare file name with no folder.
       test.set_output_path(L"plot.prn");
       return nullptr;
     }},
    {"FileInAMissingFolder",
     [](PlotterIoTest& test) {
       // The folder does not exist in the layout, so the file cannot be created.
       test.set_output_path(test.m_layout.wide("missing/plot.prn"));
       return nullptr;
     }},
    {"InjectedFailure",
     [](PlotterIoTest& test) {
       test.set_output_path(L"c:\\");
       // The path itself is good; only the injected failure makes begin_page fail.
       return std::make_unique<test_state::Failure>(morvaconf_stub::operation("KT_Plotter_IO::begin_page"));
     }},
};

// Google Test prints a parameter through this function, so a failure shows the case name instead
// of raw bytes.
void PrintTo(const Unreachable_Case& unreachable, std::ostream* out) { *out << unreachable.name; }

class UnreachableOutputTest : public PlotterIoTest, public ::testing::WithParamInterface<Unreachable_Case> {};

TEST_P(UnreachableOutputTest, BeginPageFailsAndNoPageIsBegun) {
  // The guard is held in a local so that an injected failure stays in force through the calls
  // below.
  const std::unique_ptr<test_state::Failure> failure = GetParam().arrange(*this);
  EXPECT_FALSE(m_io->begin_page());
  // With no page begun, write refuses the data.
  EXPECT_EQ(write("data"), 0);
  // A failed begin_page is not counted as a page begun.
  EXPECT_EQ(morvaconf_stub::state().io_pages_begun, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySituation, UnreachableOutputTest, ::testing::ValuesIn(kUnreachable),
                         [](const ::testing::TestParamInfo<Unreachable_Case>& info) { return info.param.name; });

TEST_F(PlotterIoTest, InjectedBeginPageFailureHitsTheNthPageOnly) {
  set_output_path(L"c:\\");
  // once(2) makes only the second begin_page fail, while the first and third succeed.
  test_state::Failure failure(morvaconf_stub::operation("KT_Plotter_IO::begin_page"), test_state::once(2));
  EXPECT_TRUE(m_io->begin_page());
  EXPECT_FALSE(m_io->begin_page());
  EXPECT_TRUE(m_io->begin_page());
}

TEST_F(PlotterIoTest, ShortWriteAcceptsFewerBytesOnceInFileAndCaptureAlike) {
  set_output_path(m_layout.wide("plot.prn"));
  // once(2, 3) cuts the second write to 3 bytes, so "67890" is accepted as "678"; the writes
  // before and after are whole, giving 5 + 3 + 3 = 11 bytes.
  test_state::Failure short_write(morvaconf_stub::operation("KT_Plotter_IO::write"), test_state::once(2, 3));
  ASSERT_TRUE(m_io->begin_page());
  EXPECT_EQ(write("12345"), 5);
  EXPECT_EQ(write("67890"), 3);
  EXPECT_EQ(write("abc"), 3);
  m_io->end_page();
  // The file and the capture hold the same shortened data, because the short write applies to
  // both.
  EXPECT_EQ(file_content("plot.prn"), "12345678abc");
  EXPECT_EQ(captured(), "12345678abc");
}

// One capture-limit case: the limit, the pieces written in order, the prefix expected to be kept,
// and whether the capture overflows.
struct Bound_Case {
  const char* name;
  std::size_t limit;
  std::vector<std::string> pieces;
  std::string kept;
  bool overflowed;
};

// Overflow is flagged only when some byte lies past the limit: 5 bytes fit under a limit of 5,
// while under a limit of 4 the fifth byte overflows and the kept text stops at "1234".
const Bound_Case kBounds[] = {
    {"under_the_limit", 8, {"123", "45"}, "12345", false},
    {"up_to_the_limit", 5, {"123", "45"}, "12345", false},
    {"piece_across_the_limit", 4, {"123", "45"}, "1234", true},
    {"pieces_beyond_the_limit", 3, {"123", "45", "6"}, "123", true},
    {"nothing_kept", 0, {"1"}, "", true},
};

void PrintTo(const Bound_Case& bound, std::ostream* out) { *out << bound.name; }

class CaptureBoundTest : public PlotterIoTest, public ::testing::WithParamInterface<Bound_Case> {};

TEST_P(CaptureBoundTest, KeepsUpToTheLimitCountsEveryByteAndFlagsTheRest) {
  const Bound_Case& bound = GetParam();
  set_output_path(m_layout.wide("plot.prn"));
  // The limit is set after SetUp and before the page, and the reset in TearDown puts it back.
  morvaconf_stub::state().io_output.limit = bound.limit;
  ASSERT_TRUE(m_io->begin_page());
  std::string all;
  for (const std::string& piece : bound.pieces) {
    // Every piece is accepted whole whatever the limit, because the limit bounds only what is
    // kept.
    EXPECT_EQ(write(piece), static_cast<int32_t>(piece.size()));
    all += piece;
  }
  m_io->end_page();
  EXPECT_EQ(captured(), bound.kept);
  // The total counts every accepted byte, including those past the limit.
  EXPECT_EQ(morvaconf_stub::state().io_output.total, all.size());
  EXPECT_EQ(morvaconf_stub::state().io_output.overflowed, bound.overflowed);
  EXPECT_EQ(file_content("plot.prn"), all) << "the limit bounds the capture, not the output";
}

INSTANTIATE_TEST_SUITE_P(Limits, CaptureBoundTest, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<Bound_Case>& info) { return info.param.name; });

TEST_F(PlotterIoTest, APageLargerThanTheLimitKeepsOnlyTheLimit) {
  set_output_path(L"c:\\");
  ASSERT_TRUE(m_io->begin_page());
  // 300 MiB, more than an A2 page at 720 dots per inch holds at a byte per dot.
  const std::vector<unsigned char> row(std::size_t{1} << 20, 0x5A);
  for (int piece = 0; piece < 300; ++piece) {
    // Each write of 1 << 20 = 1048576 bytes must be accepted whole.
    ASSERT_EQ(m_io->write(row.data(), static_cast<int32_t>(row.size())), 1 << 20);
  }
  m_io->end_page();
  const morvaconf_stub::Output_Capture& output = morvaconf_stub::state().io_output;
  // 300 × 1048576 = 314572800 bytes are counted in full, although only the limit is kept.
  EXPECT_EQ(output.total, 314572800u);
  EXPECT_EQ(output.kept.size(), 4194304u) << "the default limit, 4 MiB";
  EXPECT_TRUE(output.overflowed);
}

TEST_F(PlotterIoTest, TheConsumerReceivesEveryAcceptedPieceInOrder) {
  set_output_path(L"c:\\");
  std::vector<std::string> pieces;
  morvaconf_stub::state().io_output.limit = 2;
  // The consumer copies each piece as it arrives; it refers to the local vector, and the reset in
  // TearDown detaches it before the vector goes.
  morvaconf_stub::state().io_output.consumer = [&pieces](const unsigned char* bytes, std::size_t size) {
    pieces.emplace_back(reinterpret_cast<const char*>(bytes), size);
  };
  // The third write is cut to one byte, so the consumer gets "x" for "xyz".
  test_state::Failure short_write(morvaconf_stub::operation("KT_Plotter_IO::write"), test_state::once(3, 1));
  ASSERT_TRUE(m_io->begin_page());
  write("abc");
  write("defg");
  write("xyz");
  m_io->end_page();
  // This write comes after end_page and is refused, so the consumer never sees it.
  write("late");
  // The consumer gets every accepted piece whole despite the limit of 2, which bounds only the
  // kept bytes, "ab".
  EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "defg", "x"}));
  EXPECT_EQ(captured(), "ab");
}

TEST_F(PlotterIoTest, ResetEmptiesTheCaptureAndPutsItsLimitAndConsumerBack) {
  set_output_path(L"c:\\");
  int calls = 0;
  morvaconf_stub::state().io_output.limit = 1;
  morvaconf_stub::state().io_output.consumer = [&calls](const unsigned char*, std::size_t) { ++calls; };
  ASSERT_TRUE(m_io->begin_page());
  write("ab");
  // The reset comes mid-page: the output stays in its page, and only the capture state is
  // restored.
  test_state::reset();
  const morvaconf_stub::Output_Capture& output = morvaconf_stub::state().io_output;
  EXPECT_EQ(output.total, 0u);
  EXPECT_TRUE(output.kept.empty());
  EXPECT_FALSE(output.overflowed);
  // 4194304 bytes is the 4 MiB default limit.
  EXPECT_EQ(output.limit, 4194304u);
  EXPECT_FALSE(output.consumer);
  // This write reaches the restored capture, which has no consumer, so calls stays at the one from
  // "ab" and the default limit keeps "cd" whole.
  write("cd");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(captured(), "cd");
}

}  // namespace
