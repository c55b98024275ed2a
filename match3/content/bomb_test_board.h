#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/area.h"
#include "core/content.h"
#include "match3/content/content_types.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/node_effect.h"
#include "match3/rules/rules_types.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/session_info.h"

namespace bomb_test {

using Kestav::GameCore::int2;

// One hit a slot took.
struct HitSeen {
  int2 cell;
  float time;  // after the bomb was set off
  std::optional<HitReason> reason;
  size_t groupSize;
};

// Stands under every chip and notes each hit its slot takes; takes no
// damage itself.
class HitLog : public field_test::TestModifier {
 public:
  std::vector<HitSeen>* seen = nullptr;
  float start = 0.0f;
  int Hit(const HitContext* context) override {
    if (seen != nullptr)
      seen->push_back({slot()->position, host::Time::TimeSinceStart() - start,
                       context ? std::optional<HitReason>(context->reason) : std::nullopt,
                       context && context->group ? context->group->size() : 0u});
    return 0;
  }
};

// A plain chip: colour bombs and rockets turn these into bombs.
class PlainChip : public field_test::TestChip, public IDefaultSlotContent {};

// A board of text rows whose every slot keeps a hit log; the active area
// is the board.
class BombBoard : public field_test::FieldFixture {
 protected:
  // The frame step: short, so that waits of a few hundredths of a second
  // end close to their length.
  static constexpr float kFrame = 0.01f;
  // A hit bomb starts its blast a frame later plus the 0.05 s before its
  // routine runs.
  static constexpr float kLead = kFrame + 0.05f;
  // A wait ends on a frame boundary, up to two frames late.
  static constexpr float kTimeTolerance = 2 * kFrame + 1e-3f;

  // Rows top first, the bottom row is y = 0; ' ' is no slot, '.' a plain
  // chip, any other letter what `make` puts into the slot.
  void Board(const std::vector<std::string>& rows,
             const std::function<void(char, Slot*)>& make) {
    const int h = static_cast<int>(rows.size());
    int w = 0;
    for (int row = 0; row < h; ++row) {
      w = std::max(w, static_cast<int>(rows[row].size()));
      for (int x = 0; x < static_cast<int>(rows[row].size()); ++x)
        if (rows[row][x] != ' ') MakeSlot(x, h - 1 - row);
    }
    SessionInfo::current()->activeArea = Kestav::GameCore::area(int2(0, 0), int2(w, h));
    Slot::InitializeAll();
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
        Slot* slot = At(x, h - 1 - row);
        if (slot == nullptr) continue;
        Make<HitLog>("Log", slot).seen = &seen;
        if (rows[row][x] == '.')
          Make<field_test::TestChip>("Chip", slot);
        else
          make(rows[row][x], slot);
      }
  }
  // Sets the bomb at the cell off and runs frames for `seconds`; the time
  // after the start at which the bomb left its slot (-1: it stayed).
  float SetOff(int x, int y, float seconds = 1.0f) {
    const float start = host::Time::TimeSinceStart();
    for (HitLog* log : Kestav::GameCore::ILiveContent::GetAll<HitLog>()) log->start = start;
    auto* bomb = dynamic_cast<IBomb*>(At(x, y)->chip());
    EXPECT_NE(bomb, nullptr);
    if (bomb == nullptr) return -1.0f;
    bomb->Explode();
    float gone = -1.0f;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      host::Host::Step(kFrame);
      if (gone < 0.0f && At(x, y)->chip() == nullptr) gone = host::Time::TimeSinceStart() - start;
    }
    return gone;
  }
  // The blast hits seen (the hit that set the bomb off left out).
  std::vector<HitSeen> Blast() const {
    std::vector<HitSeen> blast;
    for (const HitSeen& s : seen)
      if (s.reason == HitReason::BombExplosion) blast.push_back(s);
    return blast;
  }
  static std::vector<int2> Cells(const std::vector<HitSeen>& hits) {
    std::vector<int2> cells;
    for (const HitSeen& s : hits) cells.push_back(s.cell);
    return cells;
  }

  // ---- Templates, for the kinds that strike and make bombs ----------------

  // An inactive object with a T, to be listed in the registry.
  template <class T>
  static T& Template(const std::string& name) {
    host::GameObject& t = host::GameObject::Create(name);
    t.SetActive(false);
    return t.AddComponent<T>();
  }
  // A content registry holding the templates, in that order; the catalogue's
  // kinds are registered so that copies of them can be made.
  static void Registry(const std::vector<host::GameObject*>& templates) {
    RegisterContentTypes(host::TypeRegistry::Main());
    RegisterRulesTypes(host::TypeRegistry::Main());
    host::GameObject& object = host::GameObject::Create("Content");
    object.SetActive(false);
    auto& registry = object.AddComponent<Kestav::GameCore::Content>();
    for (host::GameObject* t : templates) registry.cItems.emplace_back(*t);
    object.SetActive(true);
  }
  // A strike that lands `seconds` after it leaves, holding gravity.
  static NodeEffect& Strike(const std::string& name, float seconds = 0.1f) {
    NodeEffect& strike = Template<NodeEffect>(name);
    strike.speed = {1.0f / seconds, 1.0f / seconds};
    return strike;
  }
  // Runs frames for the seconds.
  static void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) host::Host::Step(kFrame);
  }
  // A plain chip of the colour in the slot.
  PlainChip& Plain(Slot* slot, ItemColor color) {
    PlainChip& chip = Make<PlainChip>("SimpleChip", slot);
    chip.colorValue = color;
    return chip;
  }
  // The hits seen of the reason, in order.
  std::vector<HitSeen> Hits(HitReason reason) const {
    std::vector<HitSeen> hits;
    for (const HitSeen& s : seen)
      if (s.reason == reason) hits.push_back(s);
    return hits;
  }

  std::vector<HitSeen> seen;
};

}  // namespace bomb_test
