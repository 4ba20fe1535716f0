#pragma once

#include "app/JsonText.h"

#include <QString>

#include <cstdint>

// Members of an object read from a file the analyst (or another program) may have edited: a
// member that is absent or of another kind reads as the fallback, never as an exception.
QString stringMember(const Json &object, const char *key);
std::int64_t integerMember(const Json &object, const char *key, std::int64_t fallback);
