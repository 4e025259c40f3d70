#pragma once
// "Afdrukken kolommenbalans": the trial balance's selection, with account fields that take
// digits only, for the column balance.
#include "reports/afdsaldi.h"

class TAfdrukkenKolommenbalansForm : public TAfdrukkenSaldibalansForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenKolommenbalansForm(QWidget* parent = nullptr);

protected:
    rix::report::PageDocument MaakRapport(const QList<rix::reports::SaldiRekening>& rekeningen,
                                          const rix::reports::BalansKop& kop) override;
    QString Titel() const override { return QStringLiteral("Kolommenbalans"); }
    bool EnkeleSpaties() const override { return false; }
};

extern TAfdrukkenKolommenbalansForm* AfdrukkenKolommenbalansForm;
