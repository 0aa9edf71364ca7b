// The board's buttons. Each item is bound to its handler when the
// furniture is built; what the handlers do comes with the panels and the
// navigation.
#include "board/board_rules.h"

namespace game {

void BoardRules::goUndo(engine::Ref* /*sender*/) {}
void BoardRules::goReset(engine::Ref* /*sender*/) {}
void BoardRules::goMenu(engine::Ref* /*sender*/) {}
void BoardRules::goLoad(engine::Ref* /*sender*/) {}
void BoardRules::goExit(engine::Ref* /*sender*/) {}
void BoardRules::goResetNo(engine::Ref* /*sender*/) {}
void BoardRules::goResetYes(engine::Ref* /*sender*/) {}

}  // namespace game
