#pragma once

#include "app/Result.h"

// Checks once, at start, that libmpv is there and speaks the client API we were built for.
Result<bool> initialiseMediaLibrary();
