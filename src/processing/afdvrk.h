/*
 * Declares the sales form, which derives straight from the basic frame because it brings its own
 * report class.
 */
#pragma once
// "Afdrukken verkoop mutaties": the proof print of sales journal periods.
#include "processing/afdbasis.h"

class TAfdrukkenVerkoopMutatiesForm : public TAfdrukkenBasisForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenVerkoopMutatiesForm(QWidget* parent = nullptr);

protected:
    rix::report::PageDocument maakRapport(rix::db::Database& db,
                                          const rix::processing::Journaalperiode& p,
                                          const QString& bedrijf) override;
};

// Starts as null in afdvrk.cpp, and the form's constructor does not set it.
extern TAfdrukkenVerkoopMutatiesForm* AfdrukkenVerkoopMutatiesForm;
