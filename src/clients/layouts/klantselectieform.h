#pragma once
// "Afdrukken facturen" of the client runs: the selection form the client run forms share
// (Calvora, Nobrand and the runs built on the client run frame). It checks what was typed,
// fills KlantRunParameters and hands them to the subclass's run.
//
// How a form plugs in: derive, call bouw(metSneltoetsen, kopieToetsen) in the constructor
// (captions with or without accelerators, the key filter of Edit1/Edit5), set the window's
// object name and instance variable, and implement Run(parameters) (usually: make the variant
// and call KlantRun). Optional: kopieUitHistorie() for the invoice search and the copies.
#include "clients/layouts/klantrun_regels.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QWidget;

class TKlantSelectieForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TKlantSelectieForm(QWidget* parent = nullptr);

    QRadioButton* RadioButton1 = nullptr; // "Lopende facturen"
    QRadioButton* RadioButton2 = nullptr; // "Kopie facturen"
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    rix::ui::DateEdit* MaskEdit1 = nullptr;     // "Orders t/m"
    rix::ui::DateEdit* DatumMaskEdit = nullptr; // "Factuurdatum"
    QLineEdit* PeriodeEdit = nullptr;
    QLineEdit* Edit3 = nullptr; // "Boekjaar"
    QLineEdit* Edit4 = nullptr; // "Dagboekcode"
    QLineEdit* Edit1 = nullptr; // "Factuurnummer"
    QToolButton* DebiteurZoekenSpeedButton = nullptr;
    QLineEdit* Edit5 = nullptr;                 // "Aantal kopieen"
    QRadioButton* PrinterRadioButton = nullptr; // "Definitief"
    QRadioButton* SchermRadioButton = nullptr;  // "Concept"
    QPushButton* AfdrukBitBtn = nullptr;
    QPushButton* CloseBitBtn = nullptr;
    QStatusBar* StatusBar = nullptr;

    // The report group of the printer: "Faktuurnormaal" from the menu, "Faktuurcontant" from a
    // cash order.
    QString RapportGroep = QStringLiteral("Faktuurnormaal");

    void AfdrukBitBtnClick();
    // The invoice search of the copies; a run with its own order tables searches those.
    virtual void DebiteurZoekenSpeedButtonClick();
    void RadioButton1Click();
    void RadioButton2Click();
    // Leaving a date edit: a blank stays blank, the year is completed, else refused.
    bool DatumMaskEditExit(rix::ui::DateEdit* edit);

protected:
    void bouw(bool metSneltoetsen, rix::ui::KeyFilter kopieToetsen);
    virtual QList<qint64> Run(const rix::clients::layouts::KlantRunParameters& p) = 0;
    // Copies and the invoice search read the history (HFacthfd); else the current orders.
    virtual bool kopieUitHistorie() const { return true; }
};
