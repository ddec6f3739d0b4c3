#pragma once
// Where the autoplayer means to go next and what it does there.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace app {

struct Goal {
  std::string what;  // a plain action for the run's timeline: "collects money"
  glm::vec3 where{0.0f};
  float stay = 0;  // most seconds to stand there once arrived
  // Ends the stay early once true (the pile is empty, the customer has paid, ...).
  std::function<bool()> done;
};

}  // namespace app
