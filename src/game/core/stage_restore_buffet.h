#pragma once
// The buffet's part of restoring a stage: the customers on the buffet line with their trays,
// the customers at the buffet tables with the dishes still in front of them, the dishes laid
// out on each buffet chef's counter and the fish waiting at the buffet chefs. Called by
// RestoreStageContents on a buffet stage, after the two queues.
namespace game {

class Stage;
class UserDataManager;

void RestoreBuffetContents(Stage& stage, UserDataManager& ud);

}  // namespace game
