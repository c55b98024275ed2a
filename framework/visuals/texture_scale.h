#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "host/math/color.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {

// Resizes a readable texture in place, nearest-neighbour or bilinear, with
// the output rows split over one worker thread per processor (never more
// than one per row); the calling thread takes the last slice and waits for
// the others. One job runs at a time: a second caller waits for the first.
class TextureScale {
 public:
  // Output rows [start, end) of one slice.
  struct ThreadData {
    int start = 0;
    int end = 0;
    ThreadData(int s, int e) : start(s), end(e) {}
    friend bool operator==(const ThreadData&, const ThreadData&) = default;
  };

  static void Point(host::Texture2D& tex, int newWidth, int newHeight);
  static void Bilinear(host::Texture2D& tex, int newWidth, int newHeight);
  // A side below 1 leaves the texture as it is, logged.
  static void ThreadedScale(host::Texture2D& tex, int newWidth, int newHeight, bool useBilinear);
  // The slices of a job: the workers' first, the calling thread's last.
  static std::vector<ThreadData> Slices(int newHeight);
  static host::Color ColorLerpUnclamped(const host::Color& c1, const host::Color& c2, float value) {
    return host::Color::LerpUnclamped(c1, c2, value);
  }

 private:
  static void PointScale(const ThreadData& data);
  static void BilinearScale(const ThreadData& data);
  static void Finished();

  static inline std::vector<host::Color> texColors;
  static inline std::vector<host::Color> newColors;
  static inline int w = 0;
  static inline int h = 0;
  static inline float ratioX = 0.0f;
  static inline float ratioY = 0.0f;
  static inline int w2 = 0;
  static inline std::atomic<int> finishCount{0};
  static inline std::mutex mutex;
  static inline std::condition_variable finished;
  // Held for a whole job, since the job's state is shared by all callers.
  static inline std::mutex jobMutex;
};

}  // namespace Zelvo::Visuals
