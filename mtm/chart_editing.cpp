#include "mtm/chart_editing.h"

#include <cmath>
#include <string_view>

#include "frontend/console/answers.h"
#include "frontend/console/arith.h"
#include "frontend/console/errors.h"
#include "mtm/chart_entry.h"
#include "mtm/chart_file.h"

namespace mtm {

using frontend::answer_is;
using frontend::QuestionMark;
using frontend::set_error_location;

namespace {

constexpr std::string_view kChooseNumber = "ENTER THE NUMBER YOU WANT: ";
constexpr std::string_view kAnotherField = "DO YOU WANT TO EDIT ANOTHER FIELD IN THIS RECORD? Y/N:<N> ";
constexpr std::string_view kAddLeftFrequency =
    "ENTER LEFT HAND FREQUENCY (YOU MUST ENTER SOMETHING FOR TMU TO REGISTER): ";
constexpr std::string_view kAddRightFrequency =
    "ENTER RIGHT HAND FREQUENCY (YOU MUST ENTER SOMETHING FOR TMU TO REGISTER): ";

// The field each entry of the header menu retypes.
constexpr int kHeaderFields = 6;
constexpr int kNoneOfTheHeader = 7;
constexpr int kLeaveFromHeader = 8;
// Line menu entries 1 to 8 and the record fields they retype.
constexpr int kLineMenuFields[] = {0, 7, 8, 9, 10, 11, 14, 13, 12};
constexpr int kNoneOfTheLine = 9;
constexpr int kLeaveFromLine = 10;

enum class Outcome { kDone, kReopen, kLeave };

// The menu entry a numeric answer selects: only the whole numbers 1 to `last` count.
int menu_entry(float answer, int last) {
  for (int entry = 1; entry <= last; ++entry) {
    if (answer == static_cast<float>(entry)) return entry;
  }
  return 0;
}

// A typed record number as the record to read: rounded to a whole number, halves to even.
// Numbers past the largest record number keep their meaning of "too large".
long record_number(float typed) {
  if (!(typed <= static_cast<float>(kMaxChartRecordNumber))) return kMaxChartRecordNumber + 1;
  if (typed < 0) return -1;
  return static_cast<long>(std::nearbyint(typed));
}

TypedChartLine as_shown(const ChartLine& stored) {
  return {stored.left_description,
          static_cast<float>(stored.left_frequency),
          stored.left_motion,
          stored.left_tmu,
          stored.right_tmu,
          stored.right_motion,
          static_cast<float>(stored.right_frequency),
          stored.right_description};
}

class ChartEditor {
 public:
  explicit ChartEditor(MtmSession& session)
      : session_(session), console_(session.console()), chart_(session.rt.files, session.project) {}

  Next run() {
    for (;;) {
      set_error_location(4001);
      session_.rt.files.disk().claim_project(session_.project);
      n_ = chart_.open_existing();
      if (says_no("DO YOU WANT TO EDIT THE HEADER INFORMATION? Y/N:<Y> ")) break;
      const Outcome outcome = header_menu();
      if (outcome == Outcome::kLeave) return leave();
      if (outcome == Outcome::kDone) break;
    }
    long r = record_number_screen();
    for (;;) {
      if (line_menu(r) == Outcome::kLeave) return leave();
      set_error_location(4050);
      if (says_yes("DO YOU WANT TO SELECT A SPECIFIC RECORD NUMBER? Y/N:<N> ")) {
        r = record_number_screen();
      } else {
        ++r;
      }
    }
  }

 private:
  bool says_no(std::string_view prompt) { return answer_is(console_.prompt_text(prompt), 'N'); }
  bool says_yes(std::string_view prompt) { return answer_is(console_.prompt_text(prompt), 'Y'); }

  void numbered_row(int number, std::string_view label, std::string_view value = {}) {
    console_.show_number(number);
    console_.show(label);
    if (!value.empty()) console_.show(value);
    console_.end_line();
  }

