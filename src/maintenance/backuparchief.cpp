/*
 * Writes, checks and unpacks zip archives through libarchive, working in blocks. The reading
 * functions share one pattern: open, walk the headers until the end mark, and read the data of the
 * entries they need. A result other than the end mark counts as damage. Each function reports
 * failure by returning false with a Dutch text in `fout`, which may be null. Unpacking also holds
 * the entries to a limit on the total size, taken from the free disk space when the caller gives
 * none.
 */
#include "maintenance/backuparchief.h"

#include "platform/sys/formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <vector>

namespace rix::maintenance
{

namespace
{

// Size of one read or write step, so copying a large file takes no more memory than a small one.
constexpr qint64 BlokGrootte = 64 * 1024;

// Writers, readers and entries each have their own release function in libarchive, hence three
// deleters; they also run on the early returns.
struct ArchiveFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// The engine's own texts are English and say little to a user; these say what it means.
// Opening fails on a missing or unreadable file, and on one that is no zip archive at all.
QString nietTeLezen(const QString& pad)
{
    const QFileInfo f(pad);
    if (!f.exists())
        return pad + QStringLiteral(" bestaat niet");
    if (!f.isFile() || !f.isReadable())
        return pad + QStringLiteral(" kan niet worden gelezen");
    return pad + QStringLiteral(" is geen zip-archief of is beschadigd");
}

// A header that cannot be read: before the first entry the file is no zip archive at all (or
// its directory is gone), later it is cut short or damaged.
QString kopFout(const QString& pad, bool eerste)
{
    return eerste ? pad + QStringLiteral(" is geen zip-archief of is beschadigd")
                  : pad + QStringLiteral(" is beschadigd of onvolledig");
}

QString inhoudFout(const QString& naam)
{
    return naam + QStringLiteral(": het archief is beschadigd of onvolledig");
}

QString nietGeschreven(const QString& pad)
{
    return pad + QStringLiteral(" kan niet worden geschreven");
}

// "12.345 bytes" or "1.234 MB", in the Dutch notation.
QString grootte(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    // The switch lies at 10 * 1024 * 1024: 10485759 is still given in bytes, 10485760 becomes 10
    // MB.
    return bytes < 10 * MB ? rix::sys::formatFloat(QStringLiteral("#,##0"), double(bytes)) +
                                 QStringLiteral(" bytes")
                           : rix::sys::formatFloat(QStringLiteral("#,##0"), double(bytes) / MB) +
                                 QStringLiteral(" MB");
}

// The result is false in every case, so a caller can store the message and fail in one statement.
bool zet(QString* fout, const QString& tekst)
{
    if (fout)
        *fout = tekst;
    return false;
}

} // namespace

// Adds the items one by one and stops at the first that fails. That first message is kept: a
// failing close only reports when all went well before. After a failure the file at `pad` is
// removed, so no partial archive stays behind.
bool schrijfZip(const QString& pad, const QList<ArchiefItem>& items, QString* fout)
{
    const QByteArray doel = QFile::encodeName(pad);
    bool ok = false;
    {
        // The inner block ends the life of the archive handle before the file is removed below;
        // Windows does not remove a file that is still open.
        std::unique_ptr<archive, ArchiveFree> a(archive_write_new());
        archive_write_set_format_zip(a.get());
        archive_write_set_options(a.get(), "zip:compression=deflate");
        if (archive_write_open_filename(a.get(), doel.constData()) != ARCHIVE_OK) {
            zet(fout, nietGeschreven(pad));
        } else {
            ok = true;
            std::vector<char> blok(BlokGrootte);
            for (const ArchiefItem& item : items) {
                QFile bron(item.bestand);
                if (!bron.open(QIODevice::ReadOnly)) {
                    ok = zet(fout, item.bestand + QStringLiteral(": ") + bron.errorString());
                    break;
                }
                std::unique_ptr<archive_entry, EntryFree> e(archive_entry_new());
                archive_entry_set_pathname_utf8(e.get(), item.naam.toUtf8().constData());
                archive_entry_set_filetype(e.get(), AE_IFREG);
                archive_entry_set_perm(e.get(), 0644);
                // The header goes out before the data, so size, time and rights must be set on the
                // entry first.
                archive_entry_set_size(e.get(), bron.size());
                archive_entry_set_mtime(e.get(), QFileInfo(bron).lastModified().toSecsSinceEpoch(),
                                        0);
                if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) {
                    ok = zet(fout, nietGeschreven(pad));
                    break;
                }
                // After the loop n tells how it ended: 0 is the end of the file, -1 a read error
                // from QFile, and -2 is set here for a failed write, so that the message names the
                // right file.
                qint64 n = 0;
                while ((n = bron.read(blok.data(), BlokGrootte)) > 0)
                    if (archive_write_data(a.get(), blok.data(), size_t(n)) != n) {
                        n = -2;
                        break;
                    }
                if (n == -2) {
                    ok = zet(fout, nietGeschreven(pad));
                    break;
                }
                if (n < 0) {
                    ok = zet(fout, item.bestand + QStringLiteral(": ") + bron.errorString());
                    break;
                }
            }
            // Closing writes the central directory: without it the archive is not complete.
            if (archive_write_close(a.get()) != ARCHIVE_OK && ok)
                ok = zet(fout, nietGeschreven(pad));
        }
    }
    if (!ok)
        QFile::remove(pad);
    return ok;
}

