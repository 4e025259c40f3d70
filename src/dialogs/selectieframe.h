#pragma once
// The report selection frame: a small modal form with range fields prefilled from the data,
// the choice between "Printer" and "Scherm", and a run button that checks the ranges,
// narrows the report's data, and previews or prints the report on its group's printer.
// Each print selection derives from it, adds its fields and writes AfdrukBitBtnClick:
//
//   class TAfdrukkenIetsForm : public TAfdrukSelectieForm {
//       TAfdrukkenIetsForm(QWidget* p) : TAfdrukSelectieForm(p) {
//           JaarEdit = NummerVeld("JaarEdit", "Vanaf boekjaar ", 4, Toetsen::Cijfers);
//           VanafDatumEdit = DatumVeld("VanafDatumEdit", "Vanaf datum", "DateTimePicker",
//                                      OngeldigeDatum::TekstBlijft);
//           ...
//       }
//       void AfdrukBitBtnClick() override {
//           Uitvoering run(this);                 // run button off until the run ends
//           if (!DatumBereikInOrde(VanafDatumEdit, TotenmetDatum)) return;
//           BereikFilter f;
//           if (!Voeg(f, VanafDatumEdit, "Boekstukdatum", CompareOp::Ge, VeldSoort::Datum))
//               return;
//           Uitvoeren(MaakRapport(f), FinancieleGroep, "Iets");
//       }
//   };
#include "dialogs/selectieframe_regels.h"

#include "platform/report/document.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rix::ui
{
class DateEdit;
}

namespace rix::dialogs
{

// The date fields of a form: the whole text selected on entry, the calendar following every
// change, and on exit the date-field rule with "Ongeldige waarde voor dit veld." and the
// focus back for a text that is not a date.
class DatumVeldGedrag : public QObject
{
    Q_OBJECT
public:
    explicit DatumVeldGedrag(QObject* parent) : QObject(parent) {}
    void voegToe(rix::ui::DateEdit* veld, OngeldigeDatum ongeldig);
    void Enter(rix::ui::DateEdit* veld);
    void Change(rix::ui::DateEdit* veld);
    void Exit(rix::ui::DateEdit* veld);

private:
    QHash<rix::ui::DateEdit*, OngeldigeDatum> velden_;
    bool inExit_ = false;
};

// "Ongeldige waarde voor dit veld." (error) with the focus on the field; a date field whose
// whole date is no date names it (DatumWeigering). `tekst`: what was typed, when the field
// was emptied before.
void Weigeren(QWidget* veld);
void Weigeren(QWidget* veld, const QString& tekst);

// Prints a document on the group's printer and bin at once; a print that does not go out is
// reported.
void Afdrukken(const rix::report::PageDocument& doc, const QString& groep);

// "Scherm" previews the document (returning when the preview closes), otherwise it is printed
// at once on the group's printer and bin.
void Uitvoeren(const rix::report::PageDocument& doc, const QString& groep, const QString& titel,
               bool scherm, QWidget* parent);

// Typing in a number field: digits, backspace and the full stop; or (the account fields of
// the trial balance and the ledger cards) anything, the field emptying itself whenever its
// text is not a whole number.
enum class Toetsen { Cijfers, RekeningLeegt, Vrij };

} // namespace rix::dialogs

class TAfdrukSelectieForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAfdrukSelectieForm(QWidget* parent = nullptr);
    ~TAfdrukSelectieForm() override;

    QRadioButton* PrintRadioButton;
    QRadioButton* SchermRadioButton;
    QPushButton* AfdrukBitBtn;
    QPushButton* AfsluitenBitBtn;

    virtual void AfdrukBitBtnClick() = 0;

    // The frame's vocabulary, for the members.
    using Toetsen = rix::dialogs::Toetsen;
    using OngeldigeDatum = rix::dialogs::OngeldigeDatum;
    using VeldSoort = rix::dialogs::VeldSoort;
    using BereikFilter = rix::dialogs::BereikFilter;
    using DatumVeldGedrag = rix::dialogs::DatumVeldGedrag;

    // The handlers of every date field of the form: entry, change and exit.
    DatumVeldGedrag* DatumVelden;

protected:
    // Adds a labelled field on the next row of the form.
    QLineEdit* NummerVeld(const char* naam, const QString& label, int lengte, Toetsen toetsen);
    rix::ui::DateEdit* DatumVeld(const char* naam, const QString& label, const char* kalender,
                                 OngeldigeDatum ongeldig);
    // A heading over the fields that follow.
    QLabel* KopRegel(const QString& tekst);
    // The ledger-account search beside a field: writes the chosen account when one was chosen.
    QToolButton* RekeningZoekKnop(QLineEdit* veld, const char* naam);
    // Where a report puts its own choices, beside the output choice.
    QBoxLayout* OptieLayout;

    // A run: the run button is off (and the hourglass on, when asked) until it ends, however
    // it ends.
    class Uitvoering
    {
    public:
        explicit Uitvoering(TAfdrukSelectieForm* form, bool zandloper = false);
        ~Uitvoering();
        Uitvoering(const Uitvoering&) = delete;
        Uitvoering& operator=(const Uitvoering&) = delete;
        // The hourglass goes before the report is previewed or printed.
        void zandloperUit();

    private:
        QPointer<QPushButton> knop_;
        bool zandloper_;
    };

    // The range checks of the run; a refusal shows its message and focuses the from-field.
    bool DatumBereikInOrde(rix::ui::DateEdit* van, rix::ui::DateEdit* tot);
    bool PaarInOrde(QLineEdit* van, QLineEdit* tot, const QString& melding);
    // A from/to pair of fields and the column they bound.
    struct VeldPaar {
        QLineEdit* van;
        QLineEdit* tot;
        QString dbVeld;
        VeldSoort soort;
    };
    // The selection of ledger mutations: the date, year and period checks, in that order,
    // then the clauses of the document date, the pairs between, the year and the period.
    // Nothing after a refusal.
    std::optional<BereikFilter> MutatieFilter(rix::ui::DateEdit* vanDatum,
                                              rix::ui::DateEdit* totDatum, QLineEdit* vanJaar,
                                              QLineEdit* totJaar, QLineEdit* vanPeriode,
                                              QLineEdit* totPeriode,
                                              const QList<VeldPaar>& tussen = {});
    // Adds the clause of a field to the range filter; a text that does not convert is refused
    // at that field.
    bool Voeg(BereikFilter& filter, QLineEdit* veld, const QString& dbVeld, rix::db::CompareOp op,
              VeldSoort soort);
    // The clauses of a range pair: from-field ">=", to-field "<=".
    bool VoegPaar(BereikFilter& filter, QLineEdit* van, QLineEdit* tot, const QString& dbVeld,
                  VeldSoort soort);
    // "Scherm" previews the document and returns when the preview closes; "Printer" prints it
    // on the group's printer and bin.
    void Uitvoeren(const rix::report::PageDocument& doc, const QString& groep,
                   const QString& titel);
    // The program's text of a field (a masked field keeps its literals).
    static QString TekstVan(const QLineEdit* veld);

private:
    QGridLayout* velden_;
    int rij_ = 0;
};
