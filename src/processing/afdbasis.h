#pragma once
// The frame of the journal proof prints: the list of journal periods, "Printer" or
// "Scherm", "A&fdrukken" and "&Afsluiten" (each on its own letter). One report per checked
// period; a print that went out (on paper, or the PDF file offered where there is no printer)
// marks the period printed, a preview marks nothing.
#include "platform/report/document.h"
#include "platform/ui/form.h"
#include "processing/verwbasis_regels.h"

class QPushButton;
class QRadioButton;

namespace rix::processing
{
class DagboekLijst;
}

class TAfdrukkenBasisForm : public rix::ui::Form
{
    Q_OBJECT
public:
    rix::processing::DagboekLijst* GroupBox1;
    QRadioButton* PrinterRadioButton;
    QRadioButton* SchermRadioButton;
    QPushButton* AfdrukkenSpeedButton;
    QPushButton* AfsluitenSpeedButton;

    void FormCreate();
    void nogteverwerken();
    void AfdrukkenSpeedButtonClick();
    void AfsluitenSpeedButtonClick();

protected:
    TAfdrukkenBasisForm(const QString& caption, int helpContext, const QString& groepTitel,
                        rix::processing::JournaalTabellen tabellen, QWidget* parent);
    virtual rix::report::PageDocument maakRapport(rix::db::Database& db,
                                                  const rix::processing::Journaalperiode& p,
                                                  const QString& bedrijf) = 0;
    rix::db::Database& database() const;

private:
    rix::processing::JournaalTabellen tabellen_;
};
