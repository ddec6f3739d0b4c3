/*
 * Keeps a game object's activity in step on two levels: the cached hierarchy flag with the scene's
 * run flags, and the Awake, OnEnable and OnDisable calls that follow from them. A change of active
 * flag, parent or components settles the flags first and only then calls RefreshActiveState, which
 * runs the hooks. While the scene is instantiating that second step is skipped, and
 * Scene::EndInstantiate runs it from the roots.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace eng {

Transform& Component::transform() const { return m_gameObject->transform(); }
Scene& Component::scene() const { return m_gameObject->scene(); }

void Component::SetUpdating(bool on) {
  if (m_updating == on) return;
  m_updating = on;
  if (m_gameObject) m_gameObject->scene().RefreshRunFlags(this);
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (m_gameObject) m_gameObject->scene().RefreshRunFlags(this);
  if (m_gameObject && IsAlive() && !m_gameObject->scene().Instantiating())
    m_gameObject->RefreshActiveState();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && IsAlive() && m_gameObject && m_gameObject->activeInHierarchy();
}

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), m_scene(scene), m_transform(this) {}

GameObject::~GameObject() = default;

void GameObject::UpdateActiveInHierarchy() {
  const Transform* p = m_transform.parent();
  // Reads the parent's cached flag, so a parent must be settled before its children: an object
  // active itself under an inactive parent gets false.
  const bool active = m_activeSelf && (!p || p->gameObject()->m_activeInHierarchy);
  // Descendants see only this value from above, so an unchanged result ends the walk.
  if (active == m_activeInHierarchy) return;
  m_activeInHierarchy = active;
  for (auto& c : m_components) m_scene->RefreshRunFlags(c.get());
  for (Transform* child : m_transform.children()) child->gameObject()->UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  UpdateActiveInHierarchy();
  if (IsAlive() && !m_scene->Instantiating()) RefreshActiveState();
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  // Set before registering, because RefreshRunFlags gives zero flags to a component without an
  // owner.
  c->m_gameObject = this;
  Component* raw = c.get();
  m_components.push_back(std::move(c));
  m_scene->RegisterComponent(raw);
  if (!m_scene->Instantiating()) RefreshActiveState();
}

void GameObject::OnParentChanged() {
  UpdateActiveInHierarchy();
  if (IsAlive() && !m_scene->Instantiating()) RefreshActiveState();
}

void GameObject::RefreshActiveState() {
  if (!IsAlive()) return;
  const bool active = activeInHierarchy();
  // Indices, not iterators: a hook may add components to this object.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (!c->IsAlive()) continue;
    if (active && !c->m_awoken) {
      // Set before the hook, so a nested refresh from inside Awake cannot call it twice.
      c->m_awoken = true;
      c->Awake();
      if (!IsAlive()) return;
    }
    // Worked out after Awake, so a component that disabled itself there gets no OnEnable.
    const bool want = active && c->m_enabled && c->IsAlive();
    if (want && !c->m_enableNotified) {
      c->m_enableNotified = true;
      c->OnEnable();
    } else if (!want && c->m_enableNotified) {
      c->m_enableNotified = false;
      c->OnDisable();
    }
    if (!IsAlive()) return;
  }
  // Copy: a hook may re-parent children.
  auto children = m_transform.children();
  for (Transform* child : children) child->gameObject()->RefreshActiveState();
}

void GameObject::InvalidateHandles() {
  BumpGeneration();
  for (auto& c : m_components) c->BumpGeneration();
}

}  // namespace eng
