#pragma once
// A guide step of the tutorial: run by its progress step, it reports success once through the
// callback it was given.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/tutorial/guide_type.h"

namespace game {

class Tutorial : public eng::Component {
 public:
  // Reads the step's argument (a target name, seconds, ...). Called once when the progress
  // steps are built.
  virtual void Configure(const std::string& variable) { m_variable = variable; }
  // Gives the step its success callback; the step is then run by Execute.
  void Initialize(std::function<void()> success);
  virtual void Execute() { Success(); }
  // Reports success once; later calls do nothing.
  void Success();
  // Throws the step's switch again when its progress step was finished in an earlier session.
  virtual void Replay() {}

  GuideType m_guideType = GuideType::T_Wait;
  std::string m_variable;
  eng::Ref<eng::GameObject> m_target;
  // Between Initialize and its success.
  bool Running() const { return m_running; }

 protected:
  bool m_running = false;

 private:
  std::function<void()> m_success;
};

// Adds the component of that guide kind to `holder`, configured from `variable`; null for a
// kind outside the known ones.
Tutorial* AddGuideStep(eng::GameObject& holder, GuideType type, const std::string& variable);

}  // namespace game
