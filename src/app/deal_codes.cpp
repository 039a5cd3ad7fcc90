// deal_codes.cpp — deals to share: codes copied and pasted, a deal waiting for the next game, and the start's options.
#include "app/deal_codes.h"

#include <string>

#include "app/choices.h"
#include "app/input.h"
#include "app/screen_flow.h"
#include "app/states.h"
#include "app/texts.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/feedback.h"
#include "menus/menus.h"
#include "platform/platform.h"

// Keeps one deal ready for the next game and lets the keys copy, paste and open deals. A code from
// the start's options or the clipboard passes through take_deal_code to wait_for_deal, which fills
// waiting_deal; deal_waiting_game spends it when the game is dealt. A deal brought before then
// replaces the one waiting. update_deal_keys needs the key counters already sampled in the same
// pass.
waiting_deal_record waiting_deal;

namespace {

bool control_held() {
  return key_hold[KEY_LCONTROL] || key_hold[KEY_RCONTROL] || key_hold[KEY_LWIN] || key_hold[KEY_RWIN];
}

// Tested before board_code narrows the seed to 32 bits: a seed of -1 would turn into 4294967295
// there and give a code for another deal.
bool board_has_code() { return board.deal_seed >= 0 && board.deal_seed < static_cast<long long>(DEAL_SEED_LIMIT); }

std::string board_code() { return deal_code_text({board_side(), static_cast<std::uint32_t>(board.deal_seed)}); }

}  // namespace

void take_start_options() {
  // Cleared before the code is read, because take_deal_code fills this same record.
  waiting_deal = waiting_deal_record{};
  if (const char *code = ProgramOption("deal"); code && *code) take_deal_code(code);
  waiting_deal.today_asked = ProgramOption("today") != nullptr;
}

void wait_for_deal(const deal_code &code, int source, int day) {
  waiting_deal.waiting = 1;
  waiting_deal.code = code;
  waiting_deal.source = source;
  waiting_deal.day = day;
}

// The size follows the code, and stays the player's choice for the games after it.
bool deal_waiting_game() {
  if (!waiting_deal.waiting) return false;
  // Spent here, so the game after this one is not dealt from the same code.
  waiting_deal.waiting = 0;
  choices.board_side = waiting_deal.code.side;
  deal_board(waiting_deal.code.side, waiting_deal.code.seed, waiting_deal.source);
  board.puzzle_day = waiting_deal.source == DEAL_OF_THE_DAY ? waiting_deal.day : 0;
  return true;
}

bool take_deal_code(const std::string &text) {
  deal_code code;
  // A refused text returns before wait_for_deal, so a deal already waiting survives it.
  if (!read_deal_code(text, code)) {
    show_notice(TranslateText(TEXT_NOT_A_CODE));
    return false;
  }
  wait_for_deal(code, DEAL_FROM_CODE, 0);
  show_notice(std::string(TranslateText(TEXT_CODE_WAITING)) + " " + deal_code_text(code));
  return true;
}

void paste_deal_code() {
  std::string text;
  // A failed paste drops whatever was left in the text.
  if (PasteText(text) != 0) text.clear();
  take_deal_code(text);
}

void copy_deal_code() {
  if (!board_has_code()) return;
  const std::string code = board_code();
  if (CopyText(code.c_str()) == 0) show_notice(std::string(TranslateText(TEXT_CODE_COPIED)) + " " + code);
}

void share_todays_result() {
  if (board.deal_source != DEAL_OF_THE_DAY) return;
  const std::string line = todays_share_line(false);
  if (ShareText(line.c_str(), "#today") == 0) show_notice(TranslateText(TEXT_LINE_COPIED));
}

// Ctrl+C copies the board's code, or after today's puzzle its line to send.
void update_deal_keys() {
  const bool control = control_held();
  if (func_state == STATE_SELECTION) {
    if (waiting_deal.today_asked) {
      // Cleared before the attempt, so a puzzle that cannot be chosen is not tried again every
      // pass.
      waiting_deal.today_asked = 0;
      if (choose_todays_puzzle()) ask_for_chosen_game();
    } else if (control && key_just_pressed(KEY_V)) {
      paste_deal_code();
    } else if (!control && key_just_pressed(KEY_D) && choose_todays_puzzle()) {
      ask_for_chosen_game();
    }
  } else if ((func_state == STATE_PLAY || func_state == STATE_RESULT) && control && key_just_pressed(KEY_C)) {
    if (func_state == STATE_RESULT && board.deal_source == DEAL_OF_THE_DAY) {
      share_todays_result();
    } else {
      copy_deal_code();
    }
  }
}
