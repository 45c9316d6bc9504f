#pragma once

#include <ostream>
#include <string>

#include "packaging/manual/UsageText.h"

namespace manual {

// The section-6 manual page in troff: the command line from its own help, the script commands
// from the automation driver's, and where the game keeps its files.
void WriteManualPage(std::ostream& out, const UsageText& usage, const std::string& version);

}  // namespace manual
