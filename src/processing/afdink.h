/*
 * Declares the purchase form, which derives straight from the basic frame because it brings its
 * own report class.
 */
#pragma once
// "Afdrukken inkoop mutaties": the proof print of purchase journal periods.
#include "processing/afdbasis.h"

class TAfdrukkenInkoopMutatiesForm : public TAfdrukkenBasisForm
{
    Q_OBJECT
public:
    explicit TAfdrukkenInkoopMutatiesForm(QWidget* parent = nullptr);

protected:
    rix::report::PageDocument maakRapport(rix::db::Database& db,
                                          const rix::processing::Journaalperiode& p,
                                          const QString& bedrijf) override;
};

// Starts as null in afdink.cpp, and the form's constructor does not set it.
extern TAfdrukkenInkoopMutatiesForm* AfdrukkenInkoopMutatiesForm;
