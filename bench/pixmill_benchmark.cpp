// The imaging library alone, as the plug-in uses it for an A2 page at 720 dpi: the image made and
// cleared, a dense technical sheet written a row of equal pixels at a time (a frame, a grid of 2-3
// pixel lines every 360 pixels, 450 rectangles and triangles, discs and rings), then every row read
// into one buffer, top to bottom. A blank page is made and read the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

namespace {

// A2 at 720 dpi, as the plug-in's page image: page width + 1 by page height + 1 pixels.
constexpr Pxm::Size kA2{11745, 16669};

Pxm::DataModel model_of(Pxm::PixelType type) {
  switch (type) {
    case Pxm::PixelType::bits1: return Pxm::DataModel(3, 0, 1);
    case Pxm::PixelType::bits8: return Pxm::DataModel(3, 1, 8);
    default: return Pxm::DataModel(3, 3, 32);
  }
}

// Writes shapes into an image one row of equal pixels at a time, clipped to the image as the
// plug-in clips them.
class Sheet_Writer {
 public:
  Sheet_Writer(Pxm::ImageContext& context, Pxm::PixelType type) : m_context(context), m_type(type) {
    m_row.resize(Pxm::rowBytes(type, kA2.width) + 4);
  }

  void span(int32_t y, int32_t x0, int32_t x1, uint32_t pixel) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, kA2.width - 1);
    if (y < 0 || y >= kA2.height || x0 > x1) return;
    const int32_t count = x1 - x0 + 1;
    if (pixel != m_pixel || count > m_filled) fill_row(pixel, count);
    m_context.putRow(y, x0, count, m_row.data());
  }
  void rectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel) {
    for (int32_t y = y0; y <= y1; ++y) span(y, x0, x1, pixel);
  }
  // A triangle with a flat top edge from (x0, y0) to (x1, y0) and its apex at (xa, y1), y1 > y0.
  void triangle(int32_t x0, int32_t x1, int32_t y0, int32_t xa, int32_t y1, uint32_t pixel) {
    for (int32_t y = y0; y <= y1; ++y) {
      const double t = static_cast<double>(y - y0) / (y1 - y0);
      span(y, static_cast<int32_t>(x0 + (xa - x0) * t), static_cast<int32_t>(x1 + (xa - x1) * t), pixel);
    }
  }
  // A disc, or a ring when inner > 0: one or two spans a row.
  void ring(int32_t cx, int32_t cy, int32_t outer, int32_t inner, uint32_t pixel) {
    for (int32_t dy = -outer; dy <= outer; ++dy) {
      const auto half = static_cast<int32_t>(std::sqrt(static_cast<double>(outer) * outer - static_cast<double>(dy) * dy));
      if (std::abs(dy) >= inner) {
        span(cy + dy, cx - half, cx + half, pixel);
        continue;
      }
      const auto hole = static_cast<int32_t>(std::sqrt(static_cast<double>(inner) * inner - static_cast<double>(dy) * dy));
      span(cy + dy, cx - half, cx - hole - 1, pixel);
      span(cy + dy, cx + hole + 1, cx + half, pixel);
    }
  }

 private:
  void fill_row(uint32_t pixel, int32_t count) {
    for (int32_t j = 0; j < count; ++j) {
      switch (m_type) {
        case Pxm::PixelType::bits1:
          if (pixel != 0) m_row[j / 8] |= static_cast<unsigned char>(0x80 >> (j % 8));
          else m_row[j / 8] &= static_cast<unsigned char>(~(0x80 >> (j % 8)));
          break;
        case Pxm::PixelType::bits8: m_row[j] = static_cast<unsigned char>(pixel); break;
        default:
          for (int k = 0; k < 4; ++k) m_row[4 * j + k] = static_cast<unsigned char>(pixel >> (8 * k));
      }
    }
    m_pixel = pixel;
    m_filled = count;
  }

  Pxm::ImageContext& m_context;
  Pxm::PixelType m_type;
  std::vector<unsigned char> m_row;
  uint32_t m_pixel = 0;
  int32_t m_filled = 0;
};

