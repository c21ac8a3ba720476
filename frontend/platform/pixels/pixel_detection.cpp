#include "frontend/platform/pixels/pixel_detection.h"

#include <chafa.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "frontend/platform/pixels/chafa_library.h"

extern char** environ;

namespace frontend {

namespace {

constexpr int kQueryBudgetMs = 100;

TerminalFacts terminal_facts() {
  TerminalFacts facts;
  const char* term = std::getenv("TERM");
  facts.term = term != nullptr ? term : "";
  facts.multiplexer =
      std::getenv("TMUX") != nullptr || facts.term.starts_with("screen") || facts.term.starts_with("tmux");
  if (const ChafaLibrary* chafa = chafa_library()) {
    ChafaTermInfo* info = chafa->term_db_detect(chafa->term_db_get_default(), environ);
    facts.database_sixel = chafa->term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    facts.database_kitty = chafa->term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    chafa->term_info_unref(info);
  }
  return facts;
}

long milliseconds_now() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Sends the query with the terminal in raw mode (no echo, no signals, bytes as they come)
// and reads until the device attributes arrive or the time is up. Everything read that is
// no reply comes back in `typed`.
TerminalReplies ask_terminal(std::string& typed) {
  TerminalReplies replies;
  struct termios saved {};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return replies;
  struct termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return replies;
  const std::string query = pixel_query();
  std::string input;
  if (::write(STDOUT_FILENO, query.data(), query.size()) == static_cast<ssize_t>(query.size())) {
    const long deadline = milliseconds_now() + kQueryBudgetMs;
    for (long left = kQueryBudgetMs; left > 0 && !replies.attributes; left = deadline - milliseconds_now()) {
      struct pollfd fd {
        STDIN_FILENO, POLLIN, 0
      };
      if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      input.append(buffer, static_cast<size_t>(n));
      TerminalReplies seen;
      split_replies(input, seen);
      replies.attributes = seen.attributes;
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  typed = split_replies(input, replies);
  return replies;
}

}  // namespace

void read_cell_size(PixelSetup& setup) {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
  if (size.ws_xpixel == 0 || size.ws_ypixel == 0) return;
  setup.cell_width = size.ws_xpixel / size.ws_col;
  setup.cell_height = size.ws_ypixel / size.ws_row;
}

PixelSetup detect_pixel_setup(PixelMode option) {
  PixelSetup setup;
  const PixelMode requested = requested_pixel_mode(option, std::getenv(kPixelModeVariable));
  const TerminalFacts facts = terminal_facts();
  std::optional<TerminalReplies> replies;
  if (needs_query(requested, facts)) replies = ask_terminal(setup.typed_ahead);
  setup.choice = choose_pixel_mode(requested, facts, replies);
  if (replies) {
    setup.replies = *replies;
    setup.cell_width = replies->cell_width;
    setup.cell_height = replies->cell_height;
  }
  read_cell_size(setup);
  return setup;
}

}  // namespace frontend
