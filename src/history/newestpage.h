#pragma once

#include "common/safefile.h"
#include "history/historydocument.h"

#include <QList>
#include <QString>

#include <optional>

// The newest clippings of a long history file, read before the rest of it for the window to show
// at once: those at the top of the history once it is loaded whole, so that nothing the rest
// brings shows above them (a removed clipping, which no view shows, may go anywhere). The file is
// read once through small buffers side by side, and only the members each clipping ends with (its
// flags and time) are read, and then the page's clippings.
struct NewestPage
{
    // The page's clippings in document order, and the members after the clippings.
    HistoryDocument document;
    // The document index of each of the page's clippings.
    QList<qsizetype> indexes;
    // How many clippings the document holds.
    qsizetype clippings = 0;
    // The file the page was read from (without a hash): the rest must come from the same.
    SafeFile::FileVersion version;

    // The page of the file at path: its count newest clippings not removed as the history orders
    // them (pinned first, newest first, equals in document order), but those a clipping further
    // down replaces (see choosePage()). Nothing when the file is not a whole document as this
    // program writes them, changes while it is read, or holds so many clippings above the page's
    // last that a limit of keepItems (below 1: none) could trim one of the page's.
    static std::optional<NewestPage> read(const QString &path, qsizetype count, int keepItems = 0);

private:
    // The page's indexes and clippings: the count first candidates in the history's order that no
    // clipping further down replaces; false when that cannot be worked out quickly.
    static bool choosePage(int descriptor, const QList<ClippingOutline> &outlines, qsizetype first, qsizetype count,
                           NewestPage *page);
};