// Reads the data of every entry, so damage inside an entry is found too and the size is counted
// instead of taken from the header. With a null `inhoud` it only checks the archive. After a
// failure the list holds the entries that were read before it.
bool leesZip(const QString& pad, QList<ArchiefInhoud>* inhoud, QString* fout)
{
    if (inhoud)
        inhoud->clear();
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, nietTeLezen(pad));
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    bool eerste = true;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        eerste = false;
        // The UTF-8 name is null when it cannot be converted; the raw name is then read in the
        // local encoding.
        const char* naam = archive_entry_pathname_utf8(e);
        ArchiefInhoud rij{
            naam ? QString::fromUtf8(naam) : QString::fromLocal8Bit(archive_entry_pathname(e)), 0};
        la_ssize_t n = 0;
        while ((n = archive_read_data(a.get(), blok.data(), blok.size())) > 0)
            rij.grootte += n;
        if (n < 0)
            return zet(fout, inhoudFout(rij.naam));
        if (inhoud)
            inhoud->append(rij);
    }
    // The loop stops at anything but ARCHIVE_OK, warnings included, and only the end mark means
    // that the whole archive was walked.
    if (rc != ARCHIVE_EOF)
        return zet(fout, kopFout(pad, eerste));
    return true;
}

// Returns at the first entry with exactly this name, case included, so later entries are not
// checked. `ontbreekt` becomes true only after the archive was read to its end without a match,
// which lets a caller tell an absent entry from a damaged archive.
bool leesItem(const QString& pad, const QString& naam, QByteArray* inhoud, QString* fout,
              bool* ontbreekt)
{
    if (ontbreekt)
        *ontbreekt = false;
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, nietTeLezen(pad));
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    bool eerste = true;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        eerste = false;
        const char* n = archive_entry_pathname_utf8(e);
        if (!n || QString::fromUtf8(n) != naam)
            continue;
        // Gathered apart first, so `inhoud` changes only once the entry has been read completely.
        QByteArray data;
        la_ssize_t gelezen = 0;
        while ((gelezen = archive_read_data(a.get(), blok.data(), blok.size())) > 0)
            data.append(blok.data(), gelezen);
        if (gelezen < 0)
            return zet(fout, inhoudFout(naam));
        if (inhoud)
            *inhoud = data;
        return true;
    }
    if (rc != ARCHIVE_EOF)
        return zet(fout, kopFout(pad, eerste));
    if (ontbreekt)
        *ontbreekt = true;
    return zet(fout, pad + QStringLiteral(" bevat geen ") + naam);
}

