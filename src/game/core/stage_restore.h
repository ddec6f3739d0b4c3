#pragma once

namespace game {

// Puts back what was going on in a stage when it was last saved: the customers in the
// entrance queue, at the chairs and in the counter queue, the dishes on the stations and the
// ingredients waiting at the chef seats. The fishing piles, the counter's money pile and the
// chairs' dirty plates rebuild themselves when their seats initialise, so they are not
// touched here.
//
// Runs once, after every station of the stage has been initialised and before the progress
// steps are replayed (so the eating area is still closed and nobody is let in while the
// queues are being rebuilt). Players of A/B group B always start a stage empty.
class Stage;

// Restores the saved contents into `stage`. What the stage cannot hold is dropped from the
// save as well, so that the save describes the world again. A second call for the same stage
// does nothing. A failure part-way is logged and leaves what was restored until then.
void RestoreStageContents(Stage& stage);

}  // namespace game
