#pragma once
// Backup archives: zip (deflate) made and read in process through libarchive, in place of the
// outside archiver.
#include <QList>
#include <QString>
#include <functional>

namespace rix::maintenance
{

// One entry to write: its name in the archive ("12/rix.sqlite") and the file it is read from.
struct ArchiefItem {
    QString naam;
    QString bestand;
};

// One entry read back: its name and the number of bytes its data gave.
struct ArchiefInhoud {
    QString naam;
    qint64 grootte = 0;
};

// Writes the items in this order into a new zip file at pad (an existing file is replaced);
// on failure the file is removed and fout holds the reason.
bool schrijfZip(const QString& pad, const QList<ArchiefItem>& items, QString* fout = nullptr);

// Reads every entry of the archive whole (so a damaged or truncated one fails here); false
// with the reason in fout when it cannot be read to the end.
bool leesZip(const QString& pad, QList<ArchiefInhoud>* inhoud, QString* fout = nullptr);

// The data of the entry named naam, read whole; false with the reason when the archive cannot be
// read or holds no such entry (then ontbreekt is set: the archive itself read well).
bool leesItem(const QString& pad, const QString& naam, QByteArray* inhoud, QString* fout = nullptr,
              bool* ontbreekt = nullptr);

// What an extraction takes: the names it accepts (every name when lid is empty) and the bytes
// it may write in all (below 0: what the target's disk can spare, vrijeRuimteGrens).
struct UitpakRegels {
    std::function<bool(const QString& naam)> lid;
    qint64 grens = -1;
};

// Extracts every entry into the folder map (made when missing). A name that would land
// outside map (absolute, ".."), that is not a plain file or that the rules do not accept, and
// an entry that declares or writes more than the bound leaves, fail the whole extraction; what
// was written stays for the caller to remove. The reasons are the program's own texts.
bool pakUit(const QString& pad, const QString& map, QString* fout = nullptr,
            const UitpakRegels& regels = {});

// The bytes an extraction into map may write: the free space of its disk, less a reserve the
// engine and the system keep.
qint64 vrijeRuimteGrens(const QString& map);

} // namespace rix::maintenance
