/*
 * Opens the stations a player can buy and makes them findable by number. Read fills a station from
 * its authored fields; Initialize then puts it straight into its saved state, while OpenAnimation
 * opens it with its tweens after a purchase. The station kinds that override these two call
 * ObjectInteraction first and only then bring their chef or chairs to the bar or table they serve.
 * RegisterIn files the pay zone, and for some kinds the seat or farm behind it, in the stage's
 * books under the station's number, and AddTargets ties target words to those same books.
 */
#include "game/stations/interaction.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/templates/field_reader.h"
#include "engine/visual/visual_components.h"
#include "game/characters/customers/chair_seat.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/farm.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/pay_to_open.h"
#include "game/sushibar/sushibar.h"
#include "game/sushibar/table_buffet.h"
#include "game/ui/tweens/tween.h"

namespace game {

using eng::log::Error;

namespace {
// Turns an item name from the data into its enum value. When Field reports nothing read, out keeps
// what it held, so a default such as Fish01 stands.
void ReadPickupType(eng::FieldReader& r, const char* name, PickupObjectType& out) {
  std::string text;
  if (!r.Field(name, text)) return;
  auto t = ParsePickupObjectType(text);
  if (!t) r.Fail(name, "\"" + text + "\" is not an item kind");
  out = *t;
}
}  // namespace

void Interaction::Read(eng::FieldReader& r) {
  r.Field("m_no", m_no);
  r.RefList("tweens", tweens);
  r.Field("m_payImage", m_payImage);
  r.Field("m_payLabel", m_payLabel);
}

// Only an open station touches its tweens: they jump to their end, so it looks as it would once
// the purchase animation had finished. A closed one just records the flag.
void Interaction::Initialize(bool open) {
  m_open = open;
  if (open)
    for (auto& t : tweens)
      if (Tween* tw = t.get()) tw->JumpToEnd();
}

void Interaction::OpenAnimation(bool) {
  // The flag is set before the tweens have run, so Open() answers true at once. PayToOpen depends
  // on this, because it checks the interaction right after starting the animation.
  m_open = true;
  for (auto& t : tweens)
    if (Tween* tw = t.get()) tw->Play();
}

void ObjectInteraction::Read(eng::FieldReader& r) {
  // The base call reads the number, the tweens and the pay picture and label. A derived Read that
  // left it out would keep those fields at their defaults.
  Interaction::Read(r);
  r.Ref("m_openObject", m_openObject);
  r.Ref("m_closeObject", m_closeObject);
}

// The two objects are opposites: open shows m_openObject and hides m_closeObject, closed does the
// reverse. Either may be missing, and the other is still switched.
void ObjectInteraction::Initialize(bool open) {
  Interaction::Initialize(open);
  if (auto* o = m_openObject.get()) o->SetActive(open);
  if (auto* c = m_closeObject.get()) c->SetActive(!open);
}

void ObjectInteraction::OpenAnimation(bool init) {
  // Show the station before its tweens start, so they animate something visible.
  if (auto* o = m_openObject.get()) o->SetActive(true);
  // The closed look goes in the same call, so the two do not overlap while the tweens play.
  if (auto* c = m_closeObject.get()) c->SetActive(false);
  Interaction::OpenAnimation(init);
}

void ObjectInteractionCounter::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_counterUpgradeLv", m_counterUpgradeLv);
  r.Ref("m_counterSeat", m_counterSeat);
}

CounterSeat* ObjectInteractionCounter::GetCounterSeat() const { return m_counterSeat.get(); }

void ObjectInteractionDishWasher::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_dishWasherUpgradeLv", m_dishWasherUpgradeLv);
}

void ObjectInteractionFarmBranch::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_farmBranchUpgradeLv", m_farmBranchUpgradeLv);
  r.Ref("m_farmBranch", m_farmBranch);
}

void ObjectInteractionFarmRadish::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_farmRadishUpgradeLv", m_farmRadishUpgradeLv);
  r.Ref("m_farmRadish", m_farmRadish);
}

void ObjectInteractionFishingPlace::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_fishingUpgradePlaceLv", m_fishingUpgradePlaceLv);
  r.Ref("m_fishingSeat", m_fishingSeat);
  ReadPickupType(r, "m_fishType", m_fishType);
  r.Ref("m_signSpriteRenderer", m_signSpriteRenderer);
}

void ObjectInteractionFishingPlace::Initialize(bool open) {
  ObjectInteraction::Initialize(open);
  // The texture name is built from the fish kind, so m_fishType must have been read by now. It is
  // set for a closed place as well, and a purchase has no need to set it again.
  if (auto* sign = m_signSpriteRenderer.get()) sign->sprite = "Texture/" + std::string(ToString(m_fishType));
}

void ObjectInteractionTable::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Field("m_tableNo", m_tableNo);
  r.Ref("m_tableBuffet", m_tableBuffet);
  r.RefList("m_chairs", m_chairs);
}

