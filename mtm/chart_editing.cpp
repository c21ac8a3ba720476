#include "mtm/chart_editing.h"

#include <cmath>
#include <string_view>

#include "frontend/console/errors.h"
#include "frontend/dialogues/questions.h"
#include "mtm/chart_file.h"
#include "mtm/chart_line.h"
#include "mtm/chart_line_entry.h"
#include "mtm/chart_line_fields.h"

namespace mtm {

using enum ChartEditingLocation;

using frontend::confirm;
using frontend::DefaultAnswer;
using frontend::location_number;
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
// Line menu entries 1 to 8 retype the chart line fields in their order.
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

class ChartEditor {
 public:
  explicit ChartEditor(MtmSession& session)
      : session_(session),
        console_(session.console()),
        chart_(session.rt.files, session.project, session.journal) {}

  Next run() {
    for (;;) {
      set_error_location(kOpenForEditing);
      session_.rt.files.disk().claim_project(session_.project);
      n_ = chart_.open_existing();
      if (!confirm(console_, "DO YOU WANT TO EDIT THE HEADER INFORMATION? Y/N:<Y> ", DefaultAnswer::kYes))
        break;
      const Outcome outcome = header_menu();
      if (outcome == Outcome::kLeave) return leave();
      if (outcome == Outcome::kDone) break;
    }
    long r = record_number_screen();
    for (;;) {
      if (line_menu(r) == Outcome::kLeave) return leave();
      set_error_location(kAskSpecificRecord);
      if (confirm(console_, "DO YOU WANT TO SELECT A SPECIFIC RECORD NUMBER? Y/N:<N> ", DefaultAnswer::kNo)) {
        r = record_number_screen();
      } else {
        ++r;
      }
    }
  }

 private:
  void numbered_row(int number, std::string_view text) {
    console_.show_number(number);
    console_.show(text);
    console_.end_line();
  }

  Outcome header_menu() {
    set_error_location(kReadHeaderToEdit);
    image_ = chart_.read(1);
    const ChartHeader h = decode_header(image_);
    session_.show_project_line();
    const std::string* fields[] = {&h.part_names, &h.part_number, &h.department,
                                   &h.operation,  &h.analyst,     &h.date};
    for (int i = 0; i < kHeaderFields; ++i) numbered_row(i + 1, *fields[i]);
    numbered_row(kNoneOfTheHeader, "NONE OF THE ABOVE.");
    numbered_row(kLeaveFromHeader, "LEAVE EDIT ROUTINE.");
    for (;;) {
      set_error_location(kChooseHeaderField);
      const int entry =
          menu_entry(console_.prompt_number(kChooseNumber, QuestionMark::kYes), kLeaveFromHeader);
      if (entry == kNoneOfTheHeader) return Outcome::kReopen;
      if (entry == kLeaveFromHeader) return Outcome::kLeave;
      if (entry >= 1) put_chart_text(image_, entry, console_.prompt_text("RETYPE ENTRY: "));
      if (!confirm(console_, kAnotherField, DefaultAnswer::kNo)) {
        set_error_location(kWriteEditedHeader);
        chart_.write(1, image_);
        return Outcome::kDone;
      }
    }
  }

  long record_number_screen() {
    set_error_location(kAskRecordNumber);
    console_.clear();
    session_.show_project_line();
    const float typed = console_.prompt_number("ENTER RECORD NUMBER TO EDIT (PRESS ENTER TO BROWSE): ");
    if (typed > static_cast<float>(n_)) {
      console_.show("SELECTION IS BEYOND END OF FILE. THERE ARE ");
      console_.show_number(n_);
      console_.show(" RECORDS IN THE FILE.");
      console_.end_line();
      if (confirm(console_, "DO YOU WANT TO ADD RECORDS? Y/N: ", DefaultAnswer::kNo)) add_records();
    }
    return typed == 0 ? 2 : record_number(typed);
  }

  Outcome line_menu(long r) {
    set_error_location(kReadLineToEdit);
    image_ = chart_.read(r);
    const TypedChartLine line = as_shown(decode_line(image_));
    for (int i = 0; i < kChartLineFieldCount; ++i) {
      console_.show_number(i + 1);
      console_.show(kChartLineFields[i].label);
      show_field_value(console_, kChartLineFields[i], line);
      console_.end_line();
    }
    numbered_row(kNoneOfTheLine, "NONE OF THE ABOVE.");
    numbered_row(kLeaveFromLine, "LEAVE EDIT ROUTINE.");
    for (;;) {
      set_error_location(kChooseLineField);
      const int entry = menu_entry(console_.prompt_number(kChooseNumber, QuestionMark::kYes), kLeaveFromLine);
      if (entry == kNoneOfTheLine) return Outcome::kDone;
      if (entry == kLeaveFromLine) return Outcome::kLeave;
      if (entry >= 1) {
        set_error_location(kRetypeLineField);
        retype_field(console_, kChartLineFields[entry - 1], image_);
      }
      if (!confirm(console_, kAnotherField, DefaultAnswer::kNo)) {
        set_error_location(kWriteEditedLine);
        chart_.write(r, image_);
        return Outcome::kDone;
      }
    }
  }

  // Appends chart lines after record N, each shown below the stored line before it.
  void add_records() {
    for (long k = n_ + 1; k <= kMaxChartRecords; ++k) {
      for (;;) {
        set_error_location(kReadLineBeforeAdded);
        image_ = chart_.read(k - 1);
        show_preceding_line(console_, as_shown(decode_line(image_)));
        set_error_location(kAskAddedLine);
        if (ask_chart_line(session_, kAddLeftFrequency, kAddRightFrequency)) break;
      }
      write_confirmed_line(chart_, image_, session_.preceding_line, k,
                           {location_number(kStoreAddedLine), location_number(kWriteAddedLine),
                            location_number(kStoreAddedCount)});
      n_ = k;
      set_error_location(kAskMoreAdded);
      if (!confirm(console_, "DO YOU HAVE MORE INPUT FOR THIS ELEMENT? Y/N:<Y> ", DefaultAnswer::kYes)) break;
    }
  }

  Next leave() {
    set_error_location(kCloseAfterEditing);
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
