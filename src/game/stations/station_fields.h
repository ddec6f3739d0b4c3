#pragma once
// Readers for the authored fields of the stations that the generic reader does not know.
#include "engine/templates/field_reader.h"
#include "game/items/pickup_object_type.h"

namespace game {

namespace stations {

// An item kind by name ("Fish01") or by number (-1 for None).
inline void ReadPickupType(eng::FieldReader& r, const char* name, PickupObjectType& out) {
  const nlohmann::json* v = r.Raw(name);
  if (!v) return;
  if (v->is_number_integer()) {
    out = PickupObjectType(v->get<int>());
    return;
  }
  if (v->is_string())
    if (auto t = ParsePickupObjectType(v->get<std::string>())) {
      out = *t;
      return;
    }
  r.Fail(name, "expected an item kind");
}

}  // namespace stations

}  // namespace game
