#include "match3/rules/match_pair_evolve_rule.h"

#include <algorithm>

#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/render/particles.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

bool MatchPairEvolveRule::ChecFilter(const std::string& filter) {
  if (filter == "NoBoosters" || filter == "EvolveMenu") return true;
  if (filter == "EvolveMenu.EvolvingSweet") return IsEvolving();
  if (filter == "EvolveMenu.HalvesMaching") return IsMatchingHalves();
  if (filter == "EvolveMenu.PairMatching") return IsMatchingPair();
  return false;
}

std::vector<std::string> MatchPairEvolveRule::GetSoundNames() {
  return {"Select", "Unselect", "Match", "LastMatch", "Coin"};
}

std::optional<std::vector<ItemColor>> MatchPairEvolveRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                           const Nears& nears, GenerationType type) {
  (void)nears;
  const int t = static_cast<int>(type);
  if (t < 0 || t > 3) return std::nullopt;
  if (colors.empty()) return std::vector<ItemColor>{};
  return std::vector<ItemColor>{Qv::ZQKService::RandomRange(std::span<const ItemColor>(colors))};
}

void MatchPairEvolveRule::OnFieldIsPrepared() {
  LevelRule::OnFieldIsPrepared();
  comboScoreTimer = 0.0f;
  comboScoreIndex = 0;
}

void MatchPairEvolveRule::OnFieldIsCreated() {
  LevelRule::OnFieldIsCreated();
  if (SessionInfo* session = SessionInfo::current()) session->settings.sBoostersEnable = false;
}

void MatchPairEvolveRule::Update() {
  LevelRule::Update();
  comboScoreTimer += host::Time::DeltaTime();
}

int MatchPairEvolveRule::ProcessScoreOnCollectingChip() {
  if (ComboScores.empty()) return 0;
  if (comboScoreTimer > ComboScoreTimeLimit)
    comboScoreIndex = 0;
  else
    comboScoreIndex = std::min(comboScoreIndex + 1, static_cast<int>(ComboScores.size()) - 1);
  comboScoreTimer = 0.0f;
  return ComboScores[static_cast<std::size_t>(std::clamp(comboScoreIndex, 0, static_cast<int>(ComboScores.size()) - 1))];
}

void RegisterPairEvolveRuleTypes(host::TypeRegistry& registry) {
  using R = MatchPairEvolveRule;
  host::RegisterEnum<R::Types>(registry, "MatchPairEvolveRule.Types",
                               {{"MatchingPair", R::Types::MatchingPair},
                                {"Evolving", R::Types::Evolving},
                                {"MatchingHalves", R::Types::MatchingHalves}});
  host::Reflect<R>(registry, "MatchPairEvolveRule", "LevelRule")
      .Field("Type", &R::Type)
      .Field("MatchNumber", &R::MatchNumber)
      .Field("MatchingChipDistance", &R::MatchingChipDistance)
      .Field("EvolvingCutRatio", &R::EvolvingCutRatio)
      .Field("PairMatchingUndealtRatio", &R::PairMatchingUndealtRatio)
      .Field("OrderStep", &R::OrderStep)
      .Field("ZStep", &R::ZStep)
      .Field("Offset", &R::Offset)
      .Field("SlotBorder", &R::SlotBorder)
      .Field("DraggingTreshold", &R::DraggingTreshold)
      .Field("CollectingPx", &R::CollectingPx)
      .Field("CollectingMiniPx", &R::CollectingMiniPx)
      .Field("CollectPxOffsetZ", &R::CollectPxOffsetZ)
      .Field("CollectPxScale", &R::CollectPxScale)
      .Field("HighlightLoopTime", &R::HighlightLoopTime)
      .Field("HighlightOffsetTime", &R::HighlightOffsetTime)
      .Field("HighlightOffsetLoop", &R::HighlightOffsetLoop)
      .Field("HighlightOffset", &R::HighlightOffset)
      .Field("HighlightRotation", &R::HighlightRotation)
      .Field("HighlightScale", &R::HighlightScale)
      .Field("HintDelay", &R::HintDelay)
      .Field("ComboScores", &R::ComboScores)
      .Field("ComboScoreTimeLimit", &R::ComboScoreTimeLimit);
}
