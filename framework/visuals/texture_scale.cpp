/*
 * Resizes a texture by copying its pixels to a shared buffer, filling a second buffer row by row
 * on several threads, and writing that back. ThreadedScale() prepares the shared sizes, ratios and
 * buffers before any worker starts, and the workers then only read them. Each worker writes its
 * own output rows and reports through Finished(), and the texture is touched again only when every
 * slice has reported.
 */
#include "framework/visuals/texture_scale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "host/core/log.h"
#include "host/data/device.h"

namespace Zelvo::Visuals {

void TextureScale::Point(host::Texture2D& tex, int newWidth, int newHeight) { ThreadedScale(tex, newWidth, newHeight, false); }

void TextureScale::Bilinear(host::Texture2D& tex, int newWidth, int newHeight) {
  ThreadedScale(tex, newWidth, newHeight, true);
}

std::vector<TextureScale::ThreadData> TextureScale::Slices(int newHeight) {
  std::vector<ThreadData> slices;
  if (newHeight < 1) return slices;
  // Capping at the row count keeps each slice at least one row high.
  const int cores = std::min(host::Device::ProcessorCount(), newHeight);
  if (cores < 2) {
    slices.emplace_back(0, newHeight);
    return slices;
  }
  const int slice = newHeight / cores;
  for (int i = 0; i < cores - 1; ++i) slices.emplace_back(i * slice, (i + 1) * slice);
  // The last slice also takes the rows left over by the division.
  slices.emplace_back(slice * (cores - 1), newHeight);
  return slices;
}

void TextureScale::ThreadedScale(host::Texture2D& tex, int newWidth, int newHeight, bool useBilinear) {
  if (newWidth < 1 || newHeight < 1) {
    host::Log::Error("TextureScale: ThreadedScale: size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                     " below 1; the texture is left as it is");
    return;
  }
  if (tex.width() < 1 || tex.height() < 1) {
    host::Log::Error("TextureScale: ThreadedScale: the texture \"" + tex.name() + "\" is empty");
    return;
  }
  // Held until the method returns, so the final clearing of the buffers is covered too.
  std::lock_guard job(jobMutex);
  texColors = tex.GetPixels();
  if (texColors.size() != static_cast<std::size_t>(tex.width()) * tex.height()) return;  // unreadable, logged
  // Sized before the threads start, since they write by index into storage that must not move.
  newColors.assign(static_cast<std::size_t>(newWidth) * newHeight, host::Color());
  w = tex.width();
  h = tex.height();
  if (useBilinear) {
    // A source one pixel wide divides by zero here: the quotient is infinite and its inverse 0, so
    // every column reads column 0. Two pixels to four give a ratio of 0.25.
    ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1));
    ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1));
  } else {
    ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
    ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
  }
  w2 = newWidth;
  finishCount = 0;
  const std::vector<ThreadData> slices = Slices(newHeight);
  auto work = useBilinear ? &BilinearScale : &PointScale;
  {
    std::vector<std::jthread> workers;
    // The height was checked above, so there is at least one slice and the subtraction cannot
    // wrap.
    workers.reserve(slices.size() - 1);
    for (std::size_t i = 0; i + 1 < slices.size(); ++i) workers.emplace_back(work, slices[i]);
    work(slices.back());
    std::unique_lock lock(mutex);
    // The count includes the calling thread's own slice, and the predicate covers workers that
    // finished before the wait began.
    finished.wait(lock, [&] { return finishCount.load() >= static_cast<int>(slices.size()); });
  }
  tex.Resize(newWidth, newHeight);
  tex.SetPixels(newColors);
  tex.Apply(true);
  texColors.clear();
  newColors.clear();
}

void TextureScale::Finished() {
  {
    // Counting under the mutex keeps the increment from falling between the waiter's test and its
    // sleep, where the notification would be lost.
    std::lock_guard lock(mutex);
    ++finishCount;
  }
  finished.notify_all();
}

// Copies one source pixel for each output pixel, at the scaled position cut to a whole number:
// four columns to two take columns 0 and 2.
void TextureScale::PointScale(const ThreadData& data) {
  for (int y = data.start; y < data.end; ++y) {
    const int row = w * static_cast<int>(ratioY * static_cast<float>(y));
    for (int x = 0; x < w2; ++x)
      newColors[static_cast<std::size_t>(y) * w2 + x] =
          texColors[static_cast<std::size_t>(std::min(w - 1, static_cast<int>(ratioX * static_cast<float>(x))) + row)];
  }
  Finished();
}

void TextureScale::BilinearScale(const ThreadData& data) {
  // Neighbours past the last column or row are the edge pixel itself, so a
  // source one pixel wide or high reads nothing outside its rows.
  for (int y = data.start; y < data.end; ++y) {
    const int yF = std::min(h - 1, static_cast<int>(std::floor(ratioY * static_cast<float>(y))));
    const int yN = std::min(h - 1, yF + 1);
    // The fraction between the two rows: at a ratio of 0.25, output row 3 lies 0.75 of the way
    // from row 0 to row 1.
    const float yT = ratioY * static_cast<float>(y) - static_cast<float>(yF);
    for (int x = 0; x < w2; ++x) {
      const int xF = std::min(w - 1, static_cast<int>(std::floor(ratioX * static_cast<float>(x))));
      const int xN = std::min(w - 1, xF + 1);
      const float t = ratioX * static_cast<float>(x) - static_cast<float>(xF);
      auto at = [&](int px, int py) { return texColors[static_cast<std::size_t>(py) * w + px]; };
      const host::Color top = ColorLerpUnclamped(at(xF, yF), at(xN, yF), t);
      const host::Color bottom = ColorLerpUnclamped(at(xF, yN), at(xN, yN), t);
      newColors[static_cast<std::size_t>(y) * w2 + x] = ColorLerpUnclamped(top, bottom, yT);
    }
  }
  Finished();
}

}  // namespace Zelvo::Visuals