// Tests each entry before its file is opened: name and type, then the caller's rule, then the
// declared size. The first failure ends the work, and files written up to then stay in `map`, so
// after false the folder can be partly filled.
bool pakUit(const QString& pad, const QString& map, QString* fout, const UitpakRegels& regels)
{
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, nietTeLezen(pad));
    const QDir doel(map);
    if (!QDir().mkpath(map))
        return zet(fout, map + QStringLiteral(": map kan niet worden gemaakt"));
    // A negative limit means: measure the free space now. Zero is a real limit, under which only
    // empty files fit.
    const qint64 grens = regels.grens >= 0 ? regels.grens : vrijeRuimteGrens(map);
    const auto teGroot = [&] {
        return zet(fout, pad + QStringLiteral(" pakt uit tot meer dan er plaats is (") +
                             grootte(grens) + QStringLiteral(" in ") + map + u')');
    };
    // Counts over all entries together. With a limit of 100 and 60 written, an entry that declares
    // 50 is refused, since 50 is more than the 40 left.
    qint64 geschreven = 0;
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    bool eerste = true;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        eerste = false;
        const char* n = archive_entry_pathname_utf8(e);
        const QString naam = n ? QString::fromUtf8(n) : QString();
        // Cleaning comes before the tests, because it works out inner steps: "a/../../x" becomes
        // "../x" and is refused, while "a/../b" becomes "b" and may pass.
        const QString schoon = QDir::cleanPath(naam);
        // names come from outside: never write above the target folder
        if (schoon.isEmpty() || QDir::isAbsolutePath(schoon) || schoon == QLatin1String("..") ||
            schoon.startsWith(QLatin1String("../")) || archive_entry_filetype(e) != AE_IFREG)
            return zet(fout, naam + QStringLiteral(": ongeldige naam in het archief"));
        // The rule gets the cleaned name, the one used for writing; the message shows the name as
        // stored.
        if (regels.lid && !regels.lid(schoon))
            return zet(fout, pad + QStringLiteral(": ") + naam +
                                 QStringLiteral(" hoort niet in een back-up van RIX"));
        // the size an entry declares can be checked before anything is written
        if (archive_entry_size_is_set(e) && archive_entry_size(e) > grens - geschreven)
            return teGroot();
        const QString uit = doel.filePath(schoon);
        // An entry such as "a/b.txt" needs folder "a" first, as opening a file does not create its
        // folders.
        if (!QDir().mkpath(QFileInfo(uit).path()))
            return zet(fout, uit + QStringLiteral(": map kan niet worden gemaakt"));
        QFile f(uit);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return zet(fout, nietGeschreven(uit));
        la_ssize_t gelezen = 0;
        while ((gelezen = archive_read_data(a.get(), blok.data(), blok.size())) > 0) {
            // ... and what it really holds as it comes
            if (gelezen > grens - geschreven)
                return teGroot();
            // Raised only after the test above, so it never passes the limit and the subtraction
            // there cannot go below zero.
            geschreven += gelezen;
            if (f.write(blok.data(), gelezen) != gelezen)
                return zet(fout, nietGeschreven(uit));
        }
        if (gelezen < 0)
            return zet(fout, inhoudFout(naam));
        // QFile buffers what is written, so a full disk may show only at the flush.
        if (!f.flush())
            return zet(fout, nietGeschreven(uit));
    }
    if (rc != ARCHIVE_EOF)
        return zet(fout, kopFout(pad, eerste));
    return true;
}

// Gives the bytes that may be written on the disk that holds `map`, which need not exist yet.
qint64 vrijeRuimteGrens(const QString& map)
{
    // the engine still needs room for its log, the system for itself
    constexpr qint64 Reserve = 64 * 1024 * 1024;
    // Climbs to the nearest folder that exists: from /data/rix/nieuw to /data if only that is
    // there. A path that is its own parent ends the climb, and the root is measured instead.
    QString bestaand = map;
    while (!bestaand.isEmpty() && !QFileInfo::exists(bestaand))
        bestaand = QFileInfo(bestaand).path() == bestaand ? QString() : QFileInfo(bestaand).path();
    const QStorageInfo schijf(bestaand.isEmpty() ? QDir::rootPath() : bestaand);
    // With 100 MB free the limit is 36 MB. With 50 MB free, or the -1 that Qt gives for an invalid
    // volume, it is 0 and not negative.
    return std::max<qint64>(0, schijf.bytesAvailable() - Reserve);
}

} // namespace rix::maintenance
