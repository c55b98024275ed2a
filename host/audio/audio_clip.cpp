#include "host/audio/audio_clip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "host/core/log.h"
#include "host/data/object_file.h"
#include "host/data/paths.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "AudioClip: Load";
// Far above any music track; a stray huge file must not eat the memory.
constexpr std::uintmax_t kMaxClipBytes = 256u * 1024u * 1024u;

LogOnce& Reports() {
  static LogOnce reports(LogType::Error);
  return reports;
}

// Found clips are kept for the process: a clip is a few numbers (the samples
// stay with the device backend), and a sound played now and then would
// otherwise be read from disk again at every play. Clips that cannot be had
// are not kept (see Load).
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>();
  return *cache;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  std::size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

struct Format {
  double length = 0.0;
  int frequency = 0;
  int channels = 0;
};

// RIFF/WAVE: the "fmt " chunk gives rate and frame size, the "data" chunk
// the byte count. A data size running past the end of a cut-off file is
// taken as what is there. Only the chunk headers and the format are read:
// the samples, most of a file, stay on disk.
std::optional<Format> ReadWav(std::istream& in, std::uintmax_t fileSize, std::string* problem) {
  // The bytes at `at`, or none when the file is shorter.
  std::vector<std::uint8_t> b;
  auto read = [&](std::uint64_t at, std::size_t n) {
    b.assign(n, 0);
    if (at + n > fileSize) return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n)));
  };
  if (!read(0, 12) || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
    *problem = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<Format> format;
  std::uint32_t blockAlign = 0;
  std::uint64_t at = 12;
  while (at + 8 <= fileSize && read(at, 8)) {
    const std::uint32_t size = U32(b, 4);
    const std::uint64_t body = at + 8;
    if (Tag(b, 0, "fmt ")) {
      if (size < 16 || !read(body, 16)) break;
      Format f;
      f.channels = U16(b, 2);
      f.frequency = static_cast<int>(U32(b, 4));
      blockAlign = U16(b, 12);
      if (f.channels == 0 || f.frequency <= 0 || blockAlign == 0) {
        *problem = "the format chunk is damaged";
        return std::nullopt;
      }
      format = f;
    } else if (Tag(b, 0, "data")) {
      if (!format) break;
      std::uint64_t bytes = std::min<std::uint64_t>(size, fileSize - body);
      format->length = static_cast<double>(bytes / blockAlign) / format->frequency;
      return format;
    }
    // Chunks are padded to an even size.
    std::uint64_t next = body + size + (size & 1u);
    if (next > fileSize) break;
    at = next;
  }
  *problem = format ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

// Ogg Vorbis: the identification header in the first page gives channels
// and rate; the granule position of the stream's last page is the number of
// samples per channel.
std::optional<Format> ReadOgg(const std::vector<std::uint8_t>& b, std::string* problem) {
  if (!Tag(b, 0, "OggS") || b.size() < 27) {
    *problem = "not an Ogg file";
    return std::nullopt;
  }
  std::size_t segments = b[26];
  std::size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || !Tag(b, packet + 1, "vorbis")) {
    *problem = "not an Ogg Vorbis stream";
    return std::nullopt;
  }
  Format f;
  f.channels = b[packet + 11];
  f.frequency = static_cast<int>(U32(b, packet + 12));
  std::uint32_t serial = U32(b, 14);
  if (f.channels == 0 || f.frequency <= 0) {
    *problem = "the identification header is damaged";
    return std::nullopt;
  }
  for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
    if (!Tag(b, at, "OggS") || b[at + 4] != 0 || U32(b, at + 14) != serial) continue;
    std::uint64_t granule = static_cast<std::uint64_t>(U32(b, at + 6)) |
                            static_cast<std::uint64_t>(U32(b, at + 10)) << 32;
    // All ones marks a page on which no packet ends.
    if (granule == ~std::uint64_t{0}) continue;
    f.length = static_cast<double>(granule) / f.frequency;
    return f;
  }
  *problem = "no end page";
  return std::nullopt;
}

// The clip's format, from its header.
std::optional<Format> ReadFormat(const fs::path& file, std::string* problem) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    *problem = "cannot be read";
    return std::nullopt;
  }
  if (size > kMaxClipBytes) {
    *problem = "is too large";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *problem = "cannot be read";
    return std::nullopt;
  }
  if (file.extension() == ".wav") return ReadWav(in, size, problem);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    *problem = "cannot be read";
    return std::nullopt;
  }
  return ReadOgg(bytes, problem);
}

// The file a clip path names, or an empty path when there is none.
fs::path FindFile(std::string_view path) {
  fs::path base = Paths::ContentDir() / fs::path(std::string(path));
  std::error_code ec;
  std::string ext = base.extension().string();
  if (ext == ".wav" || ext == ".ogg") return fs::is_regular_file(base, ec) ? base : fs::path();
  for (const char* e : {".wav", ".ogg"}) {
    fs::path candidate = base;
    candidate += e;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string key, std::string file, float length, int frequency,
                     int channels)
    : name_(std::move(name)),
      key_(std::move(key)),
      file_(std::move(file)),
      length_(length > 0.0f && std::isfinite(length) ? length : 0.0f),
      frequency_(frequency),
      channels_(channels) {}

int AudioClip::samples() const {
  return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency, int channels) {
  std::string key = name;
  auto clip = std::make_shared<AudioClip>(std::move(name), key, std::string(), lengthSeconds,
                                          frequency > 0 ? frequency : 44100, channels > 0 ? channels : 1);
  Cache()[key] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  // A clip that cannot be had is asked for again at every play of its
  // sound (nothing is cached for it); it is reported at the first.
  if (!Paths::IsSafeContentPath(path)) {
    Reports().Write(std::string(kLog) + ": '" + std::string(path) + "' is not a clip path");
    return nullptr;
  }
  fs::path file = FindFile(path);
  if (file.empty()) {
    Reports().Write(std::string(kLog) + ": no WAV or Ogg file for '" + std::string(path) + "'");
    return nullptr;
  }
  std::string problem;
  const std::optional<Format> format = ReadFormat(file, &problem);
  if (!format) {
    Reports().Write(std::string(kLog) + ": " + file.string() + ": " + problem);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(file.stem().string(), std::string(path), file.string(),
                                          static_cast<float>(format->length), format->frequency, format->channels);
  Cache()[std::string(path)] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Get(std::string_view key) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return Load(key);
}

void AudioClip::ResetForTests() {
  Cache().clear();
  Reports().Forget();
}

}  // namespace host
