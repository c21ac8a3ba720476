/*
 * Each builder writes its files under the project name plus a fixed suffix, and put_project calls
 * the three that make up a whole project. They write separate files, so a test can call them
 * singly to leave parts of a project missing. The report tests expect these values as literal
 * text, so a change here changes their forms and totals.
 */
#pragma once
// A small project put onto an in-memory disk as the programs write it: a chart of one
// element with three lines, an observation record, a summary of two elements and a
// facilities record.

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "frontend/testing/memory_command_files.h"
#include "frontend/testing/memory_disk.h"
#include "mtm/facilities.h"
#include "mtm/observation_files.h"

namespace report_fixture {

inline void put_chart(frontend::MemoryDisk& disk, const std::string& project) {
  chart_fixture::put_chart(disk, project, chart_fixture::sample_header(),
                           {chart_fixture::heading("A. GET COVER"),
                            {"REACH TO COVER", 1, "R10C", 12.9f, 0, "", 1, ""},
                            {"GRASP COVER \x81\xE9", 2, "G1A", 2, 5.6f, "HOLD \xB0", 1, "G5"}});
}

inline mtm::Observation sample_observation() {
  mtm::Observation o;
  o.part_name = "GEAR HOUSING";
  o.part_number = "P123";
  o.department = "ASSY";
  o.operation_name = "DRILL";
  o.operation_number = "10";
  o.date = "03/15/91";
  o.analyst = "J. SMITH";
  o.approval = "K. JONES";
  o.completions = 12;
  o.duration = "HR";
  o.categories[mtm::kEquipment] = {"PRESS", "", ""};
  o.categories[mtm::kRemarks] = {"NONE", "", ""};
  return o;
}

inline void put_summary(frontend::MemoryDisk& disk, const std::string& project) {
  disk.put(project + "OE.DTA", mtm::encode_observation(sample_observation()));
  std::vector<uint8_t> bytes;
  for (const mtm::ElementSummary& e : {mtm::ElementSummary{"A. GET COVER", 24.1f, 10, 1},
                                       mtm::ElementSummary{"B. PLACE COVER", 30, 15, 0.5f}}) {
    const frontend::Record r = mtm::encode_summary(e);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  disk.put(project + "OS.DTA", bytes);
  // The stored count is one more than the number of elements, so two elements give 3.
  disk.put(project + "SC.DTA", "3\r\n");
}

inline void put_facilities(frontend::MemoryDisk& disk, const std::string& project) {
  disk.put(project + "G.DTA", mtm::encode_facilities({"DALLAS, TX", "NORTH PLANT", "12 MAIN STREET",
                                                      "03/15/91", "J. PLANNER", "(214)555-0123"}));
}

inline void put_project(frontend::MemoryDisk& disk, const std::string& project) {
  put_chart(disk, project);
  put_summary(disk, project);
  put_facilities(disk, project);
}

}  // namespace report_fixture
