/*
 * Reads the number the farm receiver sends with each event.
 */
#include "game/characters/animator_receiver.h"

#include "engine/templates/field_reader.h"

namespace game {

void AnimatorReceiver_Farm::Read(eng::FieldReader& r) { r.Field("m_no", m_no); }

}  // namespace game
