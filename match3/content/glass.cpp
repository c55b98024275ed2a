/*
 * Keeps a pane's layer count and its two pictures in step. Setup from a record and each layer
 * change both end in ShowPictures, which reads _layer, so _layer has to be settled before that
 * call.
 */
#include "match3/content/glass.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/collection_goal.h"

void Glass::Serialize(pugi::xml_node xml) { LayeredContent::SerializeLayer(xml, _layer); }

void Glass::Deserialize(pugi::xml_node xml, SlotContent& info) { LayeredContent::DeserializeLayer("Glass", xml, info); }

void Glass::OnChangeLayer(int layer) {
  (void)layer;
  ContentAnimator::PlayOn(gameObject(), "LayerDown");
  ContentSound::PlayOn(gameObject(), "LayerDown");
  ShowPictures();
}

host::Routine Glass::Destroying() {
  co_await LayeredContent::BreakingShow(*this);
}

// A null goal or one of another type fails the cast and gives false, as does a collection goal
// without a target.
bool Glass::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  const auto* collection = dynamic_cast<const CollectionGoal*>(goal);
  return collection != nullptr && collection->target && EqualContent(collection->target.get());
}

void Glass::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  const int wanted = LayeredContent::ReadLayer(info, 1);
  // Clamped before the pictures are chosen: a record asking for 5 gives 3, and 0 gives 1.
  _layer = std::clamp(wanted, 1, GetLayerCount());
  if (_layer != wanted) {
    const std::string where = slot != nullptr ? slot->position.ToString() : std::string("(no slot)");
    host::Log::Warning("Glass: OnSetupByContentInfo: the layer count " + host::text::ToString(wanted) +
                       " of the glass at " + where + " is not 1.." + host::text::ToString(GetLayerCount()) +
                       "; it has " + host::text::ToString(_layer));
  }
  ShowPictures();
}

void Glass::ShowPictures() {
  const auto show = [this](host::SpriteRenderer* target, const std::vector<std::shared_ptr<host::Sprite>>& pictures) {
    // Layer 2 picks index 1. Each list is checked on its own, so if one is too short its renderer
    // keeps the picture it has while the other still changes.
    if (target == nullptr || _layer < 1 || _layer > static_cast<int>(pictures.size())) return;
    target->SetSprite(pictures[static_cast<size_t>(_layer - 1)]);
  };
  show(renderer.get(), sprites);
  show(glass.get(), glasses);
}
