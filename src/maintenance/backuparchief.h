#pragma once
// Backup archives: zip (deflate) made and read in process through libarchive, in place of the
// outside archiver.
#include <QList>
#include <QString>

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
// read or holds no such entry.
bool leesItem(const QString& pad, const QString& naam, QByteArray* inhoud, QString* fout = nullptr);

// Extracts every entry into the folder map (made when missing). A name that would land
// outside map (absolute, "..") or that is not a plain file fails the whole extraction.
bool pakUit(const QString& pad, const QString& map, QString* fout = nullptr);

} // namespace rix::maintenance
