/*
 * Declares the sales variant, which adds only a constructor, and its program-wide variable.
 */
#pragma once
// "Mutatie zoeken" of sales entry.
#include "entry/zkninbfakt.h"

class TZoekeninboekenverkoopform : public TZoekeninboekenFaktuurForm
{
    Q_OBJECT
public:
    explicit TZoekeninboekenverkoopform(QWidget* parent = nullptr);
};

extern TZoekeninboekenverkoopform* Zoekeninboekenverkoopform;
