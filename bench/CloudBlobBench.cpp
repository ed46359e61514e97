// Packing and unpacking a cloud save blob of about 128 KB of save files, beside zlib's own
// compress and uncompress of the same bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VunksVUD/Data/CloudSaveBlob.h"
#include "XBase/XLog.h"

namespace {
const std::string kUser = "0123abcd-0123-abcd-0123-0123456789ab";

// A save folder of save-like data (repeating records with some noise), made once.
struct SaveFolder {
  std::string path;
  // The file's content kept in memory, which the zlib benchmarks work on and from which all four
  // take their byte count.
  std::string bytes;
  SaveFolder() {
    ZelSetLogLevel(0);
    char pattern[] = "/tmp/vunks-cloudbench-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array.
    if (mkdtemp(pattern)) path = pattern;
    uint32_t x = 1;
    for (uint32_t i = 0; i < 120000; ++i) {
      x = x * 1103515245u + 12345u;
      // Every 64th byte is the top byte of the generator and the rest count through 0 to 31: i =
      // 33 gives 1, i = 64 gives noise. The fixed start value makes the data the same on every
      // run.
      bytes.push_back(static_cast<char>(i % 64 == 0 ? (x >> 24) : (i & 0x1F)));
    }
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything packs it.
    std::ofstream(path + "/savegame", std::ios::binary) << bytes;
  }
  ~SaveFolder() { std::filesystem::remove_all(path); }
};
SaveFolder& Folder() {
  static SaveFolder folder;
  return folder;
}

void BM_PackBlob(benchmark::State& state) {
  std::vector<uint8_t> blob;
  for (auto _ : state) benchmark::DoNotOptimize(CloudSaveBlob::Pack(Folder().path, kUser, {"savegame"}, blob));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Folder().bytes.size()));
}
BENCHMARK(BM_PackBlob);

void BM_UnpackBlob(benchmark::State& state) {
  std::vector<uint8_t> blob;
  // Packed once outside the loop, with the same folder and user that Unpack is given.
  CloudSaveBlob::Pack(Folder().path, kUser, {"savegame"}, blob);
  for (auto _ : state) benchmark::DoNotOptimize(CloudSaveBlob::Unpack(blob, Folder().path, kUser));
  // Counts the unpacked bytes, not the blob's size, so the rate compares directly with packing and
  // with zlib.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Folder().bytes.size()));
}
BENCHMARK(BM_UnpackBlob);

void BM_ZlibCompress(benchmark::State& state) {
  const std::string& bytes = Folder().bytes;
  // compressBound gives the worst-case size, so compress cannot run out of room.
  std::vector<uint8_t> out(compressBound(bytes.size()));
  for (auto _ : state) {
    // Holds the capacity going in and the written length coming out, so it is set afresh on each
    // pass.
    uLongf n = out.size();
    benchmark::DoNotOptimize(compress(out.data(), &n, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ZlibCompress);

void BM_ZlibUncompress(benchmark::State& state) {
  const std::string& bytes = Folder().bytes;
  std::vector<uint8_t> packed(compressBound(bytes.size()));
  // After compress this is the packed length, which the timed loop passes as its input size.
  uLongf n = packed.size();
  compress(packed.data(), &n, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  std::vector<uint8_t> out(bytes.size());
  for (auto _ : state) {
    uLongf got = out.size();
    benchmark::DoNotOptimize(uncompress(out.data(), &got, packed.data(), n));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ZlibUncompress);
}  // namespace
BENCHMARK_MAIN();
