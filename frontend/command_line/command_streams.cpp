#include "frontend/command_line/command_streams.h"

#include <cerrno>
#include <cstring>
#include <streambuf>

#include "frontend/command_line/command_line.h"

namespace frontend {

namespace {

constexpr unsigned char kC1Lead = 0xC2;  // the first byte of U+0080..U+00BF in UTF-8

void append_escaped(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// Appends `byte` as it is shown. `lead_held` is a 0xC2 held back: with the next byte it may
// be a C1 control.
void append_printable(std::string& out, unsigned char byte, bool& lead_held) {
  if (lead_held) {
    lead_held = false;
    if (byte >= 0x80 && byte <= 0x9F) {
      append_escaped(out, kC1Lead);
      append_escaped(out, byte);
      return;
    }
    out += static_cast<char>(kC1Lead);
  }
  if (byte == kC1Lead) {
    lead_held = true;
  } else if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
    append_escaped(out, byte);
  } else {
    out += static_cast<char>(byte);
  }
}

// An unbuffered stream buffer that writes everything through append_printable to a target.
class PrintableBuffer : public std::streambuf {
 public:
  explicit PrintableBuffer(std::ostream& target) : target_(target) {}
  ~PrintableBuffer() override {
    if (lead_held_) target_.put(static_cast<char>(kC1Lead));
  }
  PrintableBuffer(const PrintableBuffer&) = delete;
  PrintableBuffer& operator=(const PrintableBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize n) override {
    std::string shown;
    for (std::streamsize i = 0; i < n; ++i)
      append_printable(shown, static_cast<unsigned char>(text[i]), lead_held_);
    target_.write(shown.data(), static_cast<std::streamsize>(shown.size()));
    return target_ ? n : 0;
  }
  int sync() override { return target_.flush() ? 0 : -1; }

 private:
  std::ostream& target_;
  bool lead_held_ = false;
};

}  // namespace

std::string printable_text(std::string_view text) {
  std::string shown;
  bool lead_held = false;
  for (char c : text) append_printable(shown, static_cast<unsigned char>(c), lead_held);
  if (lead_held) shown += static_cast<char>(kC1Lead);
  return shown;
}

void write_message_lines(std::ostream& err, std::string_view prefix, std::string_view message) {
  size_t start = 0;
  for (size_t end; (end = message.find('\n', start)) != std::string_view::npos; start = end + 1) {
    err << prefix << message.substr(start, end - start) << '\n';
  }
  err << prefix << message.substr(start) << '\n';
}

int run_with_checked_streams(std::string_view program, std::ostream& out, std::ostream& err,
                             const std::function<int(std::ostream& err)>& command) {
  int status = 0;
  {
    PrintableBuffer printable(err);
    std::ostream printable_err(&printable);
    status = command(printable_err);
  }
  errno = 0;
  out.flush();
  if (out) return status;
  const int reason = errno;
  err << program << ": write error";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << '\n';
  return status == kExitSuccess ? kExitFailure : status;
}

}  // namespace frontend
