// page_clipboard_web.cpp — the browser's clipboard and share sheet for the game's texts: codes copied and pasted, results shared.
#include <emscripten.h>

#include <string>

#include "platform/system/system.h"

namespace {

// The browser answers a read of its clipboard later, after asking the player where it must: the
// game's pass waits for the answer (or a refusal) and then, if there is nothing, asks for the text
// to be typed. The text is left in Module.tiloraPasted; its UTF-8 length comes back.
EM_ASYNC_JS(int, read_page_clipboard, (), {
  let text = '';
  try {
    if (navigator.clipboard && navigator.clipboard.readText) {
      text = await Promise.race([navigator.clipboard.readText(), new Promise((done) => setTimeout(() => done(''), 3000))]);
    }
  } catch (refused) {
    text = '';
  }
  if (!text && Module['tiloraAskForText']) text = Module['tiloraAskForText']() || '';
  Module.tiloraPasted = String(text).slice(0, 200);
  return lengthBytesUTF8(Module.tiloraPasted);
});

}  // namespace

namespace platform {

// Written in the background: a page may write while a press of the player's is recent, and the
// menu's choice or the key is that press.
bool page_copy_text(const std::string &text) {
  EM_ASM({
    const text = UTF8ToString($0);
    const fallback = () => {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      try { document.execCommand('copy'); } catch (refused) {}
      area.remove();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(fallback);
    } else {
      fallback();
    }
    Module.tiloraCopied = text;
  }, text.c_str());
  return true;
}

bool page_paste_text(std::string &text) {
  const int length = read_page_clipboard();
  text.assign(static_cast<std::size_t>(length) + 1, '\0');
  EM_ASM({ stringToUTF8(Module.tiloraPasted, $0, $1); }, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return true;
}

// The link is the page's own address with `link` as its fragment ("#today"); without a share
// sheet the text and the link are copied together.
int page_share_text(const std::string &text, const std::string &link) {
  if (EM_ASM_INT({
        if (!navigator.share) return 0;
        const shared = { text: UTF8ToString($0) };
        const link = UTF8ToString($1);
        if (link) shared.url = location.href.split('#')[0] + link;
        Module.tiloraShared = shared;
        navigator.share(shared).catch(() => {});
        return 1;
      }, text.c_str(), link.c_str())) {
    return 1;
  }
  const int length = EM_ASM_INT({
    const link = UTF8ToString($1);
    Module.tiloraLine = UTF8ToString($0) + (link ? ' ' + location.href.split('#')[0] + link : '');
    return lengthBytesUTF8(Module.tiloraLine);
  }, text.c_str(), link.c_str());
  std::string line(static_cast<std::size_t>(length) + 1, '\0');
  EM_ASM({ stringToUTF8(Module.tiloraLine, $0, $1); }, line.data(), length + 1);
  line.resize(static_cast<std::size_t>(length));
  page_copy_text(line);
  return 0;
}

void page_offer_share(const std::string &text, const std::string &link) {
  EM_ASM({
    if (Module['tiloraOfferShare']) Module['tiloraOfferShare'](UTF8ToString($0), UTF8ToString($1));
  }, text.c_str(), link.c_str());
}

}  // namespace platform
