/*
 * Hands out sound sources from a fixed set and takes them back for reuse. Loading puts the
 * templates and their copies into the free list; NewAx moves one to the used list, DeleteAx to the
 * reusing list, and UpdatePooling frees it again once it no longer plays. A source handed back
 * therefore stays active until a later update parks it.
 */
#include "framework/visuals/audio_pool.h"

#include <stdexcept>

#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/pool_lists.h"
#include "host/core/game_object.h"
#include "host/core/log.h"

namespace Zelvo::Visuals {

void AudioPool::Park(host::AudioSource& ax) {
  ax.transform().SetParent(&transform());
  ax.gameObject().SetActive(false);
}

void AudioPool::LoadPooling() {
  std::vector<host::Ref<host::AudioSource>> templates;
  if (SourceAx) templates.push_back(SourceAx);
  for (const auto& more : MoreSourceAxs)
    if (more) templates.push_back(more);
  sourceNumber = static_cast<int>(templates.size());
  // With three templates a wish of 4 gives 3 * (4 / 3 + 1) = 6; zero templates leave before the
  // division and keep Number as it was.
  const int n = sourceNumber;
  if (n == 0) return;
  // Whole rounds of the templates, one more when the wish is already whole.
  Number = n * ((Number > 0 ? Number : 0) / n + 1);
  allAxs.assign(static_cast<std::size_t>(Number), host::Ref<host::AudioSource>());
  for (int i = 0; i < Number; ++i) {
    host::AudioSource* source = templates[static_cast<std::size_t>(i % n)].get();
    // The first n slots hold the templates themselves, and DestroyPooling tells copies from them
    // by this index.
    host::AudioSource* ax = i < n ? source : Common::Toolkit::Instantiate(source);
    if (!ax) continue;
    allAxs[static_cast<std::size_t>(i)] = host::Ref<host::AudioSource>(ax);
    freeAxs.push_back(allAxs[static_cast<std::size_t>(i)]);
    Park(*ax);
  }
}

void AudioPool::DestroyPooling() {
  freeAxs.clear();
  usedAxs.clear();
  for (std::size_t i = allAxs.size(); i-- > 0;) {
    host::AudioSource* ax = allAxs[i].get();
    allAxs[i] = host::Ref<host::AudioSource>();
    if (ax && static_cast<int>(i) >= sourceNumber) Common::Toolkit::Destroy(ax);
  }
}

void AudioPool::UpdatePooling() {
  detail::ReturnFinished(
      reusingAxs, freeAxs, [](host::AudioSource& ax) { return !ax.isPlaying(); },
      [this](host::AudioSource& ax) {
        ax.Stop();
        Park(ax);
      });
}

host::AudioSource* AudioPool::NewAx(host::Transform* parentT) {
  host::AudioSource* ax = detail::TakeLast(freeAxs, usedAxs);
  if (!ax) {
    host::Log::Info("AudioPool: NewAx: " + detail::ExhaustedText("audio", ToString(), reusingAxs, usedAxs));
    return nullptr;
  }
  ax->gameObject().SetActive(true);
  if (parentT) ax->transform().SetParent(parentT);
  return ax;
}

void AudioPool::DeleteAx(host::AudioSource* ax, bool isStopping, bool isKeepingInParentTillPlaying) {
  if (!ax) return;
  // A second hand-back throws too, as the source has already left usedAxs.
  if (!detail::MoveTo(ax, usedAxs, reusingAxs)) throw std::logic_error("This audio is not allocated here!");
  if (isStopping) ax->Stop();
  if (!isKeepingInParentTillPlaying) ax->transform().SetParent(&transform());
}

void AudioPool::PlayAx(host::Transform* parentT) {
  host::AudioSource* ax = NewAx(parentT);
  if (!ax) return;
  ax->Play();
  // Not stopped, but moved back under the pool, so parentT holds only for the start of the sound.
  DeleteAx(ax, false, false);
}

}  // namespace Zelvo::Visuals
