#pragma once
// The check list of journal periods that processing forms and proof-print forms share: a
// group with the column labels "Dagboekkode", "Boekjaar", "Periode", "Dagboektype", "Sel."
// and one checkable line per period. The period stays with its line, so nothing is parsed
// back from the text.
#include "processing/verwbasis_regels.h"

#include <QGroupBox>

class QListWidget;

namespace rix::processing
{

class DagboekLijst : public QGroupBox
{
    Q_OBJECT
public:
    DagboekLijst(const QString& titel, QWidget* parent);

    QListWidget* lijst() const { return lijst_; }
    // Fills the list; no line is checked.
    void vul(const QList<Journaalperiode>& perioden);
    QList<Journaalperiode> aangevinkt() const;
    // Checks the line of a period (tests and keyboard users alike).
    bool vink(int dagboekkode, int boekjaar, int periode, bool aan = true);

private:
    QListWidget* lijst_;
};

} // namespace rix::processing
