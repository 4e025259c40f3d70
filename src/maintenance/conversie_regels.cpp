#include "maintenance/conversie_regels.h"

#include "platform/sys/formats.h"

#include <functional>

namespace rix::maintenance
{

using rix::sys::Money;

QString decodeerWindows1252(const QByteArray& regel)
{
    // 0x80-0x9F differ from Latin-1; the five undefined bytes stay as their code.
    static const char16_t hoog[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString uit;
    uit.reserve(regel.size());
    for (const char c : regel) {
        const auto b = static_cast<unsigned char>(c);
        uit += (b >= 0x80 && b <= 0x9F) ? QChar(hoog[b - 0x80]) : QChar(b);
    }
    return uit;
}

QString kolommen(const QString& regel, int van, int tot)
{
    if (van < 1 || tot < van || van > regel.size())
        return {};
    return regel.mid(van - 1, tot - van + 1);
}

int eeuwjaar(int jj, const QDate& vandaag)
{
    int jaar = vandaag.year() / 100 * 100 + jj;
    if (jaar > vandaag.year() + 49)
        jaar -= 100;
    else if (jaar < vandaag.year() - 50)
        jaar += 100;
    return jaar;
}

std::optional<qint64> getalUit(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

std::optional<Money> bedragUit(const QString& teken, const QString& cijfers)
{
    int factor = 1;
    if (teken == QLatin1String("-"))
        factor = -1;
    else if (!teken.isEmpty() && teken != QLatin1String("+") && teken != QLatin1String(" "))
        return std::nullopt;
    const std::optional<qint64> centen = getalUit(cijfers);
    if (!centen)
        return std::nullopt;
    return Money::fromCents(*centen * factor);
}

DatumUitkomst datumUit(const QString& jjmmdd, const QDate& vandaag)
{
    DatumUitkomst uit;
    const QString jj = kolommen(jjmmdd, 1, 2), mm = kolommen(jjmmdd, 3, 4),
                  dd = kolommen(jjmmdd, 5, 6);
    const std::optional<qint64> jaar = getalUit(jj);
    uit.voorstel = dd + u'-' + mm + u'-' +
                   (jaar && jj.size() == 2 ? QString::number(eeuwjaar(int(*jaar), vandaag))
                                           : QStringLiteral("20") + jj);
    if (const auto d = rix::sys::tryStrToDate(uit.voorstel);
        d && jaar && jj.size() == 2 && mm.size() == 2 && dd.size() == 2)
        uit.datum = d;
    else
        uit.fout = QStringLiteral("'%1' is geen geldige datum").arg(uit.voorstel);
    return uit;
}

const QList<ConversieSoort>& conversieSoorten()
{
    static const QList<ConversieSoort> soorten = {
        {1, "convbgrb", "Grtbkrk", "LogRek.txt", false},
        {2, "convbdeb", "Debprs", "LogDeb.txt", false},
        {3, "convbkre", "Credprs", "LogCred.txt", false},
        {4, "convbdbm", "Debop", "LogDebop.txt", false},
        {5, "convbkrm", "Credop", "LogCredop.txt", false},
        {6, "convbgrm", "gmmut", "LogGmmut.txt", false},
        {7, "convbdba", "Debprs", "LogDeb.txt", true},
        {8, "convbkba", "Credprs", "LogCred.txt", true},
        {9, "convbdbv", "Debop", "LogDebop.txt", true},
        {10, "convbhd", "DebHist", "LogDebhist.txt", false},
        {11, "convbhk", "CredHist", "LogCredHist.txt", false},
    };
    return soorten;
}

namespace
{

// Fills the fields of one line, noting the first value that does not convert.
class Vuller
{
public:
    Vuller(const QString& regel, const QDate& vandaag, OmgezetteRegel& uit)
        : regel_(regel), vandaag_(vandaag), uit_(uit)
    {
    }
    QString k(int van, int tot) const { return kolommen(regel_, van, tot); }
    void tekst(const char* veld, int van, int tot)
    {
        uit_.velden.insert(QString::fromLatin1(veld), k(van, tot));
    }
    void vast(const char* veld, const QVariant& waarde)
    {
        uit_.velden.insert(QString::fromLatin1(veld), waarde);
    }
    void getal(const char* veld, int van, int tot, bool leegMag = false)
    {
        if (const auto n = getalUit(k(van, tot)))
            vast(veld, *n);
        else if (!leegMag)
            fout(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(k(van, tot)));
    }
    void bedrag(std::initializer_list<const char*> velden, int teken, int van, int tot)
    {
        const auto m = bedragUit(teken ? k(teken, teken) : QString(), k(van, tot));
        if (!m) {
            fout(QStringLiteral("'%1%2' is geen geldig bedrag")
                     .arg(teken ? k(teken, teken) : QString(), k(van, tot)));
            return;
        }
        for (const char* v : velden)
            vast(v, QVariant::fromValue(*m));
    }
    std::optional<QDate> datum(const char* veld, int van, int tot)
    {
        const DatumUitkomst d = datumUit(k(van, tot), vandaag_);
        if (d.datum)
            vast(veld, *d.datum);
        else
            uit_.datumFouten.append({QString::fromLatin1(veld), d});
        return d.datum;
    }
    void fout(const QString& melding)
    {
        if (uit_.fout.isEmpty())
            uit_.fout = melding;
    }

private:
    const QString& regel_;
    QDate vandaag_;
    OmgezetteRegel& uit_;
};

QString jn(const QString& kolom, const QChar nee)
{
    return kolom == QString(nee) ? QStringLiteral("N") : QStringLiteral("J");
}

} // namespace

OmgezetteRegel zetRegelOm(int soort, const QString& regel, const QDate& vandaag)
{
    OmgezetteRegel uit;
    Vuller v(regel, vandaag, uit);
    switch (soort) {
    case 1:
        v.tekst("RekeningNummer", 3, 7);
        v.tekst("Omschrijving", 12, 41);
        v.tekst("ZoekKode", 68, 75);
        v.vast("Balanswinstverlies",
               v.k(11, 11) == u"1" ? QStringLiteral("Winst & Verlies") : QStringLiteral("Balans"));
        v.vast("SubTotaalrekening", jn(v.k(76, 76), u'0'));
        v.vast("Verdichten", jn(v.k(10, 10), u'0'));
        for (const char* veld : {"Aantallen", "Kostenplaatsrekening", "Kostendragerrekening"})
            v.vast(veld, QStringLiteral("N"));
        break;
    case 2:
    case 3:
        v.getal(soort == 2 ? "DebiteurNummer" : "CrediteurNummer", 3, 7);
        v.tekst("Naam1", 11, 41);
        v.tekst("Adres1", 42, 64);
        v.tekst("PostKode", 65, 71);
        v.tekst("Woonplaats", 72, 94);
        soort == 2 ? v.tekst("Zoekveld1", 132, 137) : v.tekst("Zoekveld1", 162, 167);
        v.tekst("Zoekveld2", 72, 77);
        if (soort == 2)
            v.vast("Aanmanen", QStringLiteral("J"));
        break;
    case 4:
        v.getal("DmDebnr", 3, 7);
        v.getal("DmFaktnr", 11, 16);
        v.datum("DmFaktdat", 17, 22);
        v.bedrag({"DmBedr", "DmValBedr"}, 23, 24, 32);
        v.tekst("DmOmschr", 33, 47);
        if (v.k(50, 55) != QLatin1String("000000"))
            v.datum("DmDatLBet", 50, 55);
        v.bedrag({"DmBetBedr", "DmValBetBedr"}, 56, 57, 65);
        break;
    case 5:
        v.getal("CmCrednr", 3, 7);
        v.getal("CmFaktnr", 11, 16);
        v.datum("CmFaktdat", 17, 22);
        v.bedrag({"CmBedr", "CmValBedr"}, 23, 24, 32);
        v.tekst("CmOmschr", 35, 59);
        v.bedrag({"CmValKoers"}, 0, 72, 77);
        break;
    case 6: {
        v.tekst("Rekeningnummer", 3, 7);
        const std::optional<QDate> datum = v.datum("Boekstukdatum", 11, 16);
        v.getal("Boekstuknr", 17, 22);
        v.getal("Volgnr", 23, 32);
        v.tekst("Boeksoort", 33, 35);
        v.getal("Dagboekkode", 44, 47);
        if (v.k(48, 49) == QLatin1String("00")) {
            if (datum)
                v.vast("Periode", datum->month());
        } else {
            v.getal("Periode", 48, 49);
        }
        if (datum)
            v.vast("Boekjaar", datum->year());
        v.vast("Type", v.k(52, 52) == u"+" ? QStringLiteral("D") : QStringLiteral("C"));
        v.bedrag({"BedragNL", "BedragV"}, 0, 53, 63);
        v.tekst("Omschrijving", 64, 83);
        v.bedrag({"Aantal"}, 84, 85, 91);
        break;
    }
    case 7:
    case 8:
        v.getal(soort == 7 ? "DebiteurNummer" : "CrediteurNummer", 1, 5);
        v.tekst("BTW-nummer", 6, 19);
        v.tekst("Adres2", 20, 42);
        v.tekst(soort == 7 ? "DebiteurTelefoonnummer" : "CrediteurTelefoonnummer", 90, 104);
        v.tekst(soort == 7 ? "DebiteurFaxnummer" : "CrediteurFaxnummer", 105, 119);
        break;
    case 9:
        v.getal("DmDebnr", 1, 5);
        v.getal("DmFaktnr", 6, 11);
        v.bedrag({"DmValBedr"}, 12, 13, 21);
        v.bedrag({"DmValBetBedr"}, 22, 23, 31);
        v.getal("DmValKode", 32, 33);
        break;
    case 10:
    case 11: {
        const bool deb = soort == 10;
        v.getal(deb ? "HdDebnr" : "HcCrednr", 1, 5);
        v.getal(deb ? "HdFaktnr" : "HcFaktnr", 6, 11);
        v.getal(deb ? "HdVolgNr" : "HcVolgNr", 12, 15);
        v.datum(deb ? "HdFaktdat" : "HcFaktdat", 16, 21);
        v.bedrag({deb ? "HdBedr" : "HcBedr", deb ? "HdValBedr" : "HcValBedr"}, 31, 22, 30);
        v.tekst(deb ? "HdOmschr" : "HcOmschr", 32, 46);
        v.getal(deb ? "HdValKode" : "HcValKode", 47, 48, true); // only when it is a number
        break;
    }
    default:
        v.fout(QStringLiteral("Onbekende soort %1").arg(soort));
    }
    return uit;
}

} // namespace rix::maintenance
