/*
 * Connects window events to the guessing rules; a guess passes from edit box through conversion
 * and judging to the answer box.
 */
#include "game/handlers.h"

#include "game/rules.h"
#include "support/control_text.h"
#include "support/message_box.h"
#include "support/number.h"
#include "support/texts.h"

namespace varobel {

void handleWindowCreated() { drawSecret(); }

void handleNextNumberClick() { drawSecret(); }

void handleGuessClick() {
  char* const typed = readControlText(ids::mainWindow, ids::editBox1);
  const char* const text = typed != nullptr ? typed : constantText(TextId::empty);
  const double number = textToNumber(text);
  // `text` may point to this copy, so it is released only after conversion.
  releaseText(typed);
  const GuessVerdict verdict = judgeGuess(truncateToInt32(number), secretNumber);
  showMessageBox(answerText(verdict), 0, answerTitle());
}

}  // namespace varobel
