#include "game/characters/animator_receiver.h"

#include "engine/templates/field_reader.h"

void AnimatorReceiver_Farm::Read(eng::FieldReader& r) { r.Field("m_no", m_no); }
