#pragma once
// Forms as UTF-8 text: each line ended by LF with its trailing blanks left off (paper shows
// none), a form feed before the first line of every form after the first.

#include <string>
#include <vector>

#include "frontend/pages/command_files.h"
#include "frontend/pages/paper.h"

namespace frontend {

/// Writes each form's text to `out` as it comes.
class TextPages : public FormSink {
 public:
  explicit TextPages(OutputStream& out) : out_(out) {}
  void take(const PaperPage& form) override;

 private:
  OutputStream& out_;
  bool first_ = true;
  std::string text_;  ///< one form's text, reused
};

std::string text_of_pages(const std::vector<PaperPage>& pages);

}  // namespace frontend
