#pragma once

#include <QStringList>

#include <cstdio>

// The match interchange from the command line, without a window, for a club's batch work:
//   kavrin --export-xml <match file> <out.xml>
//   kavrin --export-csv <match file> <out.csv>
//   kavrin --import-xml <in.xml> <match name>     (a new match of the library)
// Exit 0 on success, 2 with the usage on wrong arguments, 1 with the reason on a failure.
namespace InterchangeCommand {

bool requested(const QStringList &arguments);
int run(const QStringList &arguments, FILE *out, FILE *err);

} // namespace InterchangeCommand
