/*
 * Builds the board of the running level from its design, takes it down again, and puts single
 * contents into slots during play. CreateField is a coroutine that spreads the work over frames;
 * its order matters, since contents need slots, big objects need all the slots and their
 * neighbours, and the set-up pass needs the contents. What it makes is found again through
 * Slot::all and the scene folder, which RemoveField destroys. A bad design record costs a warning
 * and that one item, while a missing slot template stops the build. Add clears the way in a slot
 * and leaves the making and attaching to CreateNewContent.
 */
#include "match3/field/field_assistant.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "core/delayed_access.h"
#include "core/errors.h"
#include "core/live_content.h"
#include "core/ordered_map.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/object.h"
#include "host/text/number_format.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/content/rocket_chip.h"
#include "match3/field/big_object.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/field/slot_renderer.h"
#include "match3/field/slot_settings.h"
#include "match3/meta/current_user.h"
#include "match3/session/control_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/level_extension.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "title/zqk_service.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;
using Kestav::GameCore::OrderedMap;

namespace {

// A map dialogue never starts with the field; a level dialogue starts until
// the player's record of the level says it was played.
bool SkipsExtension(const ILevelExtension& extensionTemplate, int level) {
  const auto* dialogue = dynamic_cast<const Dialogue*>(&extensionTemplate);
  // Extensions other than dialogues are never held back here.
  if (dialogue == nullptr) return false;
  if (dialogue->IsMapDialogue()) return true;
  if (!dialogue->IsLevelDialogue()) return false;
  const CurrentUser* user = CurrentUser::main();
  const User::LevelStatistic* statistic = user != nullptr ? user->GetLevelStatistic(level) : nullptr;
  // With no user or no record of the level the dialogue counts as not yet played, so it starts.
  return statistic != nullptr && statistic->levelDialogIsPlayed;
}

void Warn(std::string_view method, const std::string& message) {
  std::string line("FieldAssistant: ");
  line += method;
  line += ": ";
  line += message;
  host::Log::Warning(line);
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Every registered slot-content template by name, in registry order. A name
// met twice keeps its first template: a design record can name only one.
OrderedMap<std::string, ISlotContent*> ContentTemplates() {
  // The order is kept because the set-up pass of CreateField walks this map, so templates are
  // served in registry order.
  OrderedMap<std::string, ISlotContent*> result;
  for (ISlotContent* t : Content::GetTemplateList<ISlotContent>()) {
    const std::string& name = t->gameObject().name();
    if (!result.emplace(name, t)) Warn("CreateField", "a second template named " + Quoted(name) + " is ignored");
  }
  return result;
}

// Gives null for an unknown name. The callers warn and skip that record.
ISlotContent* Find(const OrderedMap<std::string, ISlotContent*>& templates, const std::string& name) {
  auto it = templates.find(name);
  return it == templates.end() ? nullptr : it->second;
}

// The design records each content of this template reads at set-up, by the
// position of the slot that holds it. Only the first record of a position
// counts: the field was built from it.
OrderedMap<int2, SlotContent*> SetupInfos(LevelDesign& design, ISlotContent& reference) {
  // The values point into the design's own records. They hold only while its lists are not
  // resized, so the caller builds the map and uses it up without yielding in between.
  OrderedMap<int2, SlotContent*> infos;
  const std::string& name = reference.gameObject().name();
  auto duplicate = [&name](const int2& position) {
    Warn("CreateField", "a second set-up record of " + Quoted(name) + " at " + position.ToString() + " is skipped");
  };
  // Big objects have their records in a list of their own and are matched by name there; other
  // contents are looked up inside the slot records.
  if (dynamic_cast<IBigObject*>(&reference) != nullptr) {
    for (BigObjectSettings& record : design.bigObjects) {
      if (record.content.name != name) continue;
      if (!infos.emplace(record.position, &record.content)) duplicate(record.position);
    }
    return infos;
  }
  std::unordered_set<int2> seen;
  for (SlotSettings& record : design.slots) {
    SlotContent* info = record.GetSlotContent(name);
    // The position is marked as seen even when its record lacks this content. If the first record
    // of (2, 3) has no such content and a second one has, the second is still passed over, because
    // the slot was built from the first. The warning comes only when a record of this content is
    // dropped.
    if (!seen.insert(record.position).second) {
      if (info != nullptr) duplicate(record.position);
      continue;
    }
    if (info != nullptr) infos.emplace(record.position, info);
  }
  return infos;
}

// Whether every cell of the object's shape around the home slot has a slot.
bool FitsOnBoard(IBigObject& big, const int2& home) {
  // The offsets count from the home slot: with home (3, 4) and offset (1, 0) there must be a slot
  // at (4, 4). One missing cell is enough to refuse the object.
  for (const int2& offset : big.Shape())
    if (Slot::HasSlot(home + offset) == nullptr) return false;
  return true;
}

}  // namespace

// Each co_yield hands the frame back once the slicer grants it, so the board is complete only when
// the routine has run to its end. Between two yields other code may run and destroy things, which
// is why slots are held by Ref and design records are read again by index.
host::Routine FieldAssistant::CreateField() {
  SessionInfo* session = SessionInfo::current();
  LevelDesign* design = session != nullptr ? session->design() : nullptr;
  // Leaves before anything is touched, so an existing folder and Slot::all stay as they were.
  if (design == nullptr) {
    Warn("CreateField", "there is no running level with a design; no field is built");
    co_return;
  }
  // Not started: the first ask opens it, so the first slice point yields.
  Kestav::GameCore::DelayedAccess slicer(kSliceSeconds, false);

  // 1. The folder of everything made below.
  host::GameObject& folder = host::GameObject::Create("SceneFolder");
  // Stored before the first yield, so that RemoveField can also take down a board that is only
  // half built.
  sceneFolder = host::Ref<host::Transform>(&folder.transform());
  Kestav::GameCore::Utils::Reset(folder.transform());

  // 3. The slot mesh, over the cells in design order.
  LevelRule* rule = session->rule.get();
  if (rule != nullptr && rule->slotRenderer) {
    SlotRenderer* renderer = nullptr;
    // A mesh that cannot be made costs a warning only; the slots and contents are built without
    // it.
    try {
      renderer = Content::Emit<SlotRenderer>(rule->slotRenderer.get());
    } catch (const Kestav::GameCore::InvalidOperationError& error) {
      Warn("CreateField", std::string("the slot mesh could not be made: ") + error.what());
    }
    if (renderer != nullptr) {
      renderer->transform().SetParent(&folder.transform(), true);
      Kestav::GameCore::Utils::Reset(renderer->transform());
      // Each cell once: a repeated position is one slot (step 7 skips the
      // later records), and the mesh would draw its cell and frame twice.
      auto cells = std::make_shared<std::vector<int2>>();
      cells->reserve(design->slots.size());
      std::unordered_set<int2> meshed;
      for (const SlotSettings& record : design->slots)
        if (meshed.insert(record.position).second) cells->push_back(record.position);
      renderer->Rebuild(std::move(cells));
    }
    if (slicer.GetAccess()) co_yield nullptr;
  }

  // 4. A new board: nothing that locked the last one's gravity (a level
  // left, or an app closed, while an effect ran) holds this one's.
  Slot::all = {};
  ISlotContent::gravityLockers.clear();
  // Called when Slot::all has been emptied and before the first new slot, so the rule meets an
  // empty board here.
  if (rule != nullptr) rule->OnFieldIsPrepared();

  // 5, 6.
  const OrderedMap<std::string, ISlotContent*> templates = ContentTemplates();
  Slot* slotTemplate = Content::GetTemplate<Slot>();
  // Without this template no cell could be made, so the build stops instead of warning once per
  // slot. The folder, and the mesh if there is one, are left for RemoveField.
  if (slotTemplate == nullptr) throw Kestav::GameCore::InvalidOperationError(kNoSlotTemplate);

  // 7. Slots and their contents.
  const float offset = Project::SlotOffset();
  const Kestav::GameCore::area board = design->area();
  for (std::size_t i = 0; i < design->slots.size(); ++i) {
    const int2 position = design->slots[i].position;
    if (!board.IsItInclude(position)) {
      Warn("CreateField", "the slot at " + position.ToString() + " lies off the board and is skipped");
      continue;
    }
    // The first record of a position wins and the contents of later ones are not made. SetupInfos
    // follows the same rule, so contents read the record they were built from.
    if (Slot::all.contains(position)) {
      host::Log::Warning("Already contained:" + position.ToString());
      continue;
    }
    Slot* slot = Content::Emit<Slot>(slotTemplate);
    if (slot == nullptr) {
      Warn("CreateField", "the slot at " + position.ToString() + " could not be made");
      continue;
    }
    slot->gameObject().SetName("Slot_" + host::text::ToString(position.x) + "x" + host::text::ToString(position.y));
    // The half moves the slot from the cell's corner to its centre. With an offset of 2, cell (3,
    // 0) is placed at (7, 1).
    slot->transform().SetPosition(host::Vector3((static_cast<float>(position.x) + 0.5f) * offset,
                                                (static_cast<float>(position.y) + 0.5f) * offset, 0.0f));
    ControlAssistant::FitTouchTarget(*slot);
    slot->transform().SetParent(&folder.transform(), true);
    slot->position = position;
    // Registered before the next yield, so the slot can be looked up by position while its
    // contents are still being made.
    Slot::all.emplace(position, host::Ref<Slot>(slot));
    host::Ref<Slot> slotRef(slot);
    if (slicer.GetAccess()) co_yield nullptr;

    // Index access: the design is not resized while the routine runs, but a
    // reference kept over a yield is not worth the risk.
    for (std::size_t c = 0; c < design->slots[i].content.size(); ++c) {
      // A copy of the name, since the warning and the lookup should not depend on a reference into
      // the design.
      const std::string name = design->slots[i].content[c].name;
      ISlotContent* reference = Find(templates, name);
      if (reference == nullptr) {
        Warn("CreateField", "the content " + Quoted(name) + " at " + position.ToString() +
                                " names no template and is skipped");
        continue;
      }
      // The slot may have been destroyed during a yield. The rest of its contents are then
      // dropped, and the build goes on with the next record.
      if (!slotRef) break;
      ISlotContent* content = Content::Emit<ISlotContent>(reference);
      if (content != nullptr) content->Setup(slotRef.get());
      if (slicer.GetAccess()) co_yield nullptr;
    }
  }

  // 8.
  Slot::InitializeAll();

  // 9. Big objects, once every slot and neighbour exists.
  for (std::size_t i = 0; i < design->bigObjects.size(); ++i) {
    const int2 position = design->bigObjects[i].position;
    const std::string name = design->bigObjects[i].content.name;
    ISlotContent* reference = Find(templates, name);
    if (reference == nullptr) {
      Warn("CreateField", "the big object " + Quoted(name) + " at " + position.ToString() +
                              " names no template and is skipped");
      continue;
    }
    // Checked on the template, so that no instance is made for a record that names the wrong kind
    // of content.
    if (dynamic_cast<IBigObject*>(reference) == nullptr) {
      Warn("CreateField", "the template " + Quoted(name) + " at " + position.ToString() +
                              " is no big object and is skipped");
      continue;
    }
    Slot* home = Slot::HasSlot(position);
    if (home == nullptr) {
      Warn("CreateField", "the big object " + Quoted(name) + " at " + position.ToString() +
                              " has no home slot and is skipped");
      continue;
    }
    ISlotContent* content = Content::Emit<ISlotContent>(reference);
    auto* big = dynamic_cast<IBigObject*>(content);
    if (big == nullptr) continue;
    // The shape is asked of the new instance, so the object must exist before it can be refused.
    // The check comes before BigSetup, so a refused object is killed without having been given its
    // home slot.
    if (!FitsOnBoard(*big, position)) {
      Warn("CreateField", "the big object " + Quoted(name) + " at " + position.ToString() +
                              " reaches off the board and is skipped");
      content->Kill();
      continue;
    }
    big->BigSetup(home);
    if (slicer.GetAccess()) co_yield nullptr;
  }

  // 10. Set-up pass: contents read their design records.
  for (const auto& [name, reference] : templates) {
    if (dynamic_cast<INeedToBeSetup*>(reference) == nullptr) continue;
    // The exact class is compared, so contents of a derived class are left to their own template.
    // Two templates of one class do share their items; the lookup by position below then picks
    // those that have a record under this name.
    const std::type_info& kind = typeid(*reference);
    // Held by Ref, because setting up one content may remove another. An item that is gone by its
    // turn is skipped.
    std::vector<host::Ref<ISlotContent>> items;
    for (ISlotContent* item : ILiveContent::GetAll<ISlotContent>())
      if (typeid(*item) == kind) items.emplace_back(item);
    if (!items.empty()) {
      const OrderedMap<int2, SlotContent*> infos = SetupInfos(*design, *reference);
      for (const host::Ref<ISlotContent>& ref : items) {
        ISlotContent* item = ref.get();
        Slot* slot = item != nullptr ? item->slot() : nullptr;
        if (slot == nullptr) continue;
        auto info = infos.find(slot->position);
        // A content with no record at its slot's position gets no set-up call in this pass.
        if (info == infos.end()) continue;
        if (auto* setup = dynamic_cast<INeedToBeSetup*>(item)) setup->OnSetupByContentInfo(slot, *info->second);
      }
      if (slicer.GetAccess()) co_yield nullptr;
    }
    if (slicer.GetAccess()) co_yield nullptr;
  }

  // 11. Level extensions.
  for (std::size_t i = 0; i < design->extensions.size(); ++i) {
    ILevelExtension* reference = design->extensions[i].template_.get();
    if (reference == nullptr) {
      // Handing the registry an empty reference would make the first
      // registered extension in its place.
      Warn("CreateField", "an extension of an unregistered type is skipped");
      continue;
    }
    if (SkipsExtension(*reference, session->level())) continue;
    ILevelExtension* extension = nullptr;
    // Caught for each extension separately, so one that fails does not keep the following ones
    // from starting.
    try {
      extension = Content::Emit<ILevelExtension>(reference);
    } catch (const Kestav::GameCore::InvalidOperationError& error) {
      Warn("CreateField", "the extension " + Quoted(reference->gameObject().name()) +
                              " could not be made: " + error.what());
    }
    if (extension == nullptr) continue;
    // Set before Setup, so that the extension can already read its own info while it is being set
    // up.
    extension->info = design->extensions[i];
    extension->Setup(design->extensions[i]);
    if (slicer.GetAccess()) co_yield nullptr;
  }

  // 12.
  Qv::ZQKService::xTestSession("Field loaded", true);
}

// The contents are killed first, while their slots still exist, and then the folder goes with the
// slots and the mesh under it. A second call finds no folder and skips that step. Slot::all is not
// emptied here; CreateField does that before it builds the next board.
void FieldAssistant::RemoveField() {
  ILiveContent::KillEverything();
  // Reservations name slots of this board only.
  RocketChip::stack.clear();
  if (host::Transform* folder = sceneFolder.get()) host::Object::Destroy(folder->gameObject());
  sceneFolder.reset();
}

// Without an assistant nothing knows the scene folder, so just the contents and the rocket
// reservations are cleared.
void FieldAssistant::RemoveCurrentField() {
  if (FieldAssistant* field = main()) {
    field->RemoveField();
  } else {
    ILiveContent::KillEverything();
    RocketChip::stack.clear();
  }
}

// Makes a content during play and returns null when the slot, the template or the new instance is
// missing. It does not clear what the slot already holds; Add does that first.
ISlotContent* FieldAssistant::CreateNewContent(ISlotContent* reference, Slot* slot,
                                               const host::Vector3& positionOffset, ItemColor color) {
  if (slot == nullptr || reference == nullptr) return nullptr;
  ISlotContent* content = Content::Emit<ISlotContent>(reference);
  if (content == nullptr) return nullptr;
  // Takes the template's plain name, which is also the name that design records use to refer to a
  // content.
  content->gameObject().SetName(reference->gameObject().name());
  if (content->colored() != nullptr) ISlotContent::Repaint(content, color);
  // A chip just hidden still stands there until the end of the frame.
  const host::Vector3 position =
      slot->chip() != nullptr ? slot->chip()->transform().position() : slot->transform().position() + positionOffset;
  // The position was read before AttachContent, after which slot->chip() could be the new content
  // itself. When the slot still has a chip, its place is taken and positionOffset is not used.
  content->transform().SetPosition(position);
  slot->AttachContent(content);
  content->transform().SetParent(&slot->transform(), true);
  content->SetSlot(slot);
  // Runs last, when the content is attached, parented and knows its slot. There is no design
  // record for a content made in play, so OnSetup is called and not OnSetupByContentInfo.
  if (auto* setup = dynamic_cast<INeedToBeSetup*>(content)) setup->OnSetup(slot);
  return content;
}

// Puts a content into the given slot, or into a random suitable one when slot is null. Returns
// null when there is no template or no slot fits. The tests for a suitable slot apply to the
// random choice only: a caller who names a slot can replace a chip that is not a default one.
ISlotContent* FieldAssistant::Add(ISlotContent* reference, Slot* slot, ItemColor color) {
  if (reference == nullptr) return nullptr;
  const bool isChip = dynamic_cast<IChip*>(reference) != nullptr;
  const bool isBlock = dynamic_cast<IBlock*>(reference) != nullptr;
  const bool isModifier = dynamic_cast<ISlotModifier*>(reference) != nullptr;
  if (slot == nullptr) {
    std::vector<Slot*> candidates;
    for (const auto& [position, ref] : Slot::allActive) {
      Slot* s = ref.get();
      if (s == nullptr) continue;
      if (isChip || isBlock) {
        // A chip or block chosen at random replaces an ordinary chip, so blocked slots, empty
        // slots and slots with a special chip are passed over.
        if (s->block() != nullptr || s->chip() == nullptr) continue;
        if (dynamic_cast<IDefaultSlotContent*>(s->chip()) == nullptr) continue;
      } else if (isModifier) {
        const std::type_info& kind = typeid(*reference);
        // Keeps a second modifier of exactly the same class out of a slot; modifiers of other
        // classes do not matter.
        if (s->CheckModifier([&kind](ISlotModifier* m) { return typeid(*m) == kind; })) continue;
      }
      candidates.push_back(s);
    }
    if (!candidates.empty()) slot = Kestav::GameCore::Utils::GetRandom(candidates);
  }
  if (slot == nullptr) return nullptr;

  // Only a chip or a block pushes out what is there, each its own kind. For modifiers and other
  // contents this stays null and nothing is hidden.
  ISlotContent* exists = nullptr;
  if (isChip) exists = slot->chip();
  else if (isBlock) exists = slot->block();
  if (exists != nullptr) {
    // A caller who passes Unknown gets the colour of the content being replaced; an explicit
    // colour is kept. This must be read before the old content is hidden.
    if (IColored* colored = exists->colored(); colored != nullptr && color == ItemColor::Unknown)
      color = colored->color();
    // Raised before Hide, so that listeners are told while the old content is still in place.
    Project::onSlotContentPrepareToDestroy.Raise(exists);
    exists->Hide();
  }
  return CreateNewContent(reference, slot, host::Vector3::Zero(), color);
}

ISlotContent* FieldAssistant::Add(ISlotContent* reference, int2 slotCoord, ItemColor color) {
  Slot* slot = SlotAt(slotCoord);
  // Needed because the other Add takes a null slot as a request for a random one. Without this
  // return, a coordinate with no slot would put the content somewhere else on the board.
  if (slot == nullptr) return nullptr;
  return Add(reference, slot, color);
}

Slot* FieldAssistant::SlotAt(int2 coord) { return Slot::HasSlot(coord); }
