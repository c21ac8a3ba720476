#include "mtm/facilities.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/frames.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/main_menu.h"
#include "frontend/files/record_fields.h"
#include "mtm/change_journal.h"

namespace mtm {

using enum FacilitiesLocation;

namespace {

using frontend::Console;
using frontend::QuestionMark;
using frontend::set_error_location;

struct Field {
  size_t offset;
  size_t width;
  int row;
  const char* label;
  const char* prompt;
  FacilitiesLocation location;  // while the prompt waits
};

constexpr Field kFields[6] = {
    {0, 30, 6, "CITY/STATE:", "Enter your City and State:", kAskCityState},
    {30, 30, 8, "FACILITY:", "Enter your Facility name:", kAskFacility},
    {60, 30, 10, "ADDRESS:", "Enter your Street address:", kAskAddress},
    {90, 8, 12, "DATE:", "Enter todays date:", kAskDate},
    {98, 30, 14, "PLANNER:", "Enter your planners name:", kAskPlanner},
    {128, 13, 16, "TELEPHONE:", "Enter your planners telephone number:", kAskTelephone},
};

// The form's frame stands where the menu's does, in blue on light blue.
constexpr frontend::FrameColours kFormColours{1, 9};

// Row 1 empty, the project name on row 2.
void show_project_heading(Console& con, const std::string& project) {
  con.clear();
  con.end_line();
  con.show(project);
  con.end_line();
}

Next run_entry_form(MtmSession& session) {
  Console& con = session.console();
  frontend::FileTable& files = session.rt.files;
  set_error_location(kOpenFacilitiesFile);
  con.clear();
  files.disk().claim_project(session.project);
  files.open(kFacilitiesFileNumber, facilities_file_name(session.project), frontend::OpenMode::kRecord,
             kFacilitiesRecordLength);
  set_error_location(kShowEntryHeading);
  show_project_heading(con, session.project);
  if (con.screen().mode() == 9) {
    frontend::draw_frame(con.screen(), frontend::kMenuFrame, kFormColours);
  }
  FacilitiesFields fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    set_error_location(kFields[i].location);
    con.locate(kFields[i].row, 25);
    fields[i] = con.prompt_text(kFields[i].prompt, QuestionMark::kYes);
  }
  set_error_location(kWriteFacilities);
  const frontend::Record record = encode_facilities(fields);
  if (session.journal)
    session.journal->record_change(JournalAction::kFacilities, ProjectFile::kFacilities, 1, record);
  files.write_record(kFacilitiesFileNumber, 1, record);
  set_error_location(kCloseAfterEntry);
  files.close_all();
  return run_facilities_review(session);
}

}  // namespace

std::string facilities_file_name(const std::string& project) {
  return project + "G.DTA";
}

FacilitiesFields read_facilities(frontend::FileTable& files, const std::string& project) {
  set_error_location(kOpenForReview);
  files.open(kFacilitiesFileNumber, facilities_file_name(project), frontend::OpenMode::kRecord,
             kFacilitiesRecordLength);
  set_error_location(kReadFacilities);
  return decode_facilities(files.read_record(kFacilitiesFileNumber, 1));
}

frontend::Record encode_facilities(const FacilitiesFields& fields) {
  frontend::Record record(kFacilitiesRecordLength, ' ');
  for (size_t i = 0; i < fields.size(); ++i) {
    frontend::put_text(record, kFields[i].offset, kFields[i].width, fields[i]);
  }
  return record;
}

FacilitiesFields decode_facilities(const frontend::Record& record) {
  FacilitiesFields fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i] = frontend::get_text(record, kFields[i].offset, kFields[i].width);
  }
  return fields;
}

void print_facilities_page(frontend::Printer& printer, const std::string& project,
                           const FacilitiesFields& fields) {
  constexpr size_t kLabelColumn = 27;
  constexpr size_t kValueColumn = 40;
  printer.end_line();
  printer.print("             MTM FACILITIES INFORMATION FOR PROJECT: ");
  printer.print(project);
  printer.end_line();
  int line = 2;
  for (size_t i = 0; i < fields.size(); ++i) {
    for (; line < kFields[i].row - 1; ++line) printer.end_line();
    std::string text(kLabelColumn - 1, ' ');
    text += kFields[i].label;
    text.resize(kValueColumn - 1, ' ');
    printer.print_line(text + fields[i]);
    ++line;
  }
}

Next run_facilities_menu(MtmSession& session) {
  Console& con = session.console();
  set_error_location(kShowFacilitiesMenu);
  con.clear();
  frontend::draw_menu_frame(con.screen());
  con.show_at(8, 30, "1. Create Facilities Information File");
  con.end_line();
  con.show_at(10, 30, "2. Review Facilities Information File");
  con.end_line();
  con.show_at(12, 30, "3. Edit Facilities Information File");
  con.end_line();
  con.locate(14, 30);
  set_error_location(kReadFacilitiesChoice);
  const float choice = con.prompt_number("Enter 1 OR 2:<1>", QuestionMark::kYes);
  // Creating and editing are the same form; only 2 reviews.
  if (choice == 2) return run_facilities_review(session);
  return run_entry_form(session);
}

Next run_facilities_review(MtmSession& session) {
  Console& con = session.console();
  frontend::FileTable& files = session.rt.files;
  set_error_location(kShowReviewHeading);
  show_project_heading(con, session.project);
  frontend::draw_menu_frame(con.screen());
  for (const Field& f : kFields) {
    con.show_at(f.row, 27, f.label);
    con.end_line();
  }
  con.locate(24, 27);
  const FacilitiesFields fields = read_facilities(files, session.project);
  for (size_t i = 0; i < fields.size(); ++i) {
    con.show_at(kFields[i].row, 40, fields[i]);
    con.end_line();
  }
  set_error_location(kPauseAfterReview);
  frontend::pause_prompt(con);
  files.close_all();
  con.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
