// phone_pictures_draw.cpp — drawing the phone's pictures screen: the meadow, the header with the sizes, the cards of the grid, a picture opened large, and the notices.
#include <algorithm>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/catalogue.h"
#include "app/choices.h"
#include "app/progress.h"
#include "app/texts.h"
#include "app/todays_puzzle.h"
#include "board/board.h"
#include "menus/menus.h"
#include "phone/phone.h"
#include "phone/phone_picture.h"
#include "phone/phone_pictures.h"
#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

int cream() { return MakeColor(252, 250, 236); }
int green() { return MakeColor(30, 84, 46); }
int ink() { return MakeColor(5, 5, 5); }
int soft_ink() { return MakeColor(70, 100, 76); }

void fill(const phone_rect &r, int color) { DrawFilledBox(r.x, r.y, r.x + r.w, r.y + r.h, color); }

// A cream panel with the game's green edge.
void draw_panel(const phone_rect &r) {
  const int edge = std::max(1, css(2));
  fill(r, green());
  fill({r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge}, cream());
}

// The classic list's meadow over the whole screen, its shape kept: cut at the sides when upright.
void draw_meadow() {
  int w = 640, h = 480;
  GetImageSize(img_back, &w, &h);
  int shown_w = phone.width, shown_h = phone.width * h / std::max(1, w);
  if (shown_h < phone.height) {
    shown_h = phone.height;
    shown_w = phone.height * w / std::max(1, h);
  }
  const int left = (phone.width - shown_w) / 2, top = phone.height - shown_h;
  DrawStretchedImage(left, top, left + shown_w, top + shown_h, img_back, 0);
}

std::string size_text(int side) { return std::to_string(side) + " x " + std::to_string(side); }

void draw_header(const phone_pictures_layout &layout) {
  fill(layout.header, green());
  const int size = PHONE_TEXT + 6, font = phone_font(size);
  const char *title = TranslateText(TEXT_PHONE_PICTURES);
  const phone_rect &t = layout.title;
  // Upright the title is centred over the chips; turned, it stands at the left of them.
  const phone_rect line = phone.height >= phone.width ? t : phone_rect{t.x, t.y, phone_text_width(font, title), t.h};
  draw_phone_text_centred(line, size, cream(), title);
  if (const int number = todays_puzzle_number(); number > 0) {
    draw_phone_button(layout.today, (std::string(TranslateText(TEXT_PHONE_TODAY)) + " #" + std::to_string(number)).c_str());
  }
  for (int k = 0; k < PHONE_SIZE_CHOICES; ++k) {
    const phone_rect &chip = layout.sizes[k];
    const bool chosen = MIN_SIDE + k == choices.board_side;
    fill(chip, cream());
    if (!chosen) fill({chip.x + css(2), chip.y + css(2), chip.w - css(4), chip.h - css(4)}, green());
    draw_phone_text_centred(chip, PHONE_TEXT, chosen ? ink() : cream(), size_text(MIN_SIDE + k).c_str());
  }
}

// A picture that could not be read: grey, crossed out in the game's red.
void draw_failed_mark(const phone_rect &r) {
  fill(r, MakeColor(96, 96, 96));
  const int red = MakeColor(200, 40, 40), half = std::max(1, css(2)), span = std::min(r.w, r.h) / 3;
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int o = -half; o <= half; ++o) {
    DrawLine(cx - span + o, cy - span, cx + span + o, cy + span, red, 1);
    DrawLine(cx + span + o, cy - span, cx - span + o, cy + span, red, 1);
  }
}

