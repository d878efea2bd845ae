// The game's event handlers: the main window opening and its two buttons being clicked.
#pragma once

namespace varobel {

void handleWindowCreated();    // the window's Created event: draws the first secret
void handleGuessClick();       // the guess button: judges the edit box's number and answers
void handleNextNumberClick();  // the next-number button: draws a new secret

}  // namespace varobel