  Outcome header_menu() {
    set_error_location(4010);
    image_ = chart_.read(1);
    const ChartHeader h = decode_header(image_);
    session_.show_project_line();
    const std::string* fields[] = {&h.part_names, &h.part_number, &h.department,
                                   &h.operation,  &h.analyst,     &h.date};
    for (int i = 0; i < kHeaderFields; ++i) numbered_row(i + 1, *fields[i]);
    numbered_row(kNoneOfTheHeader, "NONE OF THE ABOVE.");
    numbered_row(kLeaveFromHeader, "LEAVE EDIT ROUTINE.");
    for (;;) {
      set_error_location(4011);
      const int entry =
          menu_entry(console_.prompt_number(kChooseNumber, QuestionMark::kYes), kLeaveFromHeader);
      if (entry == kNoneOfTheHeader) return Outcome::kReopen;
      if (entry == kLeaveFromHeader) return Outcome::kLeave;
      if (entry >= 1) put_chart_text(image_, entry, console_.prompt_text("RETYPE ENTRY: "));
      if (!says_yes(kAnotherField)) {
        set_error_location(4012);
        chart_.write(1, image_);
        return Outcome::kDone;
      }
    }
  }

  long record_number_screen() {
    set_error_location(4020);
    console_.clear();
    session_.show_project_line();
    const float typed = console_.prompt_number("ENTER RECORD NUMBER TO EDIT (PRESS ENTER TO BROWSE): ");
    if (typed > static_cast<float>(n_)) {
      console_.show("SELECTION IS BEYOND END OF FILE. THERE ARE ");
      console_.show_number(n_);
      console_.show(" RECORDS IN THE FILE.");
      console_.end_line();
      if (says_yes("DO YOU WANT TO ADD RECORDS? Y/N: ")) add_records();
    }
    return typed == 0 ? 2 : record_number(typed);
  }

  Outcome line_menu(long r) {
    set_error_location(4030);
    image_ = chart_.read(r);
    const ChartLine line = decode_line(image_);
    numbered_row(1, "L.H. DESCR:", line.left_description);
    console_.show_number(2);
    console_.show("L.H.FREQ:");
    console_.show_number(line.left_frequency);
    console_.end_line();
    numbered_row(3, "L.H.MOTION:", line.left_motion);
    console_.show_number(4);
    console_.show("L.H.TMU:");
    console_.show_picture("####.#", line.left_tmu);
    console_.end_line();
    console_.show_number(5);
    console_.show("R.H.TMU");
    console_.show_picture("####.#", line.right_tmu);
    console_.end_line();
    numbered_row(6, "R.H.MOTION", line.right_motion);
    console_.show_number(7);
    console_.show("R.H.FREQ:");
    console_.show_number(line.right_frequency);
    console_.end_line();
    numbered_row(8, "R.H.DESCR:", line.right_description);
    numbered_row(kNoneOfTheLine, "NONE OF THE ABOVE.");
    numbered_row(kLeaveFromLine, "LEAVE EDIT ROUTINE.");
    for (;;) {
      set_error_location(4031);
      const int entry = menu_entry(console_.prompt_number(kChooseNumber, QuestionMark::kYes), kLeaveFromLine);
      if (entry == kNoneOfTheLine) return Outcome::kDone;
      if (entry == kLeaveFromLine) return Outcome::kLeave;
      if (entry >= 1) retype_line_field(kLineMenuFields[entry]);
      if (!says_yes(kAnotherField)) {
        set_error_location(4033);
        chart_.write(r, image_);
        return Outcome::kDone;
      }
    }
  }

  void retype_line_field(int field) {
    set_error_location(4032);
    switch (field) {
      case 8:
      case 13:
        put_chart_frequency(image_, field, frontend::to_int16(console_.prompt_number("RETYPE ENTRY: ")));
        break;
      case 10:
      case 11: put_chart_tmu(image_, field, console_.prompt_number("RETYPE ENTRY: ")); break;
      default: put_chart_text(image_, field, console_.prompt_text("RETYPE ENTRY: ")); break;
    }
  }

  // Appends chart lines after record N, each shown below the stored line before it.
  void add_records() {
    for (long k = n_ + 1; k <= kMaxChartRecords; ++k) {
      for (;;) {
        set_error_location(4040);
        image_ = chart_.read(k - 1);
        show_preceding_line(console_, as_shown(decode_line(image_)));
        set_error_location(4041);
        if (ask_chart_line(session_, kAddLeftFrequency, kAddRightFrequency)) break;
      }
      write_confirmed_line(chart_, image_, session_.preceding_line, k, 4042);
      n_ = k;
      set_error_location(4045);
      if (says_no("DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y> ")) break;
    }
  }

  Next leave() {
    set_error_location(4060);
    chart_.close();
    console_.clear();
    return Next::kMainMenu;
  }

  MtmSession& session_;
  frontend::Console& console_;
  ChartFiles chart_;
  long n_ = 0;
  frontend::Record image_;
};

}  // namespace

Next run_chart_editing(MtmSession& session) {
  return ChartEditor(session).run();
}

}  // namespace mtm