// The picture from its tiles, cut side x side, squeezed into `r`; the cuts drawn on it when `cuts`.
// While it is still being decoded a plain placeholder stands there. A `sharp` picture is drawn from
// a decode at the size shown once that is ready: one picture at a time, the one opened large.
void draw_picture(const phone_rect &r, int picture, int side, bool cuts, bool sharp = false) {
  if (!picture_group_exists(picture)) return;
  const int state = GetImageState(picture_tiles[static_cast<std::size_t>(picture)][0]);
  if (state == IMAGE_FAILED) {
    draw_failed_mark(r);
    return;
  }
  fill(r, MakeColor(214, 222, 200));
  if (state == IMAGE_PENDING) return;
  const auto x_at = [&](int k) { return r.x + r.w * k / side; };
  const auto y_at = [&](int k) { return r.y + r.h * k / side; };
  for (int t = 0; t < side * side; ++t) {
    const int column = t % side, row = t / side;
    const int fine = sharp ? sharp_tile(picture, side, t, r.w, r.h) : 0;
    DrawStretchedImage(x_at(column), y_at(row), x_at(column + 1), y_at(row + 1), fine ? fine : tile_image(picture, side, t), 0);
  }
  if (!cuts) return;
  const int line = std::max(1, css(1)), black = MakeColor(0, 0, 0);
  for (int k = 1; k < side; ++k) {
    fill({x_at(k), r.y, line, r.h}, black);
    fill({r.x, y_at(k), r.w, line}, black);
  }
}

// A card's picture, decoded at about the card's size; a placeholder until then, a mark if it fails.
void draw_thumbnail(const phone_rect &r, int picture) {
  const int image = thumbnail_image(picture, r.w, r.h);
  const int state = image ? GetImageState(image) : IMAGE_FAILED;
  if (state == IMAGE_FAILED) {
    draw_failed_mark(r);
    return;
  }
  if (state == IMAGE_PENDING) {
    fill(r, MakeColor(214, 222, 200));
    return;
  }
  DrawStretchedImage(r.x, r.y, r.x + r.w, r.y + r.h, image, 0);
}

std::string picture_label(int picture) {
  const auto index = static_cast<std::size_t>(picture + 1);
  return index < picture_names.size() ? list_label(picture_names[index]) : std::string();
}

void draw_card(const phone_pictures_layout &layout, int k) {
  const phone_rect card = phone_picture_card(layout, k);
  if (card.y + card.h <= layout.body.y || card.y >= phone.height) return;
  const int picture = k + 1;
  draw_panel(card);
  const phone_rect place = phone_card_picture(card);
  draw_thumbnail(place, picture);
  const int below = place.y + place.h, line_h = (card.y + card.h - below - css(4)) / 2;
  draw_phone_text_centred({card.x, below, card.w, line_h}, PHONE_TEXT, ink(), picture_label(picture).c_str());
  const bests_record *best = bests_of(picture, choices.board_side);
  if (best && best->best_moves >= 0) {
    const std::string text = std::string(TranslateText(TEXT_BEST)) + " " + std::to_string(best->best_moves) + " " + TranslateText(TEXT_MOVES);
    draw_phone_text_centred({card.x, below + line_h, card.w, line_h}, PHONE_TEXT, soft_ink(), text.c_str());
  }
}

// The pieces a line may end after: a word with its space, a path's folders each with its
// separator, any character beyond ASCII (a Japanese text breaks between any two).
std::vector<std::string> break_points(const std::string &text) {
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const int length = platform::decode_utf8(text.data() + at, text.size() - at, c);
    const std::size_t taken = length > 0 ? static_cast<std::size_t>(length) : 1;
    pieces.back().append(text, at, taken);
    at += taken;
    if (length <= 0 || c == ' ' || c == '/' || c == '\\' || c > 0x7F) pieces.emplace_back();
  }
  return pieces;
}

