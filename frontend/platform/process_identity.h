#pragma once
// Who and where the process runs, for records of who changed what.

#include <string>

namespace frontend {

/// The login name of the process's real user id from the user database; $USER only when
/// the database has no entry, and the number of the user id when neither has a name.
std::string login_name();
/// The host's name; "localhost" when it cannot be read.
std::string host_name();

}  // namespace frontend
