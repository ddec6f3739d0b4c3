#pragma once
// The two kinds of full screens: a root per game phase (one shown at a time) and the popups
// laid over it. UIManager switches them; each screen wires its buttons once in Initialize and
// refreshes itself in OnEnter each time it is shown.
#include <any>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace eng {
class UIButton;
}

namespace game {

enum class PopupType : int32_t { None = -1, StageSelect = 0, Option = 1, Employment = 2, Rating = 3, Escape = 4 };

// A root is a component that also is a UIRoot; the in-game root is a singleton as well, so the
// root is an interface rather than a component base.
class UIRoot {
 public:
  virtual ~UIRoot() = default;
  virtual game::GameStep Step() const = 0;
  virtual void Initialize() {}
  virtual void OnEnter(const std::vector<std::any>& parameters) {}
};

class UILoading : public eng::Component, public UIRoot {
 public:
  void Awake() override { SetUpdating(false); }
  game::GameStep Step() const override { return game::GameStep::Loading; }
};

// JSON fields: "m_exitButton" (closes every popup).
class UIPopup : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  virtual PopupType Type() const = 0;
  virtual void Initialize();
  virtual void OnEnter(const std::vector<std::any>& parameters) {}
  virtual void OnExit() {}

  eng::Ref<eng::UIButton> m_exitButton;
};

}  // namespace game
