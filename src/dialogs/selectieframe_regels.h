#pragma once
// Rules of the report selection frame, shared by every print selection that narrows the
// ledger mutations or another table by ranges: the range filter, the date-field rule, the
// range checks, the defaults from the mutations, the company heading and the zero
// suppression of amounts.
#include "platform/db/filter.h"
#include "platform/sys/money.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace rix::db
{
class Database;
class Query;
} // namespace rix::db
namespace rix::report
{
class Band;
class Element;
} // namespace rix::report

namespace rix::dialogs
{

// How the text of a range field converts for the dataset field it narrows: dates, whole
// numbers (years, periods, journals, cost centres, relations) or text (account numbers,
// which compare as text: "12" lies between "1000" and "1999").
enum class VeldSoort { Datum, Geheel, Tekst };

// Whether a field's text counts as empty: blank, or a date field holding only its separators.
bool VeldLeeg(const QString& tekst, VeldSoort soort);

// The value a filled field's text stands for; invalid when it does not convert.
QVariant VeldWaarde(const QString& tekst, VeldSoort soort);

struct Clausule {
    QString veld;
    rix::db::CompareOp op;
    QVariant waarde;
};

// The range filter of a run: one clause per filled field, in the report's order, all of
// them to hold. Values are bound, never written into SQL text.
class BereikFilter
{
public:
    // Adds the clause of one field; an empty field adds nothing. False (and nothing added)
    // when the text does not convert for the field.
    bool voegToe(const QString& veld, rix::db::CompareOp op, VeldSoort soort, const QString& tekst);
    const QList<Clausule>& clausules() const { return clausules_; }
    // Filtering is switched on exactly when a clause was added.
    bool filteren() const { return !clausules_.isEmpty(); }
    rix::db::Filter filter() const;
    // The condition over a catalogue table for a WHERE clause of a Query ("1 = 1" without
    // clauses), columns prefixed with alias when given; its values are the parameters
    // ":w0", ":w1", ... that bind() sets.
    QString sqlVoorwaarde(const QString& tabel, const QString& alias = {}) const;
    void bind(rix::db::Query& query) const;

private:
    QList<Clausule> clausules_;
    mutable QVariantList waarden_;
};

// The condition of a typed filter over a catalogue table for a Query's WHERE ("1 = 1" when
// empty), columns prefixed with alias when given. Its values are appended to waarden and are
// the parameters ":w<n>" (n counting on from what waarden held) that BindWaarden sets.
QString SqlVoorwaarde(const rix::db::Filter& filter, const QString& tabel, const QString& alias,
                      QVariantList& waarden, const QString& voorvoegsel = QStringLiteral("w"));
void BindWaarden(rix::db::Query& query, const QVariantList& waarden,
                 const QString& voorvoegsel = QStringLiteral("w"));

// Leaving a date field (masked "dd-mm-yyyy"): a blank year becomes the current year, a date
// is written back as "dd-mm-yyyy". The empty mask stays as it is.
class DatumVeldRegel
{
public:
    static constexpr const char* LegeTekst = "  -  -    ";
    enum class Uitkomst { Leeg, Geldig, Ongeldig };
    static Uitkomst verlaat(QString& tekst, int huidigJaar);
};

// What a date field does with a text that is not a date, after "Ongeldige waarde voor dit
// veld.": keep it, or go back to the empty mask.
enum class OngeldigeDatum { TekstBlijft, LeegMaken };

// A year or period pair. A pair is compared only when both fields are filled; a filled
// field that is not a whole number is refused.
enum class PaarUitkomst { InOrde, VanOngeldig, TotOngeldig, Omgekeerd };
PaarUitkomst ControleerPaar(const QString& van, const QString& tot);

inline const QString OngeldigeWaardeTekst = QStringLiteral("Ongeldige waarde voor dit veld.");
inline const QString DatumBereikTekst =
    QStringLiteral("\"Vanaf datum\" mag nooit groter zijn dan \"Tot en met datum\"");
inline const QString JaarBereikTekst =
    QStringLiteral("\"Vanaf boekjaar\" mag nooit groter zijn dan \"Tot en met boekjaar\"");
inline const QString PeriodeBereikTekst =
    QStringLiteral("\"Vanaf periode\" mag nooit groter zijn dan \"Tot en met periode\"");

inline const QString FinancieleGroep = QStringLiteral("DiversenOverzichtenFinacieelAdministratie");
inline const QString GrootboekkaartenGroep = QStringLiteral("Grootboekkaarten");

// The defaults of a selection over the ledger mutations: the lowest and highest document
// date ("dd-mm-yyyy"), year, period and account of the whole table; for an empty table today,
// the current year, "0" and "9999", "00000000" and "99999999".
struct MutatieGrenzen {
    QString vanDatum, totDatum;
    QString vanJaar, totJaar;
    QString vanPeriode, totPeriode;
    QString vanRekening, totRekening;
    bool leeg = true;
};
MutatieGrenzen MutatieStandaarden(rix::db::Database& db);

// A date text "dd-mm-yyyy" month first for an SQL literal: "31-12-2004" -> "12/31/2004".
QString DateToSqlDate(const QString& datum);

// "Bedrijf  " + number + "  " + name; the trial balance prints single blanks.
QString BedrijfKopTekst(int nummer, const QString& naam, bool enkeleSpaties = false);
// The heading of the selected company, read from the shared company table.
QString BedrijfKop(bool enkeleSpaties = false);
// The selected company's Naam in the company register.
QString BedrijfNaam();

// A date field's text in a report: "dd-mm-yyyy" (the data layer keeps dates as ISO text).
QString DatumTekst(const QVariant& waarde);

// A fixed text that ends at rechts (column heads over right-aligned amounts).
rix::report::Element& RechtsLabel(rix::report::Band& band, const QString& naam, double rechts,
                                  double top, const QString& tekst);

// Amount labels print nothing instead of "0,00", "0" or "0,00T".
QString ZonderNul(const QString& tekst);
void NulOnderdrukken(rix::report::Element& element);

// An amount as the balances print it: rounded to cents (half away from zero), decimal comma,
// no thousands separator, in full ("123456789,12").
QString BedragTekst(rix::sys::Money bedrag);

// The column expression of an amount in money units (four decimals) for exact SQL sums.
QString SqlBedragEenheden(const QString& kolom);

} // namespace rix::dialogs
