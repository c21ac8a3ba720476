#include "mtm/commands/project_operand.h"

#include "frontend/files/files.h"

namespace mtm {

std::string project_operand(const frontend::ParsedArguments& parsed) {
  const std::vector<std::string>& operands = parsed.operands;
  if (operands.empty() || operands[0].empty()) throw frontend::UsageError("no project named");
  if (operands.size() > 1) throw frontend::UsageError("unexpected argument '" + operands[1] + "'");
  return operands[0];
}

std::string project_operand(const frontend::ParsedArguments& parsed, const std::string& what) {
  const std::vector<std::string>& operands = parsed.operands;
  if (operands.empty() || operands[0].empty()) throw frontend::UsageError("no project named");
  if (operands.size() < 2 || operands[1].empty()) throw frontend::UsageError("no " + what + " named");
  if (operands.size() > 2) throw frontend::UsageError("unexpected argument '" + operands[2] + "'");
  return operands[0];
}

void refuse_path_separator(const std::string& project, SeparatorRefusal refusal) {
  if (frontend::is_plain_file_name(project)) return;
  const std::string message = frontend::path_separator_message(project);
  if (refusal == SeparatorRefusal::kUsage) throw frontend::UsageError(message);
  throw frontend::CommandFailure(message);
}

}  // namespace mtm
