#pragma once
// A small touch dispatcher: reports the start, hold and end of the first touch to listeners.
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/component_singleton.h"

namespace game {

enum class Touch : int32_t { Up = 0, Down = 1, Press = 2 };

class InputManager : public game::ComponentSingleton<InputManager> {
 public:
  using Callback = std::function<void(glm::vec2)>;

  void Update() override;
  void LateUpdate() override;

  // Registers or replaces the listener's callback for that kind.
  void AddListener(Touch type, int32_t instanceID, Callback callback);
  // At the end of the current frame, sets the listener's callback to none (the entry stays),
  // so the maps never change while a report is being delivered.
  void RemoveListener(Touch type, int32_t instanceID);
  void ClearAllListener();

  bool touch = false;

 private:
  struct Entry {
    int32_t id;
    Callback callback;
  };
  void Report(Touch type, glm::vec2 position);
  // Registration order is the delivery order.
  std::map<Touch, std::vector<Entry>> touchCallbackDictionary{{Touch::Press, {}}, {Touch::Up, {}}, {Touch::Down, {}}};
  std::vector<std::pair<Touch, int32_t>> m_pendingRemovals;
};

}  // namespace game
