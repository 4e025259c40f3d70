#pragma once
// "Afdrukken facturen": the invoice run's form. It fills the run's parameters and calls
// rix::invoicing::FactuurRun; the run itself is in afdfact_regels.
#include "invoicing/factuurrunframe.h"
#include "platform/db/filter.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace rix::ui
{
class DateEdit;
}

class TFormAfdrukkenFactuur : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormAfdrukkenFactuur(QWidget* parent = nullptr);

    QRadioButton* DefinitiefRadioButton;
    QRadioButton* ConceptRadioButton;
    QRadioButton* LopendeFacturenRadioButton;
    QRadioButton* KopieFacturenRadioButton;
    rix::ui::DateEdit* FactuurdatumEdit;
    QLineEdit* PeriodeEdit;
    QLineEdit* BoekjaarEdit;
    QLineEdit* DagboekcodeEdit;
    rix::ui::DateEdit* OrdersTmEdit;
    QLineEdit* FactuurnummerEdit;
    QToolButton* ZoekFactuurSpeedButton;
    QLineEdit* AantalKopienEdit;
    QPushButton* AfdrukBitBtn;
    QPushButton* AfsluitenBitBtn;
    QStatusBar* StatusBar1;

    // Before a run the counter as read; after a definitive run the last number applied.
    qint64 LaatsteFactuurNummer = 0;
    // A caller's extra condition on the orders (the cash order: its own number).
    rix::db::Filter ExtraFilter;

    void AfdrukBitBtnClick();
    void ZoekFactuurSpeedButtonClick();
    void KeuzeClick();
    // Leaving a date field: completed with the current year, or refused.
    bool DatumEditExit(rix::ui::DateEdit* edit);
};

extern TFormAfdrukkenFactuur* FormAfdrukkenFactuur;

namespace rix::invoicing
{
// The screen's side of an invoice run: message boxes, the question and the hourglass.
RunVragen SchermRunVragen();
} // namespace rix::invoicing
