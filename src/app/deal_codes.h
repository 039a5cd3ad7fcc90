// deal_codes.h — deals to share: the code of the game in play copied, a code the player brings (or today's puzzle) waiting for the next game, and the start's options for them.
#pragma once

#include <string>

#include "board/deal.h"

struct waiting_deal_record {
  int waiting;     // the next game started is dealt from `code`
  deal_code code;
  int source;      // DEAL_FROM_CODE or DEAL_OF_THE_DAY
  int day;         // today's puzzle's number
  int today_asked; // the program was started for today's puzzle: it opens once the list shows
};

extern waiting_deal_record waiting_deal;

// "--deal CODE" and "--today", as the desktop's command line or the page's link gives them.
void take_start_options();
void wait_for_deal(const deal_code &code, int source, int day);
// As the game is dealt: the waiting deal, at its size; false when none waits.
bool deal_waiting_game();
// A code from the player: false, with a line on the screen and nothing changed, unless it is one.
bool take_deal_code(const std::string &text);
void paste_deal_code();
void copy_deal_code();
// Today's result line sent: the share sheet where there is one, else the clipboard.
void share_todays_result();
// Each pass of the list, the board and the result: Ctrl+C, Ctrl+V and D.
void update_deal_keys();
