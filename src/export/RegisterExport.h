#pragma once

#include <string>

class MatchRegister;

// The tag list as JSON text for copying into another tool: categories, stored times and label ids,
// indented by two spaces.
std::string registerExportText(const MatchRegister &matchRegister);
