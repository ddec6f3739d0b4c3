/*
 * Runs a state machine in which each state plays one clip. Read builds a controller from template
 * fields; SetController resolves it, adds undeclared parameters and restarts through Rebind.
 * Setting a parameter leaves the state alone until Advance, which takes switches and transitions,
 * has MoveClip move the time and collect the events passed, and calls Deliver last. States are
 * entered through EnterState, whose m_entry count shows Deliver that a receiver restarted the
 * animator. Moves along "next" or a transition leave m_group as it was.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"

namespace eng {

void Animator::Read(FieldReader& r) {
  r.Field("speed", speed);
  r.Field("keepStateOnDisable", keepStateOnDisable);
  AnimatorControllerDef c;
  r.Field("stateParameter", c.stateParameter);
  r.Field("changeTrigger", c.changeTrigger);
  try {
    if (const auto* p = r.Raw("parameters")) c.parameters = ParseAnimatorParameters(*p);
  } catch (const std::invalid_argument& e) {
    r.Fail("parameters", e.what());
  }
  try {
    if (const auto* s = r.Raw("states")) c.states = ParseAnimatorStates(*s);
  } catch (const std::invalid_argument& e) {
    r.Fail("states", e.what());
  }
  c.defaultState = c.states.empty() ? -1 : 0;
  int32_t defaultKey = 0;
  // The template gives a state key, while the controller keeps an index: with states keyed 5 and
  // 7, a defaultState of 7 is stored as 1. Without the field the first state is used, or -1 when
  // there are no states.
  if (r.Field("defaultState", defaultKey)) {
    c.defaultState = c.FindStateIndex(defaultKey);
    if (c.defaultState < 0) r.Fail("defaultState", fmt::format("no state has the key {}", defaultKey));
  }
  // Only listed parameters can clash here; names the template leaves out are declared with the
  // right type by SetController.
  for (const auto& p : c.parameters) {
    if (p.name == c.stateParameter && p.type != AnimatorParameterType::Int)
      r.Fail("parameters", "\"" + p.name + "\" keys the states and must be an Int");
    if (p.name == c.changeTrigger && p.type != AnimatorParameterType::Trigger)
      r.Fail("parameters", "\"" + p.name + "\" switches the states and must be a Trigger");
  }
  try {
    SetController(std::move(c));
  } catch (const std::invalid_argument& e) {
    r.Fail("states", e.what());
  }
}

void Animator::SetController(AnimatorControllerDef controller) {
  // Resolving works on the by-value argument, so a throw leaves the running controller untouched.
  ResolveAnimatorController(controller);
  m_controller = std::move(controller);
  // Adds a parameter only when its name is new, so an authored type and default win over the ones
  // implied here.
  auto declare = [&](const std::string& name, AnimatorParameterType type) {
    if (name.empty()) return;
    for (const auto& p : m_controller.parameters)
      if (p.name == name) return;
    m_controller.parameters.push_back({name, type, 0});
  };
  declare(m_controller.stateParameter, AnimatorParameterType::Int);
  declare(m_controller.changeTrigger, AnimatorParameterType::Trigger);
  for (const auto& st : m_controller.states)
    for (const auto& tr : st.transitions) declare(tr.trigger, AnimatorParameterType::Trigger);
  if (m_controller.defaultState < 0 && !m_controller.states.empty()) m_controller.defaultState = 0;
  Rebind();
}

// A component added in code has no authored controller; it still has the two parameters
// every character drives.
Animator::Animator() { SetController({}); }

// The first enable does not rebind, so parameters set and states entered before it are kept; only
// a real disable sets m_wasDisabled.
void Animator::OnEnable() {
  if (m_wasDisabled && !keepStateOnDisable) Rebind();
  m_wasDisabled = false;
}

void Animator::OnDisable() { m_wasDisabled = true; }

// Rebuilds the list from the controller, which also drops parameters that setters had created on
// the fly.
void Animator::ResetParameters() {
  m_parameters.clear();
  for (const auto& p : m_controller.parameters)
    m_parameters.push_back({p.name, p.type, p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue});
}

void Animator::Rebind() {
  ResetParameters();
  EnterState(m_controller.defaultState);
  const AnimatorStateDef* s = currentState();
  // A default state without a key gives -1, the same as having no state at all.
  m_group = s && s->keyed ? s->key : -1;
}

// Accepts -1 for no state. The count goes up even when the same state is entered again, since its
// time restarts too.
void Animator::EnterState(int index) {
  m_state = index;
  m_time = 0;
  m_loops = 0;
  m_finished = false;
  ++m_entry;
}

bool Animator::Play(int32_t stateKey) {
  int i = m_controller.FindStateIndex(stateKey);
  if (i < 0) return false;
  EnterState(i);
  m_group = stateKey;
  return true;
}

Animator::Parameter* Animator::Find(std::string_view name) {
  for (auto& p : m_parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const auto& p : m_parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// The pointer leads into m_parameters and holds only until the vector next grows or is cleared, so
// callers write through it at once.
Animator::Parameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
  if (Parameter* p = Find(name)) {
    if (p->type == type) return p;
    log::Error(fmt::format("Animator of {}: parameter \"{}\" is a {}, not a {}", gameObject() ? gameObject()->name : "?",
                           name, ToString(p->type), ToString(type)));
    return nullptr;
  }
  m_parameters.push_back({std::string(name), type, 0});
  return &m_parameters.back();
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::SetTriggerLate(std::string_view name, float secondsLeft) {
  SetTrigger(name);
  // A negative or non-finite value leaves just the plain trigger, which switches at the start of
  // the next advance.
  if (std::isfinite(secondsLeft) && secondsLeft >= 0) m_switchLeft = secondsLeft;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, AnimatorParameterType::Trigger)) p->value = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Trigger && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  if (Parameter* p = Writable(name, AnimatorParameterType::Int)) p->value = float(value);
}
int32_t Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Int ? int32_t(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Writable(name, AnimatorParameterType::Float)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Float ? p->value : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Writable(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == AnimatorParameterType::Bool && p->value != 0;
}

const AnimatorStateDef* Animator::currentState() const {
  return m_state < 0 ? nullptr : &m_controller.states[size_t(m_state)];
}

// With a 2 second clip, one completed loop and m_time at 1, this gives 1 + 1/2 = 1.5. The length
// check avoids dividing by zero.
float Animator::normalizedTime() const {
  const AnimatorStateDef* s = currentState();
  if (!s) return 0;
  if (m_finished) return 1;
  return s->clip.length > 0 ? float(m_loops) + m_time / s->clip.length : 0.0f;
}

float Animator::EffectiveSpeed() const {
  const AnimatorStateDef* s = currentState();
  if (!s) return 0;
  float v = speed * s->speed;
  // GetFloat gives 0 for a missing or non-Float parameter, so a state naming one stands still
  // until it is set. Factors 2, 0.5 and 1.5 multiply to 1.5.
  if (!s->speedParameter.empty()) v *= GetFloat(s->speedParameter);
  return std::isfinite(v) && v > 0 ? v : 0.0f;
}

void Animator::TakeStateSwitch() {
  Parameter* trigger = Find(m_controller.changeTrigger);
  if (!trigger || trigger->type != AnimatorParameterType::Trigger || trigger->value == 0) return;
  // The trigger is spent even if no state has the key; the current state then simply plays on. A
  // key equal to the current one restarts that state.
  trigger->value = 0;
  const int32_t key = GetInteger(m_controller.stateParameter);
  int i = m_controller.FindStateIndex(key);
  if (i < 0) return;
  EnterState(i);
  m_group = key;
}

// Authored order decides between several set triggers. Only the one taken is cleared; the others
// stay set for a later state or advance.
void Animator::TakeTriggeredTransition() {
  const AnimatorStateDef* s = currentState();
  if (!s) return;
  for (const auto& tr : s->transitions) {
    Parameter* p = Find(tr.trigger);
    if (!p || p->type != AnimatorParameterType::Trigger || p->value == 0) continue;
    p->value = 0;
    EnterState(tr.toIndex);
    return;
  }
}

void Animator::MoveClip(float seconds, float after, std::vector<Fired>& fired) {
  // A chain of zero-length clips pointing at each other would never use up the frame.
  constexpr int kMaxHops = 16;
  float remaining = seconds;
  for (int hops = 0; hops <= kMaxHops; ++hops) {
    const AnimatorStateDef* s = currentState();
    if (!s || m_finished) return;
    const AnimationClipDef& clip = s->clip;
    const float length = clip.length;
    const float v = EffectiveSpeed();
    // Fires the events with from <= time < to, or <= to when `closed`, each with the frame
    // time left after it (`left` is what is left at clip time `from`).
    auto fire = [&](float from, float to, bool closed, float left) {
      for (const auto& e : clip.events)
        if (e.time >= from && (e.time < to || (closed && e.time <= to)))
          fired.push_back({e.name, std::max(0.0f, left - (v > 0 ? (e.time - from) / v : 0.0f)) + after});
    };
    if (clip.loop && length > 0) {
      // Pass by pass, keeping the time within the pass so it never loses precision however
      // long the state runs.
      float amount = remaining * v;
      while (amount > 0) {
        const float toEnd = length - m_time;
        if (amount < toEnd) {
          fire(m_time, m_time + amount, false, amount / v);
          m_time += amount;
          return;
        }
        // Closed at the end, because the next pass starts from 0 and would never see an event
        // placed at the full length. Landing exactly on the end wraps as well.
        fire(m_time, length, true, amount / v);
        amount -= toEnd;
        m_time = 0;
        ++m_loops;
      }
      return;
    }
    // A clip that plays once. A zero-length one passes at once whatever the speed.
    if (length > 0 && v <= 0) return;
    const float toEnd = length - m_time;
    const float amount = remaining * v;
    if (amount < toEnd) {
      fire(m_time, m_time + amount, false, remaining);
      m_time += amount;
      return;
    }
    // The frame that reaches the end also fires the events placed right at it.
    fire(m_time, length, true, remaining);
    m_time = length;
    m_finished = true;
    // Without a next state the finished clip holds its last moment; a switch or a triggered
    // transition can still leave it in a later advance.
    if (s->nextIndex < 0) return;
    // Time is handed on in frame seconds, as the next state may have another speed: 0.5 remaining,
    // 0.4 to the end and speed 2 leave 0.3. At speed 0 only a zero-length clip gets here, and it
    // uses no time.
    remaining = v > 0 ? std::max(0.0f, remaining - toEnd / v) : remaining;
    EnterState(s->nextIndex);
    // A trigger already set can lead straight out of the state just entered, before any of its
    // clip plays.
    TakeTriggeredTransition();
  }
}

void Animator::Advance(float seconds) {
  // The negated comparison also catches NaN. An advance of 0 still takes switches and passes
  // zero-length clips.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  std::vector<Fired> fired;
  // A switch asked for late in the frame: the state it leaves plays up to that moment.
  const float left = std::min(m_switchLeft, seconds);
  // Cleared before use, so a late moment counts for one advance only.
  m_switchLeft = -1;
  // With a 0.1 frame and 0.03 left, the old state plays 0.07 and the new one 0.03. A moment at or
  // before the frame's start gives the new state the whole frame.
  if (left >= 0 && left < seconds) {
    MoveClip(seconds - left, left, fired);
    seconds = left;
  }
  TakeStateSwitch();
  TakeTriggeredTransition();
  MoveClip(seconds, 0, fired);
  if (!fired.empty()) Deliver(fired);
}

void Animator::Deliver(const std::vector<Fired>& fired) {
  // Taken after all movement, so events from states left during this advance still count as
  // current; only a restart during delivery changes it.
  const uint64_t entry = m_entry;
  Ref<Animator> self(this);
  GameObject* go = gameObject();
  if (!go) return;
  for (const Fired& event : fired) {
    const std::string& name = event.name;
    // Looked up per event: a receiver may add or remove components on the object.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : go->components())
      if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
      // Checked before each receiver, since the previous one may have destroyed, disabled or
      // restarted this animator.
      if (!self || !isActiveAndEnabled() || m_entry != entry) return;
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      m_deliveringLate = event.late;
      dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(name);
      // The callback may have destroyed the animator, so no member may be touched before this
      // check.
      if (!self) return;
      m_deliveringLate = 0;
    }
  }
}

void Animator::LateUpdate() { Advance(scene().time().deltaTime); }

}  // namespace eng