// A text in lines no wider than `width` pixels where it can be; a piece wider than a whole line
// (none of the notices has one) stands alone on its line.
std::vector<std::string> wrap(const std::string &text, int font, int width) {
  std::vector<std::string> lines(1);
  for (const std::string &piece : break_points(text)) {
    const std::string longer = lines.back() + piece;
    if (lines.back().empty() || phone_text_width(font, longer.c_str()) <= width) {
      lines.back() = longer;
    } else {
      lines.push_back(piece);
    }
  }
  for (std::string &line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  std::erase(lines, std::string());
  return lines;
}

// Paragraphs centred in a panel in the middle of `area`, a blank half line between them.
void draw_notice(const phone_rect &area, const std::vector<std::string> &paragraphs) {
  const int font = phone_font(PHONE_TEXT + 2), line_h = css((PHONE_TEXT + 2) * 1.5), pad = css(20);
  const int width = area.w - 2 * pad;
  std::vector<std::vector<std::string>> wrapped;
  int height = 0;
  for (const std::string &text : paragraphs) {
    wrapped.push_back(wrap(text, font, width - 2 * pad));
    height += static_cast<int>(wrapped.back().size()) * line_h + line_h / 2;
  }
  const phone_rect panel{area.x + pad, area.y + (area.h - height - 2 * pad) / 2, width, height + 2 * pad};
  draw_panel(panel);
  int y = panel.y + pad + line_h / 4;
  for (const auto &lines : wrapped) {
    for (const std::string &text : lines) {
      draw_phone_text_centred({panel.x, y, panel.w, line_h}, PHONE_TEXT + 2, ink(), text.c_str());
      y += line_h;
    }
    y += line_h / 2;
  }
}

void draw_no_pictures(const phone_pictures_layout &layout) {
  std::vector<std::string> paragraphs = {TranslateText(TEXT_NO_PICTURES)};
  const std::string folder = FolderPathShown(PICTURE_FOLDER);
  if (folder.empty()) {
    paragraphs.emplace_back(TranslateText(TEXT_ADD_IN_PAGE));
  } else {
    paragraphs.emplace_back(TranslateText(TEXT_ADD_TO_FOLDER));
    paragraphs.push_back(folder);
  }
  draw_notice(layout.body, paragraphs);
}

// The picture opened: as large as fits, cut as the next deal will cut it, with what the player
// has done with it at that size.
void draw_view(const phone_pictures_layout &layout) {
  const phone_picture_view view = lay_out_phone_picture_view(layout);
  draw_panel({layout.gap / 2, layout.body.y + layout.gap / 2, phone.width - layout.gap, layout.body.h - layout.gap});
  const int picture = menu.selected_picture, side = choices.board_side;
  draw_phone_text_centred(view.name, PHONE_TEXT + 6, ink(), picture_label(picture).c_str());
  draw_picture(view.picture, picture, side, side != 4, true);
  const int font = phone_font(PHONE_TEXT + 2), line_h = view.records.h / 3;
  std::vector<std::string> lines;
  if (chosen_picture_unreadable()) {
    lines = wrap(TranslateText(TEXT_UNREADABLE_PICTURE), font, view.records.w);
  } else {
    lines.push_back(size_text(side));
    if (const bests_record *record = bests_of(picture, side)) {
      lines.push_back(std::string(TranslateText(TEXT_FINISHED)) + " " + std::to_string(record->finished));
      if (record->best_moves >= 0) {
        lines.push_back(std::string(TranslateText(TEXT_BEST)) + " " + std::to_string(record->best_moves) + " " +
                        TranslateText(TEXT_MOVES) + " / " + clock_text(record->best_milliseconds));
      }
    }
  }
  for (std::size_t k = 0; k < lines.size() && k < 3; ++k) {
    const phone_rect line{view.records.x, view.records.y + static_cast<int>(k) * line_h, view.records.w, line_h};
    draw_phone_text_centred(line, PHONE_TEXT + 2, k == 0 ? ink() : soft_ink(), lines[k].c_str());
  }
  draw_phone_button(view.back, TranslateText(TEXT_PHONE_BACK));
  // Play is the way on: the game's green, its word larger.
  const int edge = std::max(1, css(2));
  fill(view.play, cream());
  fill({view.play.x + edge, view.play.y + edge, view.play.w - 2 * edge, view.play.h - 2 * edge}, green());
  draw_phone_text_centred(view.play, PHONE_TEXT + 8, cream(), TranslateText(TEXT_PHONE_PLAY));
}

}  // namespace

void draw_phone_pictures() {
  phone_pictures_record &p = phone_pictures;
  if (!p.updated) p.drawn_alone = 1;
  p.updated = 0;
  const phone_pictures_layout layout = lay_out_phone_pictures();
  draw_meadow();
  if (picture_count < FIRST_CATALOGUE_INDEX) {
    draw_no_pictures(layout);
  } else if (picture_shown_as_chosen()) {
    draw_view(layout);
  } else {
    for (int k = 0; k < phone_picture_total(); ++k) draw_card(layout, k);
  }
  // Over the grid, so that the cards scroll away under it.
  draw_header(layout);
}
