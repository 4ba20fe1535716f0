#pragma once

#include "app/Tr.h"

#include <QString>

// Why a board (a board file, or the board inside a match) could not be read, as a value: put into
// words where it is shown, in the window's language.
struct BoardRefusal
{
    enum class Kind {
        unreadable,   // the file could not be opened or read
        notJson,      // the file is not JSON
        notObject,    // the file holds JSON, but not an object
        notBoardFile, // an object without this program's board format
        member,       // a member of the board or of one of its buttons
        buttonNotObject,
    };
    // What is wrong with the member.
    enum class Flaw { missing, notText, notNumber, notFlag, notList, unknownValue };

    Kind kind = Kind::notBoardFile;
    // The button, counted from 1; 0 for the board itself.
    int button = 0;
    QString member;
    Flaw flaw = Flaw::missing;
    // An unknown value: which sort of value was expected, and the one written.
    Tr expected{"", ""};
    QString value;

    static BoardRefusal of(Kind kind)
    {
        BoardRefusal refusal;
        refusal.kind = kind;
        return refusal;
    }

    LocalText text() const;
    QString english() const { return text()(Language::en); }
};