// A pixel value of the type from a random colour.
uint32_t ink(Pxm::PixelType type, std::mt19937& random) {
  const uint32_t colour = random() & 0x00FFFFFF;
  switch (type) {
    case Pxm::PixelType::bits1: return 1;
    case Pxm::PixelType::bits8: return colour & 0xFF;
    default: return colour == 0 ? 1 : colour;
  }
}

void draw_sheet(Pxm::ImageContext& context, Pxm::PixelType type) {
  Sheet_Writer writer(context, type);
  std::mt19937 random(7);
  const uint32_t grey = type == Pxm::PixelType::bits1 ? 1 : 0x00373732 & (type == Pxm::PixelType::bits8 ? 0xFF : ~0u);
  writer.rectangle(200, 200, kA2.width - 201, 230, 0x00FFFFFF);
  writer.rectangle(200, kA2.height - 231, kA2.width - 201, kA2.height - 201, 0x00FFFFFF);
  writer.rectangle(200, 200, 230, kA2.height - 201, 0x00FFFFFF);
  writer.rectangle(kA2.width - 231, 200, kA2.width - 201, kA2.height - 201, 0x00FFFFFF);
  for (int32_t x = 360; x < kA2.width - 200; x += 360) writer.rectangle(x, 230, x + 1 + x / 360 % 2, kA2.height - 231, grey);
  for (int32_t y = 360; y < kA2.height - 200; y += 360) writer.rectangle(230, y, kA2.width - 231, y + 1 + y / 360 % 2, grey);
  for (int i = 0; i < 450; ++i) {
    const auto cx = static_cast<int32_t>(400 + random() % (kA2.width - 800));
    const auto cy = static_cast<int32_t>(400 + random() % (kA2.height - 800));
    const auto size = static_cast<int32_t>(40 + random() % 360);
    const uint32_t pixel = ink(type, random);
    if (i % 2 != 0) {
      writer.rectangle(cx - size, cy - size, cx + size, cy + size, pixel);
    } else {
      writer.triangle(cx - size, cx + size, cy - size, cx, cy + size, pixel);
    }
  }
  for (int i = 0; i < 40; ++i) {
    const auto cx = static_cast<int32_t>(600 + random() % (kA2.width - 1200));
    const auto cy = static_cast<int32_t>(600 + random() % (kA2.height - 1200));
    const auto outer = static_cast<int32_t>(100 + random() % 400);
    writer.ring(cx, cy, outer, i % 2 != 0 ? outer * 7 / 10 : 0, ink(type, random));
  }
}

// Makes the page image as the plug-in does, draws the sheet (or nothing) and reads every row.
void plot_page(benchmark::State& state, bool dense) {
  const auto type = static_cast<Pxm::PixelType>(state.range(0));
  long long peak_bytes = 0;
  long long runs = 0;
  for (auto _ : state) {
    const Pxm::DataModel model = model_of(type);
    Pxm::ImagePixel zero(type);
    zero.setToZero();
    std::unique_ptr<Pxm::Image> image(new Pxm::Image(kA2, model, zero, 5));
    image->set_fill_pixel(zero);
    image->clear();
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    if (dense) draw_sheet(*context, type);
    runs = pixmill_stub::run_count(*image);
    std::unique_ptr<Pxm::RowReader> reader(image->row_reader(kA2, {0, 0}, 0));
    Pxm::DataBuffer buffer;
    buffer.setSize(4 * static_cast<std::size_t>(reader->row_width()));
    while (reader->rows_left() > 0 && reader->read_row(buffer)) benchmark::DoNotOptimize(buffer.data());
    peak_bytes = std::max(peak_bytes, pixmill_stub::state().live_tile_bytes + pixmill_stub::state().live_index_bytes);
  }
  state.counters["bits"] = Pxm::bitsPerPixel(type);
  state.counters["runs"] = static_cast<double>(runs);
  state.counters["held_MB_after_reading"] = static_cast<double>(peak_bytes) / (1024.0 * 1024.0);
}

void BM_DenseSheet_A2_720(benchmark::State& state) { plot_page(state, true); }
void BM_BlankPage_A2_720(benchmark::State& state) { plot_page(state, false); }

// Pixel types by their enumerator: bits1, bits8, bits32.
BENCHMARK(BM_DenseSheet_A2_720)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankPage_A2_720)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
