#pragma once

#include <string>

// The text of a saved match on the default board with `tags` clips, each with two labels and
// every tenth with a note of its own: what a season's worth of coding in one file looks like.
std::string largeMatchText(int tags);
