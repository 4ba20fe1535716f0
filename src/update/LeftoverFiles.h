#pragma once

#include <QString>

// Files a finished update renamed aside ("{name}.kavrin-old") that could not be deleted while the
// old program ran. Only plain files directly in the install folder go; folders and links stay,
// and an error on one file never stops the start.
void removeLeftoverOldFiles(const QString &installFolder);
