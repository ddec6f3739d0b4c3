#include "app/autoplayer.h"

namespace app {

void Autoplayer::Tick() {}

std::string Autoplayer::Report() const { return "The autoplayer stood still.\n"; }

}  // namespace app