void ObjectInteractionTable::Initialize(bool open) {
  ObjectInteraction::Initialize(open);
  // A closed table's chairs stay unregistered until OpenAnimation runs, so the buffet table does
  // not learn of seats that have not been bought.
  if (!open) return;
  if (Table_Buffet* t = m_tableBuffet.get())
    for (auto& c : m_chairs)
      if (c) t->RegistChair(c.get());
}

// A table loaded closed gave no chairs to its buffet table in Initialize, so the purchase hands
// them over here. Empty chair entries are skipped, and without a buffet table nothing is
// registered.
void ObjectInteractionTable::OpenAnimation(bool init) {
  ObjectInteraction::OpenAnimation(init);
  if (Table_Buffet* t = m_tableBuffet.get())
    for (auto& c : m_chairs)
      if (c) t->RegistChair(c.get());
}

void SushibarInteraction::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Ref("m_chefSeat", m_chefSeat);
  r.RefList("m_chairs", m_chairs);
  r.Ref("m_sushibar", m_sushibar);
  r.Field("m_sushibarNo", m_sushibarNo);
  r.Field("m_sushibarUpgradeLv", m_sushibarUpgradeLv);
}

namespace {
// Brings a bought station's chef and chairs to its bar. At load the level is set directly,
// since its effects were applied when it was bought; a fresh purchase goes through the setter.
void JoinBar(Sushibar* bar, ChefSeat* chef, const std::vector<eng::Ref<ChairSeat>>& chairs, int level,
             bool atLoad) {
  if (!bar) return;
  // The level's place in the order depends on the path. At load it is written before the chef and
  // chairs register; on a purchase they register first, so SetLevel runs with them already at the
  // bar. For level 3, loading stores 3 in m_sushibarLv without calling SetLevel, while a purchase
  // ends with SetLevel(3).
  if (atLoad) bar->m_sushibarLv = level;
  if (chef) bar->RegistChef(chef);
  for (auto& c : chairs)
    if (c) bar->RegistChair(c.get());
  if (!atLoad) bar->SetLevel(level);
}
// Buffet counters bring a chef but no chairs, and this empty list lets them share JoinBar with the
// sushi bars.
const std::vector<eng::Ref<ChairSeat>> kNoChairs;
}  // namespace

void SushibarInteraction::Initialize(bool open) {
  ObjectInteraction::Initialize(open);
  // The chef seat is prepared even when the station is closed, and before JoinBar hands it to the
  // bar.
  if (ChefSeat* chef = m_chefSeat.get()) chef->Initialize();
  if (open) JoinBar(m_sushibar.get(), m_chefSeat.get(), m_chairs, m_sushibarUpgradeLv, true);
}

void SushibarInteraction::OpenAnimation(bool init) {
  ObjectInteraction::OpenAnimation(init);
  // The chef seat is not initialized again: Initialize does that whether or not the station is
  // open, so a purchase only has to join the bar.
  JoinBar(m_sushibar.get(), m_chefSeat.get(), m_chairs, m_sushibarUpgradeLv, false);
}

void BuffetInteraction::Read(eng::FieldReader& r) {
  ObjectInteraction::Read(r);
  r.Ref("m_chefSeat", m_chefSeat);
  r.Ref("m_sushibar", m_sushibar);
  r.Field("m_sushibarNo", m_sushibarNo);
  r.Field("m_sushibarUpgradeLv", m_sushibarUpgradeLv);
}

void BuffetInteraction::Initialize(bool open) {
  ObjectInteraction::Initialize(open);
  if (ChefSeat* chef = m_chefSeat.get()) chef->Initialize();
  if (open) JoinBar(m_sushibar.get(), m_chefSeat.get(), kNoChairs, m_sushibarUpgradeLv, true);
}

void BuffetInteraction::OpenAnimation(bool init) {
  ObjectInteraction::OpenAnimation(init);
  JoinBar(m_sushibar.get(), m_chefSeat.get(), kNoChairs, m_sushibarUpgradeLv, false);
}

// Filing in the stage's books. A zone whose key is taken stays out, so the first zone of a
// number keeps it, and the designer reads why.

namespace {
// Files a zone and its seat under one key, the seat only if the zone was accepted. If two counters
// both carry key 2, the first gets both entries and the second gets neither, plus an error ending
// in 2. Filing the seat regardless could pair one station's zone with another station's seat.
template <class Seat>
void FileWithSeat(StageRegistry& r, const books::Zones& zones, const StageBook<Seat>& seats, int key,
                  const eng::Ref<PayToOpen>& zone, const Seat& seat, const char* duplicate) {
  if (r.File(zones, key, zone))
    r.File(seats, key, seat);
  else
    Error(duplicate + std::to_string(key));
}
}  // namespace

// The upgrade level is the key, so two counters with the same level on one stage collide.
void ObjectInteractionCounter::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  FileWithSeat(r, books::counterDictionary, books::counterSeatDictionary, m_counterUpgradeLv, zone, m_counterSeat,
               "Already contains counter interaction : ");
}

