#pragma once
// "Onderhoud Artikelen" of the made-to-measure variant: art, AanvArt and its own HosArt row
// (the extra description) edited together and stored in one unit of work.
#include "invoicing/invoicing.h"

class TOnderhoudArtikelHosForm : public TOnderhoudArtikelBasisForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelHosForm(QWidget* parent = nullptr);

    void ZoekkodeExit();

protected:
    rix::invoicing::ArtikelVensterRijen lees(rix::db::Database& db, int kode) override;
    void bewaar(rix::db::Database& db, int kode, const rix::invoicing::ArtikelVensterRijen& rijen,
                std::optional<int> oudeKode) override;
    void verwijder(rix::db::Database& db, int kode) override;
    bool magOpslaan() override;
    std::optional<QString> leverancierNaam(rix::db::Database& db, int nummer) override;
    QString nziVanGroep(rix::db::Database& db, const QString& groep) override;
    QVariantMap nieuweStandaarden() const override;
};

extern TOnderhoudArtikelHosForm* OnderhoudArtikelHosForm;
