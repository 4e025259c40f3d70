/*
 * Declares the purchase variant, which adds only a constructor, and its program-wide variable.
 */
#pragma once
// "Mutatie zoeken" of purchase entry.
#include "entry/zkninbfakt.h"

class TZoekeninboekeninkoopform : public TZoekeninboekenFaktuurForm
{
    Q_OBJECT
public:
    explicit TZoekeninboekeninkoopform(QWidget* parent = nullptr);
};

extern TZoekeninboekeninkoopform* Zoekeninboekeninkoopform;
