#pragma once
// "Een crediteur zoeken": the creditors on their search keys, letter case counting.
#include "masterdata/zkndeb.h"

class TZoekencrediteurenform : public TZoekenRelatieBasis
{
    Q_OBJECT
public:
    explicit TZoekencrediteurenform(QWidget* parent = nullptr);
    int Crediteurnummer = 0;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekencrediteurenform* Zoekencrediteurenform;