// Static, because the words belong to the kind and not to one station. The books named here must
// match those RegisterIn fills, or a word would search a book this kind never files in.
void ObjectInteractionCounter::AddTargets(StageTargets& t) {
  t.Add("Counter", books::counterDictionary, "counter zone");
  t.Add("CounterSeat", books::counterSeatDictionary, "counter seat");
}

void ObjectInteractionDishWasher::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  // A dishwasher has no seat to file beside its zone, so it goes to the book directly.
  if (!r.File(books::dishWasherDictionary, m_dishWasherUpgradeLv, zone))
    Error("Already contains dishwasher interaction : " + std::to_string(m_dishWasherUpgradeLv));
}

void ObjectInteractionDishWasher::AddTargets(StageTargets& t) {
  t.Add("DishWasher", books::dishWasherDictionary, "dishwasher zone");
}

void ObjectInteractionFarmBranch::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  FileWithSeat(r, books::branchDictionary, books::farmBranchDictionary, m_farmBranchUpgradeLv, zone, m_farmBranch,
               "Already contains farm branch interaction : ");
}

void ObjectInteractionFarmBranch::AddTargets(StageTargets& t) {
  t.Add("FarmBranchPay", books::branchDictionary, "branch farm zone");
  t.Add("FarmBranch", books::farmBranchDictionary, "branch farm");
}

void ObjectInteractionFarmRadish::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  FileWithSeat(r, books::radishDictionary, books::farmRadishDictionary, m_farmRadishUpgradeLv, zone, m_farmRadish,
               "Already contains farm radish interaction : ");
}

void ObjectInteractionFarmRadish::AddTargets(StageTargets& t) {
  t.Add("FarmRadishPay", books::radishDictionary, "radish farm zone");
  t.Add("FarmRadish", books::farmRadishDictionary, "radish farm");
}

void ObjectInteractionFishingPlace::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  FileWithSeat(r, books::fishingDictionary, books::fishingSeatDictionary, m_fishingUpgradePlaceLv, zone,
               m_fishingSeat, "Already contains fishing interaction : ");
}

void ObjectInteractionFishingPlace::AddTargets(StageTargets& t) {
  t.Add("FishingPlace", books::fishingDictionary, "fishing place");
  t.Add("FishingSeat", books::fishingSeatDictionary, "fishing seat");
}

void ObjectInteractionTable::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  // Only the zone is filed. The chairs are reached through the buffet table, which they join when
  // the table opens.
  if (!r.File(books::buffetTableDictionary, m_tableNo, zone))
    Error("Already contains table interaction : " + std::to_string(m_tableNo));
}

void ObjectInteractionTable::AddTargets(StageTargets& t) { t.Add("Table", books::buffetTableDictionary, "table zone"); }

void SushibarInteraction::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  // Chef seat and chairs follow the zone's fate: if the bar number is taken, none of the three is
  // filed.
  if (r.File(books::sushibarDictionary, m_sushibarNo, zone)) {
    r.File(books::chefSeatDictionary, m_sushibarNo, m_chefSeat);
    r.File(books::chairSeatDictionary, m_sushibarNo, m_chairs);
  } else {
    Error("Already contains sushibar interaction : " + std::to_string(m_sushibarNo));
  }
}

void SushibarInteraction::AddTargets(StageTargets& t) {
  t.Add("SushibarPay", books::sushibarDictionary, "sushi bar zone");
  t.Add("ChefSeat", books::chefSeatDictionary, "chef seat");
  t.Add("ChairSeat", books::chairSeatDictionary, "sushi bar", "chair");
}

// Replaces the base version without calling it, so a tuna table stays out of the ordinary sushi
// bar books. Tuna table 1 and sushi bar 1 can therefore exist side by side.
void SushibarInteraction_Tuna::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  if (r.File(books::sushibarTunaDictionary, m_sushibarNo, zone)) {
    r.File(books::chefSeatTunaDictionary, m_sushibarNo, m_chefSeat);
    r.File(books::chairSeatTunaDictionary, m_sushibarNo, m_chairs);
  } else {
    Error("Already contains sushibar tuna interaction : " + std::to_string(m_sushibarNo));
  }
}

void SushibarInteraction_Tuna::AddTargets(StageTargets& t) {
  t.Add("SushibarTunaPay", books::sushibarTunaDictionary, "tuna table zone");
  t.Add("ChefSeatTuna", books::chefSeatTunaDictionary, "tuna chef seat");
}

// Buffet counters and sushi bars share one range of numbers: if both carry number 2, whichever
// registers second is refused. No chairs are filed under a buffet's number.
void BuffetInteraction::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  if (r.File(books::sushibarDictionary, m_sushibarNo, zone))
    r.File(books::chefSeatDictionary, m_sushibarNo, m_chefSeat);
  else
    Error("Already contains sushibar interaction : " + std::to_string(m_sushibarNo));
}

}  // namespace game
