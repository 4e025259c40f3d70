#include "maintenance/backuparchief.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <vector>

namespace rix::maintenance
{

namespace
{

constexpr qint64 BlokGrootte = 64 * 1024;

struct ArchiveFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

QString reden(archive* a)
{
    const char* tekst = archive_error_string(a);
    return tekst ? QString::fromUtf8(tekst) : QStringLiteral("onbekende fout van het archief");
}

bool zet(QString* fout, const QString& tekst)
{
    if (fout)
        *fout = tekst;
    return false;
}

} // namespace

bool schrijfZip(const QString& pad, const QList<ArchiefItem>& items, QString* fout)
{
    const QByteArray doel = QFile::encodeName(pad);
    bool ok = false;
    {
        std::unique_ptr<archive, ArchiveFree> a(archive_write_new());
        archive_write_set_format_zip(a.get());
        archive_write_set_options(a.get(), "zip:compression=deflate");
        if (archive_write_open_filename(a.get(), doel.constData()) != ARCHIVE_OK) {
            zet(fout, reden(a.get()));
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
                archive_entry_set_size(e.get(), bron.size());
                archive_entry_set_mtime(e.get(), QFileInfo(bron).lastModified().toSecsSinceEpoch(),
                                        0);
                if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) {
                    ok = zet(fout, reden(a.get()));
                    break;
                }
                qint64 n = 0;
                while ((n = bron.read(blok.data(), BlokGrootte)) > 0)
                    if (archive_write_data(a.get(), blok.data(), size_t(n)) != n) {
                        n = -2;
                        break;
                    }
                if (n == -2) {
                    ok = zet(fout, reden(a.get()));
                    break;
                }
                if (n < 0) {
                    ok = zet(fout, item.bestand + QStringLiteral(": ") + bron.errorString());
                    break;
                }
            }
            // Closing writes the central directory: without it the archive is not complete.
            if (archive_write_close(a.get()) != ARCHIVE_OK && ok)
                ok = zet(fout, reden(a.get()));
        }
    }
    if (!ok)
        QFile::remove(pad);
    return ok;
}

bool leesZip(const QString& pad, QList<ArchiefInhoud>* inhoud, QString* fout)
{
    if (inhoud)
        inhoud->clear();
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, reden(a.get()));
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* naam = archive_entry_pathname_utf8(e);
        ArchiefInhoud rij{
            naam ? QString::fromUtf8(naam) : QString::fromLocal8Bit(archive_entry_pathname(e)), 0};
        la_ssize_t n = 0;
        while ((n = archive_read_data(a.get(), blok.data(), blok.size())) > 0)
            rij.grootte += n;
        if (n < 0)
            return zet(fout, rij.naam + QStringLiteral(": ") + reden(a.get()));
        if (inhoud)
            inhoud->append(rij);
    }
    if (rc != ARCHIVE_EOF)
        return zet(fout, reden(a.get()));
    return true;
}

bool leesItem(const QString& pad, const QString& naam, QByteArray* inhoud, QString* fout)
{
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, reden(a.get()));
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* n = archive_entry_pathname_utf8(e);
        if (!n || QString::fromUtf8(n) != naam)
            continue;
        QByteArray data;
        la_ssize_t gelezen = 0;
        while ((gelezen = archive_read_data(a.get(), blok.data(), blok.size())) > 0)
            data.append(blok.data(), gelezen);
        if (gelezen < 0)
            return zet(fout, naam + QStringLiteral(": ") + reden(a.get()));
        if (inhoud)
            *inhoud = data;
        return true;
    }
    if (rc != ARCHIVE_EOF)
        return zet(fout, reden(a.get()));
    return zet(fout, naam + QStringLiteral(" ontbreekt in het archief"));
}

bool pakUit(const QString& pad, const QString& map, QString* fout)
{
    std::unique_ptr<archive, ReadFree> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray bron = QFile::encodeName(pad);
    if (archive_read_open_filename(a.get(), bron.constData(), BlokGrootte) != ARCHIVE_OK)
        return zet(fout, reden(a.get()));
    const QDir doel(map);
    if (!QDir().mkpath(map))
        return zet(fout, map + QStringLiteral(": map kan niet worden gemaakt"));
    std::vector<char> blok(BlokGrootte);
    archive_entry* e = nullptr;
    int rc = ARCHIVE_OK;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* n = archive_entry_pathname_utf8(e);
        const QString naam = n ? QString::fromUtf8(n) : QString();
        const QString schoon = QDir::cleanPath(naam);
        // names come from outside: never write above the target folder
        if (schoon.isEmpty() || QDir::isAbsolutePath(schoon) || schoon == QLatin1String("..") ||
            schoon.startsWith(QLatin1String("../")) || archive_entry_filetype(e) != AE_IFREG)
            return zet(fout, naam + QStringLiteral(": ongeldige naam in het archief"));
        const QString uit = doel.filePath(schoon);
        if (!QDir().mkpath(QFileInfo(uit).path()))
            return zet(fout, uit + QStringLiteral(": map kan niet worden gemaakt"));
        QFile f(uit);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return zet(fout, uit + QStringLiteral(": ") + f.errorString());
        la_ssize_t gelezen = 0;
        while ((gelezen = archive_read_data(a.get(), blok.data(), blok.size())) > 0)
            if (f.write(blok.data(), gelezen) != gelezen)
                return zet(fout, uit + QStringLiteral(": ") + f.errorString());
        if (gelezen < 0)
            return zet(fout, naam + QStringLiteral(": ") + reden(a.get()));
        if (!f.flush())
            return zet(fout, uit + QStringLiteral(": ") + f.errorString());
    }
    if (rc != ARCHIVE_EOF)
        return zet(fout, reden(a.get()));
    return true;
}

} // namespace rix::maintenance
