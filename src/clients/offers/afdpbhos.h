#pragma once
// "Afdrukken van pakbonnen" of the made-to-measure module (variant "5"): the new slips of a
// delivery date or a reprint by slip number, through PakbonRunHostrel.
#include "invoicing/invoicing.h"

class TFormPakbonHostrel : public TFormPakbon
{
    Q_OBJECT
public:
    explicit TFormPakbonHostrel(QWidget* parent = nullptr);

protected:
    void drukAf(const PakbonKeuze& keuze, Uitvoering& run) override;
};

extern TFormPakbonHostrel* FormPakbonHostrel;
