#include "mtm/facilities.h"

#include "frontend/console/errors.h"
#include "frontend/dialogues/key_waits.h"
#include "frontend/dialogues/main_menu.h"
#include "frontend/files/record_fields.h"

namespace mtm {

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
};

constexpr Field kFields[6] = {
    {0, 30, 6, "CITY/STATE:", "Enter your City and State:"},
    {30, 30, 8, "FACILITY:", "Enter your Facility name:"},
    {60, 30, 10, "ADDRESS:", "Enter your Street address:"},
    {90, 8, 12, "DATE:", "Enter todays date:"},
    {98, 30, 14, "PLANNER:", "Enter your planners name:"},
    {128, 13, 16, "TELEPHONE:", "Enter your planners telephone number:"},
};

std::string file_name(const MtmSession& session) {
  return session.file_name("G.DTA");
}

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
  set_error_location(1100);
  con.clear();
  files.disk().claim_project(session.project);
  files.open(kFacilitiesFileNumber, file_name(session), frontend::OpenMode::kRecord, kFacilitiesRecordLength);
  set_error_location(1110);
  show_project_heading(con, session.project);
  if (con.screen().mode() == 9) {
    con.screen().fill_box(190, 52, 590, 310, 1);
    con.screen().fill_box(200, 50, 600, 300, 9);
  }
  FacilitiesFields fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    set_error_location(1120 + static_cast<int>(i));
    con.locate(kFields[i].row, 25);
    fields[i] = con.prompt_text(kFields[i].prompt, QuestionMark::kYes);
  }
  set_error_location(1130);
  files.write_record(kFacilitiesFileNumber, 1, encode_facilities(fields));
  set_error_location(1140);
  files.close_all();
  return run_facilities_review(session);
}

}  // namespace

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

Next run_facilities_menu(MtmSession& session) {
  Console& con = session.console();
  set_error_location(1000);
  con.clear();
  frontend::draw_menu_frame(con.screen());
  con.show_at(8, 30, "1. Create Facilities Information File");
  con.end_line();
  con.show_at(10, 30, "2. Review Facilities Information File");
  con.end_line();
  con.show_at(12, 30, "3. Edit Facilities Information File");
  con.end_line();
  con.locate(14, 30);
  set_error_location(1010);
  const float choice = con.prompt_number("Enter 1 OR 2:<1>", QuestionMark::kYes);
  // Creating and editing are the same form; only 2 reviews.
  if (choice == 2) return run_facilities_review(session);
  return run_entry_form(session);
}

Next run_facilities_review(MtmSession& session) {
  Console& con = session.console();
  frontend::FileTable& files = session.rt.files;
  set_error_location(1200);
  show_project_heading(con, session.project);
  frontend::draw_menu_frame(con.screen());
  for (const Field& f : kFields) {
    con.show_at(f.row, 27, f.label);
    con.end_line();
  }
  con.locate(24, 27);
  set_error_location(1210);
  files.open(kFacilitiesFileNumber, file_name(session), frontend::OpenMode::kRecord, kFacilitiesRecordLength);
  set_error_location(1220);
  const FacilitiesFields fields = decode_facilities(files.read_record(kFacilitiesFileNumber, 1));
  for (size_t i = 0; i < fields.size(); ++i) {
    con.show_at(kFields[i].row, 40, fields[i]);
    con.end_line();
  }
  set_error_location(1230);
  frontend::pause_prompt(con);
  files.close_all();
  con.clear();
  return Next::kMainMenu;
}

}  // namespace mtm
