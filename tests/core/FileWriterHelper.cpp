// Writes one kind of file over and over through the program's own code for it, alternating two
// contents, until it is killed. FileWriterTest kills it at random moments and reads what is left.
// Usage: file_writer_helper <kind> <path>; prints "wrote" after every write that finished.
#include "app/FileWriter.h"
#include "app/JsonStore.h"
#include "board/BoardFile.h"
#include "board/DefaultBoard.h"
#include "core/MatchStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Two versions of a file large enough that a kill often lands inside a write.
std::string content(bool second)
{
    std::string text = second ? "{\"version\":2,\"fill\":\"" : "{\"version\":1,\"fill\":\"";
    text.append(second ? 3'000'000 : 2'000'000, second ? 'b' : 'a');
    text += "\"}";
    return text;
}

Board boardNamed(bool second)
{
    Board board = defaultBoard();
    board.name = QString::fromStdString(content(second).substr(0, 200'000));
    return board;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const std::string kind = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    std::function<bool(bool)> write;
    if (kind == "match")
        write = [&](bool second) {
            return static_cast<bool>(MatchStore(path).writeImmediately(content(second)));
        };
    else if (kind == "background")
        write = [&](bool second) {
            return static_cast<bool>(MatchStore(path).writeInBackgroundThread(content(second)));
        };
    else if (kind == "settings")
        write = [&](bool second) {
            Json object = parseJsonText(content(second)).value();
            return JsonStore(path).write(object);
        };
    else if (kind == "board")
        write = [&](bool second) {
            return BoardFile::write(path, boardNamed(second));
        };
    else if (kind == "plain")
        write = [&](bool second) {
            return static_cast<bool>(FileWriter::write(path, content(second)));
        };
    else
        return 2;
    for (bool second = false;; second = !second) {
        if (!write(second))
            return 1;
        std::puts("wrote");
        std::fflush(stdout);
    }
}
