#pragma once

#include "app/Tr.h"

#include <QString>

// Why an edit list file was refused, with what its sentence needs: put into words in the window's
// language where it is shown, in English only on the command line.
struct EditListRefusal
{
    enum class Why {
        notAFile,
        cannotOpen,
        tooLarge,
        bytesNotInEncoding, // detail: the encoding's name
        undefinedByte,      // detail: the byte, "0x81"
        unknownEncoding,    // detail: the name the file declares
        utf16WithoutMark,
        entities,
        tooDeep,
        tooManyInstances,
        notWellFormed, // detail: the line; `english` adds the XML reader's own words
        noXml,
    };
    Why why = Why::notWellFormed;
    QString detail;
    // The XML reader's words, which have no Indonesian: kept for the command line and the log.
    QString readerWords;

    LocalText text() const;
    QString english() const { return text()(Language::en); }
};
