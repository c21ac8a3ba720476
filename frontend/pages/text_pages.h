#pragma once
// Forms as UTF-8 text: each line ended by LF with its trailing blanks left off (paper shows
// none), a form feed before the first line of every form after the first.

#include <string>
#include <vector>

#include "frontend/pages/paper.h"

namespace frontend {

std::string text_of_pages(const std::vector<PaperPage>& pages);

}  // namespace frontend
